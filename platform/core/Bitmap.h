#pragma once
// A device bitmap: the picture as the screen shows it. The screen counts as
// a true-colour display, so a device bitmap is 32 bits per pixel, 0xFFRRGGBB,
// rows top first: the memory layout of a QImage in Format_RGB32, which the
// drawing layer wraps without copying. Keeping it free of Qt lets the model
// and the picture code own pictures without a GUI.

#include "platform/core/LargeBlockAllocator.h"

#include <cstdint>
#include <vector>

namespace tansy {

class CBitmap {
public:
    CBitmap(int width, int height, std::uint32_t fill = 0xFF000000U)
        : m_width(width), m_height(height),
          m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill)
    {
    }

    // For a caller that writes every pixel itself: the pixels start unset.
    struct NoFill {};
    CBitmap(int width, int height, NoFill)
        : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    {
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::uint32_t* Scanline(int y)
    {
        return m_pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
    }
    const std::uint32_t* Scanline(int y) const
    {
        return m_pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
    }
    std::uint32_t Pixel(int x, int y) const { return Scanline(y)[x]; }
    void SetPixel(int x, int y, std::uint32_t argb) { Scanline(y)[x] = argb; }
    std::uint32_t* Bits() { return m_pixels.data(); }
    const std::uint32_t* Bits() const { return m_pixels.data(); }
    // Bytes per row; rows are not padded.
    int BytesPerLine() const { return m_width * 4; }

private:
    int m_width;
    int m_height;
    std::vector<std::uint32_t, LargeBlockAllocator<std::uint32_t>> m_pixels;
};

}  // namespace tansy
