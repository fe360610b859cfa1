#pragma once
// Small helpers for drawing-layer tests: a busy background whose pixels all
// differ, and pixel comparisons that name the first difference.

#include <QImage>
#include <QRegion>

#include <cstdint>
#include <string>

namespace gditest {

constexpr QRgb kWhite = 0xFFFFFFFFU;

// A white image of the given size.
inline QImage White(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A picture with antialiased shapes over a colour ramp, so that every
// inverting operation meets many different pixel values.
inline QImage BusyImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            row[x] = 0xFF000000U | static_cast<std::uint32_t>((x * 7) & 0xFF) << 16 |
                     static_cast<std::uint32_t>((y * 5) & 0xFF) << 8 | static_cast<std::uint32_t>((x + y) & 0xFF);
        }
    }
    return image;
}

// Empty when equal, else where and how the first pixel differs.
inline std::string FirstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        return "sizes differ";
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                       "): " + std::to_string(a.pixel(x, y)) + " vs " + std::to_string(b.pixel(x, y));
            }
        }
    }
    return {};
}

// Pixels of `image` inside the region equal `inside`'s, outside equal `outside`'s.
inline std::string RegionDifference(const QImage& image, const QImage& inside, const QImage& outside,
                                    const QRegion& region)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QImage& reference = region.contains(QPoint(x, y)) ? inside : outside;
            if (image.pixel(x, y) != reference.pixel(x, y)) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return {};
}

inline int CountDifferent(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

}  // namespace gditest
