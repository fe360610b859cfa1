#pragma once
// A device bitmap: the picture as the screen shows it. The screen counts as
// a true-colour display, so a device bitmap is 32 bits per pixel, 0xFFRRGGBB,
// rows top first: the memory layout of a QImage in Format_RGB32, which the
// drawing layer wraps without copying. Keeping it free of Qt lets the model
// and the picture code own pictures without a GUI.
//
// Copies of a bitmap share one block of pixels: a picture shown at
// 100 % is its own zoomed picture, and copying tens of megabytes for that
// cost a large drawing's start dearly. The block is shared only while
// neither is written: every way to the pixels for writing first gives the
// bitmap a block of its own, so each still behaves as a bitmap of its own.

#include "platform/core/LargeBlockAllocator.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace tansy {

class CBitmap {
public:
    CBitmap(int width, int height, std::uint32_t fill = 0xFF000000U)
        : m_width(width), m_height(height),
          m_pixels(std::make_shared<Pixels>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill))
    {
    }

    // For a caller that writes every pixel itself: the pixels start unset.
    struct NoFill {};
    CBitmap(int width, int height, NoFill)
        : m_width(width), m_height(height),
          m_pixels(std::make_shared<Pixels>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)))
    {
    }

    // A copy shares the pixels until either bitmap is written.
    CBitmap(const CBitmap&) = default;
    CBitmap& operator=(const CBitmap&) = default;
    // A bitmap moved from is left empty, 0 x 0.
    CBitmap(CBitmap&& other) noexcept
        : m_width(std::exchange(other.m_width, 0)), m_height(std::exchange(other.m_height, 0)),
          m_pixels(std::move(other.m_pixels))
    {
    }
    CBitmap& operator=(CBitmap&& other) noexcept
    {
        m_width = std::exchange(other.m_width, 0);
        m_height = std::exchange(other.m_height, 0);
        m_pixels = std::move(other.m_pixels);
        return *this;
    }
    ~CBitmap() = default;

    // Whether this bitmap's pixels are those of the other, shared.
    bool SharesPixelsWith(const CBitmap& other) const { return m_pixels == other.m_pixels; }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::uint32_t* Scanline(int y) { return Bits() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width); }
    const std::uint32_t* Scanline(int y) const
    {
        return Bits() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
    }
    std::uint32_t Pixel(int x, int y) const { return Scanline(y)[x]; }
    void SetPixel(int x, int y, std::uint32_t argb) { Scanline(y)[x] = argb; }
    std::uint32_t* Bits()
    {
        if (m_pixels.use_count() > 1) {
            m_pixels = std::make_shared<Pixels>(*m_pixels);
        }
        return m_pixels ? m_pixels->data() : nullptr;
    }
    const std::uint32_t* Bits() const { return m_pixels ? m_pixels->data() : nullptr; }
    // Bytes per row; rows are not padded.
    int BytesPerLine() const { return m_width * 4; }

private:
    using Pixels = std::vector<std::uint32_t, LargeBlockAllocator<std::uint32_t>>;

    int m_width;
    int m_height;
    std::shared_ptr<Pixels> m_pixels;
};

}  // namespace tansy
