#pragma once
// The outlines of the shapes on a picture, for proposing dots: the parts of
// a mask of foreground pixels, and the outer boundary of each as a closed
// run of pixels in order. No Qt, so that it is tested and timed alone.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pwmaker {

struct CMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> on;  // width * height, row by row; nonzero: foreground

    bool At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && on[static_cast<std::size_t>(y) * width + x] != 0;
    }
};

struct CPixel {
    int x = 0;
    int y = 0;
    friend bool operator==(const CPixel&, const CPixel&) = default;
};

// The outer boundary of every part (8-connected) of at least minArea
// pixels, the largest parts first, at most maxOutlines of them. Each runs
// clockwise on the screen from the part's top-left pixel; the last pixel is
// a neighbour of the first.
std::vector<std::vector<CPixel>> TraceOutlines(const CMask& mask, std::size_t minArea, std::size_t maxOutlines);

}  // namespace pwmaker
