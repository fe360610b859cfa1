// The palette objects keep their colours.
#include "platform/core/Palette.h"

#include <gtest/gtest.h>

#include <algorithm>

using tansy::PALETTEENTRY;

namespace {

TEST(Palette, CreatePaletteKeepsTheEntriesAndRefusesNone)
{
    tansy::LOGPALETTE lp;
    EXPECT_EQ(tansy::CreatePalette(lp), nullptr) << "no entries";
    lp.palPalEntry = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    const tansy::HPALETTE palette = tansy::CreatePalette(lp);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->palVersion, 0x300);
    EXPECT_EQ(palette->palPalEntry, lp.palPalEntry);
    lp.palPalEntry.resize(0x10000);
    EXPECT_EQ(tansy::CreatePalette(lp), nullptr) << "more than the 16-bit count holds";
}

TEST(Palette, TheHalftonePaletteHas256DistinctColoursAroundTheStaticOnes)
{
    const tansy::HPALETTE halftone = tansy::CreateHalftonePalette();
    ASSERT_NE(halftone, nullptr);
    const auto& e = halftone->palPalEntry;
    ASSERT_EQ(e.size(), 256U);
    const auto& stock = tansy::GetDefaultPalette()->palPalEntry;
    ASSERT_EQ(stock.size(), 20U);
    EXPECT_TRUE(std::equal(stock.begin(), stock.begin() + 10, e.begin()));
    EXPECT_TRUE(std::equal(stock.begin() + 10, stock.end(), e.end() - 10));
    EXPECT_NE(std::find(e.begin(), e.end(), PALETTEENTRY{51, 102, 153, 0}), e.end()) << "a colour of the cube";
}

TEST(Palette, CPaletteOwnsOneHandleAtATime)
{
    tansy::CPalette palette;
    EXPECT_FALSE(palette.DeleteObject());
    palette.Attach(tansy::GetDefaultPalette());
    EXPECT_EQ(palette.GetEntryCount(), 20);
    PALETTEENTRY out[4] = {};
    EXPECT_EQ(palette.GetPaletteEntries(18, 4, out), 2U) << "only the entries that exist";
    EXPECT_EQ(out[1], (PALETTEENTRY{255, 255, 255, 0}));
    EXPECT_TRUE(palette.DeleteObject());
    EXPECT_EQ(palette.GetSafeHandle(), nullptr);
}

}  // namespace
