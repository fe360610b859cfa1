// The palette objects keep their colours.
#include "platform/core/Palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

using tansy::PALETTEENTRY;

namespace {

TEST(Palette, CreatePaletteKeepsTheEntriesAndRefusesNone)
{
    // A new LOGPALETTE has no entries, and that is refused with a null handle.
    tansy::LOGPALETTE lp;
    EXPECT_EQ(tansy::CreatePalette(lp), nullptr) << "no entries";
    lp.palPalEntry = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    const tansy::HPALETTE palette = tansy::CreatePalette(lp);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->palVersion, 0x300);
    EXPECT_EQ(palette->palPalEntry, lp.palPalEntry);
    // 0x10000 is one more than a 16-bit count can express; the largest is 65535.
    lp.palPalEntry.resize(0x10000);
    EXPECT_EQ(tansy::CreatePalette(lp), nullptr) << "more than the 16-bit count holds";
}

TEST(Palette, TheHalftonePaletteHas256EntriesWithTheColourCubeBetweenTheStaticOnes)
{
    const tansy::HPALETTE halftone = tansy::CreateHalftonePalette();
    ASSERT_NE(halftone, nullptr);
    const auto& e = halftone->palPalEntry;
    ASSERT_EQ(e.size(), 256U);
    const auto& stock = tansy::GetDefaultPalette()->palPalEntry;
    ASSERT_EQ(stock.size(), 20U);
    // The first ten static colours open the palette and the last ten close it, which leaves 236
    // places between them. The cube needs 216 of those.
    EXPECT_TRUE(std::equal(stock.begin(), stock.begin() + 10, e.begin()));
    EXPECT_TRUE(std::equal(stock.begin() + 10, stock.end(), e.end() - 10));
    // Every colour of the 6 x 6 x 6 cube is there; some of them (black and
    // white) repeat static colours, so the 256 entries are not all distinct.
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) {
                // Six levels in steps of 51 run from 0 to 255 exactly.
                const PALETTEENTRY cube{static_cast<std::uint8_t>(51 * r), static_cast<std::uint8_t>(51 * g),
                                        static_cast<std::uint8_t>(51 * b), 0};
                // The search covers only the middle entries, so a black or white found among the
                // static colours does not count.
                EXPECT_NE(std::find(e.begin() + 10, e.end() - 10, cube), e.end() - 10) << r << g << b;
            }
        }
    }
}

TEST(Palette, CPaletteOwnsOneHandleAtATime)
{
    tansy::CPalette palette;
    // An empty palette has nothing to delete and says so with false.
    EXPECT_FALSE(palette.DeleteObject());
    palette.Attach(tansy::GetDefaultPalette());
    EXPECT_EQ(palette.GetEntryCount(), 20);
    PALETTEENTRY out[4] = {};
    // Starting at entry 18 of 20, a request for four yields entries 18 and 19; out[1] is therefore
    // the last one, white.
    EXPECT_EQ(palette.GetPaletteEntries(18, 4, out), 2U) << "only the entries that exist";
    EXPECT_EQ(out[1], (PALETTEENTRY{255, 255, 255, 0}));
    EXPECT_TRUE(palette.DeleteObject());
    EXPECT_EQ(palette.GetSafeHandle(), nullptr);
}

}  // namespace
