// The outlines found on a picture, drawn here pixel by pixel: a shape's
// holes and inner areas of another colour are outlines of their own, the
// outer one first, and the rules that leave outlines out (specks, a band too
// thin to hold two chains, the inside of a shape's border) hold. And the
// fast square filter that drops thin lines agrees with its plain twin.

#include "tools/drawingmaker/ShapeOutlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using pwmaker::CColourPixels;
using pwmaker::CMask;
using pwmaker::COutline;

constexpr std::uint32_t kBackground = 0xFFF6CC;
constexpr int kWidth = 400;
constexpr int kHeight = 300;

// A picture on a plain background, and its shapes: the pixels that are not
// the background.
struct CTestPicture {
    CColourPixels colours{kWidth, kHeight, std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth) * kHeight, kBackground)};

    void Fill(const std::function<bool(int, int)>& inside, std::uint32_t colour)
    {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (inside(x, y)) {
                    colours.rgb[static_cast<std::size_t>(y) * kWidth + x] = colour;
                }
            }
        }
    }
    void Disc(int cx, int cy, int r, std::uint32_t colour)
    {
        Fill([=](int x, int y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, colour);
    }
    void Box(int left, int top, int right, int bottom, std::uint32_t colour)
    {
        Fill([=](int x, int y) { return x >= left && x < right && y >= top && y < bottom; }, colour);
    }
    CMask Shapes() const
    {
        CMask mask(kWidth, kHeight);
        for (std::size_t i = 0; i < mask.on.size(); ++i) {
            mask.on[i] = colours.rgb[i] != kBackground ? 1 : 0;
        }
        return mask;
    }
};

struct Case {
    const char* name;
    std::function<void(CTestPicture&)> draw;
    std::vector<bool> outlines;  // inner or not, in the order given
};

std::vector<Case> Cases()
{
    return {
        {"ring", [](CTestPicture& p) { p.Disc(200, 150, 120, 0xE53935); p.Disc(200, 150, 70, kBackground); }, {false, true}},
        {"ring too thin for a second chain",
         [](CTestPicture& p) { p.Disc(200, 150, 120, 0xE53935); p.Disc(200, 150, 110, kBackground); }, {false}},
        {"a speck of a hole", [](CTestPicture& p) { p.Box(60, 40, 340, 260, 0x3D8BFD); p.Box(195, 145, 203, 153, kBackground); }, {false}},
        {"house with two windows, the wider first",
         [](CTestPicture& p) {
             p.Box(60, 40, 340, 260, 0xE53935);
             p.Box(90, 80, 160, 140, 0x4FC3F7);
             p.Box(200, 80, 310, 160, 0x4FC3F7);
         },
         {false, true, true}},
        {"border round a shape",
         [](CTestPicture& p) { p.Disc(200, 150, 120, 0x333333); p.Disc(200, 150, 112, 0xFDD835); }, {false}},
        {"a window touching the picture's edge is not inside",
         [](CTestPicture& p) { p.Box(0, 40, 340, 260, 0xE53935); p.Box(0, 100, 100, 200, 0x4FC3F7); }, {false}},
        {"two shapes, each with a hole, the larger first",
         [](CTestPicture& p) {
             p.Box(20, 60, 150, 190, 0x43A047);
             p.Box(50, 90, 120, 160, kBackground);
             p.Disc(280, 150, 100, 0x7E57C2);
             p.Disc(280, 150, 50, kBackground);
         },
         {false, true, false, true}},
    };
}

TEST(ShapeOutlines, EachHoleAndInnerAreaBigEnoughIsAnOutlineAfterItsShape)
{
    pwmaker::CTraceRules rules;
    rules.minArea = 150;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        CTestPicture picture;
        c.draw(picture);
        const CMask shapes = picture.Shapes();
        const std::vector<COutline> outlines = pwmaker::TraceShapeOutlines(shapes, picture.colours, rules);
        ASSERT_EQ(outlines.size(), c.outlines.size());
        int previousWidth = 0;
        for (std::size_t i = 0; i < outlines.size(); ++i) {
            const COutline& outline = outlines[i];
            EXPECT_EQ(outline.inner, c.outlines[i]) << "outline " << i;
            ASSERT_FALSE(outline.pixels.empty());
            int left = kWidth, right = -1;
            for (std::size_t k = 0; k < outline.pixels.size(); ++k) {
                const pwmaker::CPixel p = outline.pixels[k];
                const pwmaker::CPixel next = outline.pixels[(k + 1) % outline.pixels.size()];
                // A closed run: each pixel beside the next.
                EXPECT_LE(std::abs(p.x - next.x), 1);
                EXPECT_LE(std::abs(p.y - next.y), 1);
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                // An outline runs where the colour changes, give or take the
                // pixel that dropping thin parts rounds off a point.
                const std::uint32_t colour = picture.colours.rgb[static_cast<std::size_t>(p.y) * kWidth + p.x];
                bool edge = false;
                for (int dy = -2; dy <= 2; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int nx = p.x + dx;
                        const int ny = p.y + dy;
                        edge = edge || nx < 0 || ny < 0 || nx >= kWidth || ny >= kHeight ||
                               picture.colours.rgb[static_cast<std::size_t>(ny) * kWidth + nx] != colour;
                    }
                }
                ASSERT_TRUE(edge) << "outline " << i << " at (" << p.x << ", " << p.y << ")";
            }
            // Inner outlines of one shape come the widest first.
            const int width = right - left + 1;
            if (outline.inner && i > 0 && outlines[i - 1].inner) {
                EXPECT_LE(width, previousWidth) << "outline " << i;
            }
            previousWidth = width;
        }
    }
}

TEST(ShapeOutlines, KeepToTheMostOutlinesAskedForOuterOnesFirst)
{
    CTestPicture picture;
    picture.Box(60, 40, 340, 260, 0xE53935);
    for (int k = 0; k < 4; ++k) {
        picture.Box(80 + 65 * k, 80, 120 + 65 * k, 220, 0x4FC3F7);
    }
    pwmaker::CTraceRules rules;
    rules.minArea = 150;
    rules.maxOutlines = 3;
    const std::vector<COutline> outlines = pwmaker::TraceShapeOutlines(picture.Shapes(), picture.colours, rules);
    ASSERT_EQ(outlines.size(), 3u);
    EXPECT_FALSE(outlines[0].inner);
    EXPECT_TRUE(outlines[1].inner);
    EXPECT_TRUE(outlines[2].inner);
}

TEST(MaskFilter, TheFastFilterMatchesItsPlainTwin)
{
    std::mt19937 random(17);
    for (int round = 0; round < 60; ++round) {
        const int width = 1 + static_cast<int>(random() % 40);
        const int height = 1 + static_cast<int>(random() % 30);
        const int reach = static_cast<int>(random() % 5);
        const unsigned density = 1 + random() % 9;  // in tenths
        CMask mask(width, height);
        for (auto& pixel : mask.on) {
            pixel = random() % 10 < density ? 1 : 0;
        }
        for (const bool dilate : {false, true}) {
            SCOPED_TRACE("round " + std::to_string(round) + (dilate ? " dilate" : " erode"));
            EXPECT_EQ(pwmaker::Filter(mask, reach, dilate).on, pwmaker::FilterPlain(mask, reach, dilate).on);
        }
    }
}

}  // namespace
