#include "picture/DibLimits.h"

#include "picture/Dib.h"

std::optional<DibGeometry> CheckDibGeometry(std::int64_t width, std::int64_t height, std::uint32_t bitCount)
{
    const std::int64_t rows = height < 0 ? -height : height;
    if (width <= 0 || rows <= 0 || width > kMaxPictureSide || rows > kMaxPictureSide || bitCount == 0 ||
        bitCount > 32) {
        return std::nullopt;
    }
    const auto w = static_cast<std::uint64_t>(width);
    const auto h = static_cast<std::uint64_t>(rows);
    // The device bitmap holds 4 bytes a pixel, at least as much as any row
    // form of at most 32 bits a pixel, so its size bounds both.
    if (w * h * 4 > kMaxPictureBytes) {
        return std::nullopt;
    }
    DibGeometry g;
    g.width = static_cast<int>(w);
    g.height = static_cast<int>(h);
    g.topDown = height < 0;
    g.stride = static_cast<std::size_t>(DibStride(w, bitCount));
    g.imageBytes = g.stride * g.height;
    return g;
}
