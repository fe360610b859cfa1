// The black-on-white stretch: reductions AND the source pixels that meet on
// one target pixel, enlargements replicate, equal sizes copy.
#include "platform/gdi/Stretch.h"

#include <gtest/gtest.h>

#include <vector>

using tansy::CBitmap;
using tansy::RECT;

namespace {

CBitmap Row(const std::vector<std::uint32_t>& pixels)
{
    CBitmap bitmap(static_cast<int>(pixels.size()), 1);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        bitmap.SetPixel(static_cast<int>(i), 0, pixels[i]);
    }
    return bitmap;
}

std::vector<std::uint32_t> RowOf(const CBitmap& bitmap, int y = 0)
{
    return {bitmap.Scanline(y), bitmap.Scanline(y) + bitmap.Width()};
}

constexpr std::uint32_t W = 0xFFFFFFFF;
constexpr std::uint32_t K = 0xFF000000;
constexpr std::uint32_t R = 0xFFFF0000;
constexpr std::uint32_t G = 0xFF00FF00;

struct AxisCase {
    const char* name;
    std::vector<std::uint32_t> source;
    int targetWidth;
    std::vector<std::uint32_t> expected;
};

class StretchAxis : public testing::TestWithParam<AxisCase> {};

TEST_P(StretchAxis, CombinesOrReplicatesAlongARow)
{
    const AxisCase& c = GetParam();
    const CBitmap source = Row(c.source);
    CBitmap target(c.targetWidth, 1, 0xFF123456);
    ASSERT_TRUE(
        tansy::StretchBlackOnWhite(source, RECT{0, 0, source.Width(), 1}, target, RECT{0, 0, c.targetWidth, 1}));
    EXPECT_EQ(RowOf(target), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StretchAxis,
                         testing::Values(
                             // A one-pixel black line survives a halving wherever it falls.
                             AxisCase{"halve_keeps_dark_line_even", {W, W, K, W}, 2, {W, K}},
                             AxisCase{"halve_keeps_dark_line_odd", {W, K, W, W}, 2, {K, W}},
                             // Red AND green is black: colours combine bit by bit.
                             AxisCase{"and_of_colours", {R, G, W, W}, 2, {K, W}},
                             // 5 to 2: target pixel 0 takes source 0..2, pixel 1 takes 3..4.
                             AxisCase{"uneven_reduction", {W, W, K, W, W}, 2, {K, W}},
                             AxisCase{"uneven_reduction_tail", {W, W, W, K, W}, 2, {W, K}},
                             AxisCase{"double_replicates", {R, G}, 4, {R, R, G, G}},
                             // 2 to 3: target pixel d shows source floor(d * 2 / 3).
                             AxisCase{"uneven_enlargement", {R, G}, 3, {R, R, G}},
                             AxisCase{"same_size_copies", {R, G, W}, 3, {R, G, W}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Stretch, ReducesBothAxesAndEveryPixelCounts)
{
    // 4 x 4 to 2 x 2: each target pixel is the AND of a 2 x 2 block.
    CBitmap source(4, 4, W);
    source.SetPixel(1, 1, R);  // top-left block
    source.SetPixel(2, 0, G);  // top-right block
    source.SetPixel(3, 3, K);  // bottom-right block
    CBitmap target(2, 2);
    ASSERT_TRUE(tansy::StretchBlackOnWhite(source, RECT{0, 0, 4, 4}, target, RECT{0, 0, 2, 2}));
    EXPECT_EQ(RowOf(target, 0), (std::vector<std::uint32_t>{R, G}));
    EXPECT_EQ(RowOf(target, 1), (std::vector<std::uint32_t>{W, K}));
}

TEST(Stretch, ShrinksOneAxisWhileGrowingTheOther)
{
    // 4 x 1 to 2 x 3: columns combine in pairs, the row repeats.
    const CBitmap source = Row({R, G, W, W});
    CBitmap target(2, 3);
    ASSERT_TRUE(tansy::StretchBlackOnWhite(source, RECT{0, 0, 4, 1}, target, RECT{0, 0, 2, 3}));
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(RowOf(target, y), (std::vector<std::uint32_t>{K, W})) << "row " << y;
    }
}

TEST(Stretch, WritesOnlyInsideTheTargetBitmap)
{
    const CBitmap source = Row({R, G});
    CBitmap target(3, 1, W);
    // The target rectangle starts one pixel left of the bitmap and ends past it.
    ASSERT_TRUE(tansy::StretchBlackOnWhite(source, RECT{0, 0, 2, 1}, target, RECT{-1, 0, 3, 1}));
    EXPECT_EQ(RowOf(target), (std::vector<std::uint32_t>{R, G, G}));
}

TEST(Stretch, RefusesEmptyMirroredOrOutsideRectangles)
{
    const CBitmap source(4, 4, R);
    CBitmap target(2, 2, W);
    EXPECT_FALSE(tansy::StretchBlackOnWhite(source, RECT{0, 0, 0, 4}, target, RECT{0, 0, 2, 2}));
    EXPECT_FALSE(tansy::StretchBlackOnWhite(source, RECT{4, 0, 0, 4}, target, RECT{0, 0, 2, 2}));
    EXPECT_FALSE(tansy::StretchBlackOnWhite(source, RECT{0, 0, 5, 4}, target, RECT{0, 0, 2, 2}));
    EXPECT_FALSE(tansy::StretchBlackOnWhite(source, RECT{-1, 0, 3, 4}, target, RECT{0, 0, 2, 2}));
    EXPECT_FALSE(tansy::StretchBlackOnWhite(source, RECT{0, 0, 4, 4}, target, RECT{0, 0, 2, 0}));
    EXPECT_EQ(target.Pixel(0, 0), W);
}

}  // namespace
