/*
 * Presents a device bitmap's pixels as a 32-bit QImage without copying them, and builds the 8 x 8
 * tile of a pattern brush.
 */
#include "platform/gdi/GdiConvert.h"

namespace tansy {

QImage WrapBitmap(CBitmap& bitmap)
{
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0) {
        return {};
    }
    return QImage(reinterpret_cast<uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(), bitmap.BytesPerLine(),
                  QImage::Format_RGB32);
}

QImage WrapBitmap(const CBitmap& bitmap)
{
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0) {
        return {};
    }
    // The const pointer selects QImage's read-only buffer constructor: writing to the image makes
    // it copy the pixels first, so the bitmap stays unchanged.
    return QImage(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(), bitmap.BytesPerLine(),
                  QImage::Format_RGB32);
}

QImage PatternTile(const CBrush& brush)
{
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(Qt::white);
    const CBitmap* bitmap = brush.m_pattern.get();
    if (bitmap == nullptr || bitmap->Width() <= 0 || bitmap->Height() <= 0) {
        return tile;
    }
    for (int y = 0; y < 8; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(tile.scanLine(y));
        for (int x = 0; x < 8; ++x) {
            // The remainders repeat a small bitmap: at width 3, columns 0 to 7 read 0 1 2 0 1 2 0
            // 1.
            row[x] = bitmap->Pixel(x % bitmap->Width(), y % bitmap->Height()) | 0xFF000000U;
        }
    }
    return tile;
}

}  // namespace tansy
