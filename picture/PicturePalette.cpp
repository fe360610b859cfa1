/*
 * Builds a palette from a DIB's colour table and swaps it into the one shared palette object.
 */
#include "picture/PicturePalette.h"

tansy::CPalette g_picturePalette;

tansy::HPALETTE PaletteFromDib(const PackedDib& dib)
{
    const std::span<const std::uint8_t> bytes = dib.Bytes();
    const std::uint32_t count = DibColorCount(bytes);
    if (count == 0) {
        return nullptr;
    }
    const bool core = GetLe32(bytes.data()) == kCoreHeaderBytes;
    const std::size_t entryBytes = core ? 3 : 4;
    // The first header field is the header's own size; the sum is 64-bit so that a huge size
    // cannot wrap and pass the check below.
    const std::uint64_t tableStart = std::uint64_t{GetLe32(bytes.data())} + DibMaskBytes(bytes);
    if (tableStart + DibColorTableBytes(bytes) > bytes.size()) {
        return nullptr;
    }
    tansy::LOGPALETTE lp;
    lp.palPalEntry.resize(count);
    const std::uint8_t* entry = bytes.data() + tableStart;
    for (tansy::PALETTEENTRY& pe : lp.palPalEntry) {
        // Table entries hold blue first: bytes 10, 20, 30 become red 30, green 20, blue 10.
        pe = {entry[2], entry[1], entry[0], 0};
        entry += entryBytes;
    }
    return tansy::CreatePalette(lp);
}

void SetPicturePalette(tansy::HPALETTE palette)
{
    g_picturePalette.DeleteObject();
    g_picturePalette.Attach(std::move(palette));
}
