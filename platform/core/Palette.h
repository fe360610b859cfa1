#pragma once
// Logical palettes. The screen is a true-colour display, so realising a
// palette changes no pixel; the palette objects still keep their colours so
// that the picture code's palette rules (a picture's own colours, or the
// halftone palette for pictures without a colour table) can be checked.

#include <cstdint>
#include <memory>
#include <vector>

namespace tansy {

struct PALETTEENTRY {
    std::uint8_t peRed = 0;
    std::uint8_t peGreen = 0;
    std::uint8_t peBlue = 0;
    std::uint8_t peFlags = 0;
    friend constexpr bool operator==(const PALETTEENTRY&, const PALETTEENTRY&) = default;
};

struct LOGPALETTE {
    std::uint16_t palVersion = 0x300;
    std::vector<PALETTEENTRY> palPalEntry;
};

// A palette object. It never changes once made, so a handle may be shared by
// whoever holds it (the shared picture palette, the clipboard).
using HPALETTE = std::shared_ptr<const LOGPALETTE>;

// A palette of the given colours; none when there are no entries or more than
// a palette's 16-bit count can hold.
HPALETTE CreatePalette(const LOGPALETTE& logPalette);

// The general-purpose palette for pictures without a colour table: the 20
// static colours around a 6 x 6 x 6 colour cube and a ramp of greys, 256 entries.
HPALETTE CreateHalftonePalette();

// The stock default palette: the 20 static colours.
HPALETTE GetDefaultPalette();

// A palette wrapper that owns at most one palette handle at a time.
class CPalette {
public:
    CPalette() = default;

    // Takes the handle; any palette held before is deleted first.
    void Attach(HPALETTE palette) { m_hObject = std::move(palette); }
    HPALETTE Detach() { return std::move(m_hObject); }
    // Deletes the palette held; returns whether there was one.
    bool DeleteObject();

    HPALETTE GetSafeHandle() const { return m_hObject; }
    int GetEntryCount() const { return m_hObject ? static_cast<int>(m_hObject->palPalEntry.size()) : 0; }
    // Copies up to count entries from start; returns how many were copied.
    unsigned GetPaletteEntries(unsigned start, unsigned count, PALETTEENTRY* entries) const;

private:
    HPALETTE m_hObject;
};

}  // namespace tansy
