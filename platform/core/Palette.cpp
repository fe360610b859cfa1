/*
 * Builds immutable palettes and hands them out through shared handles. Both ready-made palettes
 * draw on the same static colours and go through CreatePalette, which checks the entry count. The
 * wrapper holds one reference, which it reads through or gives up.
 */
#include "platform/core/Palette.h"

#include <algorithm>
#include <array>

namespace tansy {

namespace {

// The 20 colours a palette device always keeps: ten at the start of the
// system palette and ten at its end.
constexpr std::array<PALETTEENTRY, 20> kStaticColours = {{
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
}};

constexpr int kCubeLevels = 6;
// 256 - 20 - 216 leaves 20 greys.
constexpr int kGreyRamp = 256 - 20 - kCubeLevels * kCubeLevels * kCubeLevels;

}  // namespace

HPALETTE CreatePalette(const LOGPALETTE& logPalette)
{
    if (logPalette.palPalEntry.empty() || logPalette.palPalEntry.size() > 0xFFFF) {
        return nullptr;
    }
    // The handle gets its own copy, so later changes to the caller's logPalette do not reach it.
    return std::make_shared<const LOGPALETTE>(logPalette);
}

HPALETTE CreateHalftonePalette()
{
    LOGPALETTE lp;
    lp.palPalEntry.reserve(256);
    lp.palPalEntry.insert(lp.palPalEntry.end(), kStaticColours.begin(), kStaticColours.begin() + 10);
    for (int r = 0; r < kCubeLevels; ++r) {
        for (int g = 0; g < kCubeLevels; ++g) {
            for (int b = 0; b < kCubeLevels; ++b) {
                // Blue runs fastest: levels (r, g, b) land at index 10 + 36r + 6g + b.
                lp.palPalEntry.push_back({static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                                          static_cast<std::uint8_t>(b * 51), 0});
            }
        }
    }
    // Greys between the cube's levels, so that grey pictures keep their tones.
    for (int i = 1; i <= kGreyRamp; ++i) {
        // Dividing by 21 leaves out black and white, which the static colours already hold: the
        // ramp runs from 12 to 242.
        const auto v = static_cast<std::uint8_t>(i * 255 / (kGreyRamp + 1));
        lp.palPalEntry.push_back({v, v, v, 0});
    }
    lp.palPalEntry.insert(lp.palPalEntry.end(), kStaticColours.begin() + 10, kStaticColours.end());
    return CreatePalette(lp);
}

HPALETTE GetDefaultPalette()
{
    // Made on the first call; later calls share the same palette.
    static const HPALETTE stock = [] {
        LOGPALETTE lp;
        lp.palPalEntry.assign(kStaticColours.begin(), kStaticColours.end());
        return CreatePalette(lp);
    }();
    return stock;
}

bool CPalette::DeleteObject()
{
    const bool held = m_hObject != nullptr;
    // Only this wrapper's reference goes; the palette lives on while another handle holds it.
    m_hObject.reset();
    return held;
}

unsigned CPalette::GetPaletteEntries(unsigned start, unsigned count, PALETTEENTRY* entries) const
{
    // A start past the end must leave here, or the subtraction below would wrap to a huge count.
    if (!m_hObject || start >= m_hObject->palPalEntry.size()) {
        return 0;
    }
    // With 20 entries, start 15 and count 10 copy 5.
    const auto n = static_cast<unsigned>(std::min<std::size_t>(count, m_hObject->palPalEntry.size() - start));
    std::copy_n(m_hObject->palPalEntry.begin() + start, n, entries);
    return n;
}

}  // namespace tansy
