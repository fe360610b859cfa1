/*
 * Goes both ways between a packed DIB and a device bitmap. Towards the device, ConvertDibPixels
 * does the pixel work and PaletteForDib the colours. On the way back a 24-bit block is sized from
 * the checked geometry, given its header and then filled row by row.
 */
#include "picture/DibConvert.h"

#include "picture/DibLimits.h"
#include "picture/PicturePalette.h"

#include <cstring>

using tansy::CBitmap;
using tansy::HPALETTE;

std::unique_ptr<CBitmap> DeviceBitmapFromDib(const PackedDib& dib, bool makePalette, HPALETTE* palette)
{
    HPALETTE made;
    if (makePalette) {
        made = PaletteForDib(dib);
    }
    if (palette != nullptr) {
        *palette = made;
    }
    return ConvertDibPixels(dib);
}

HPALETTE PaletteForDib(const PackedDib& dib)
{
    HPALETTE made = PaletteFromDib(dib);
    return made ? made : tansy::CreateHalftonePalette();
}

std::optional<PackedDib> DibFromDeviceBitmap(const CBitmap* bitmap, const HPALETTE& /*palette*/)
{
    if (bitmap == nullptr) {
        return std::nullopt;
    }
    constexpr std::uint16_t kScreenBits = 24;
    const auto g = CheckDibGeometry(bitmap->Width(), bitmap->Height(), kScreenBits);
    if (!g) {
        return std::nullopt;
    }
    BITMAPINFOHEADER h;
    h.biWidth = g->width;
    h.biHeight = g->height;
    h.biBitCount = kScreenBits;
    h.biSizeImage = static_cast<std::uint32_t>(g->imageBytes);
    // The block starts zero-filled and the row padding relies on it: five pixels write 15 bytes of
    // a 16-byte row.
    PackedDib dib(kInfoHeaderBytes + g->imageBytes);
    dib.SetHeader(h);
    std::uint8_t* rows = dib.Data() + kInfoHeaderBytes;
    for (int y = 0; y < g->height; ++y) {
        const std::uint32_t* s = bitmap->Scanline(y);
        // Device rows run top down, DIB rows bottom up: of 3 rows, y 0 lands in row 2.
        std::uint8_t* d = rows + static_cast<std::size_t>(g->height - 1 - y) * g->stride;
        for (int x = 0; x < g->width; ++x, d += 3) {
            d[0] = static_cast<std::uint8_t>(s[x]);
            d[1] = static_cast<std::uint8_t>(s[x] >> 8);
            d[2] = static_cast<std::uint8_t>(s[x] >> 16);
        }
    }
    return dib;
}
