#pragma once
// Turning the platform's descriptions of colours, pens and fonts into their
// Qt counterparts.

#include "platform/core/GdiObjects.h"
#include "platform/core/WinTypes.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <cstdint>

namespace tansy {

// 0x00BBGGRR to the device bitmap's 0xFFRRGGBB.
constexpr std::uint32_t ColorToPixel(COLORREF c)
{
    return 0xFF000000U | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}
constexpr COLORREF PixelToColor(std::uint32_t p)
{
    return RGB(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p));
}
inline QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A QImage over the bitmap's own pixels (no copy); it must not outlive the bitmap.
QImage WrapBitmap(CBitmap& bitmap);
QImage WrapBitmap(const CBitmap& bitmap);

// The 8 x 8 tile of a pattern brush: the top-left corner of its bitmap,
// repeated when the bitmap is smaller.
QImage PatternTile(const CBrush& brush);

}  // namespace tansy
