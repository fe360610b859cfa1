#pragma once
// A picture reduced to yes or no per pixel (a shape's pixels, a region of
// one colour), and the square filters that clean one up. No Qt, so that the
// tracing of pwktool auto is tested and timed alone.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pwmaker {

struct CMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> on;  // width * height, row by row; nonzero: set

    CMask() = default;
    CMask(int w, int h) : width(w), height(h), on(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0) {}

    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x); }
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[Index(x, y)] != 0; }
};

struct CPixel {
    int x = 0;
    int y = 0;
    friend bool operator==(const CPixel&, const CPixel&) = default;
};

// A square minimum (erode) or maximum (dilate) filter of the given reach,
// one direction after the other; outside the mask counts as unset.
CMask Filter(const CMask& in, int reach, bool dilate);

// The same, pixel by pixel over each window: the plain twin that the fast
// one is tested against.
CMask FilterPlain(const CMask& in, int reach, bool dilate);

// Erodes, then dilates: what is thinner than twice the reach plus one goes
// (a cat's whiskers, a kite's string), the rest keeps its shape.
CMask Opened(const CMask& in, int reach);

}  // namespace pwmaker
