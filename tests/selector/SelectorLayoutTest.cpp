// The selector's geometry from the display font, and the preview's fit.
#include "selector/SelectorLayout.h"
#include "selector/DrawingPreview.h"

#include <gtest/gtest.h>

namespace {

using tansy::RECT;

// Checks fixed rectangles worked out from a font 7 wide and 16 high, and the zoom and offsets
// FitPreview picks for a picture. Cells run three across and two down, 159 and 166 pixels apart,
// so cell 5 starts at 10 + 2 * 159 = 328.
TEST(SelectorLayout, CellsButtonsAndWindowFollowTheFont)
{
    const CSelectorLayout layout(7, 16);
    EXPECT_EQ(layout.OuterWidth(), 472);
    EXPECT_EQ(layout.OuterHeight(), 17 * 16 / 2 + 268);
    EXPECT_EQ(layout.Frame(0), (RECT{10, 16, 144, 150}));
    EXPECT_EQ(layout.Frame(5), (RECT{328, 16 + 2 * 83, 462, 16 + 166 + 134}));
    // The 128-pixel preview sits 3 pixels inside its 134-pixel frame: 169 + 3.
    EXPECT_EQ(layout.PreviewOrigin(4).x, 172);
    EXPECT_EQ(layout.NameBand(1), (RECT{169, 152, 303, 168}));
    EXPECT_EQ(layout.ClickArea(0), (RECT{9, 15, 147, 167}));
    EXPECT_EQ(layout.RepaintArea(0), (RECT{8, 14, 146, 168}));
    // The gap between buttons is (475 - 32 W) / 5.
    EXPECT_EQ(layout.Button(0), (RECT{50, 404 - 56, 106, 404 - 56 + 24}));
    EXPECT_EQ(layout.Button(3).left, 4 * 50 + 24 * 7);
}

TEST(DrawingPreview, APictureFitsTheSquareAndIsCentredTheOtherWay)
{
    struct Case {
        int width;
        int height;
        int zoom;
        int xOffset;
        int yOffset;
    };
    // Zoom is in percent. 64 x 32 doubles to 128 x 64, leaving 32 above; a width of zero gives all
    // zeros instead of a division by zero.
    const Case cases[] = {
        {640, 480, 20, 0, 16}, {480, 640, 20, 16, 0}, {128, 128, 100, 0, 0}, {64, 32, 200, 0, 32}, {0, 100, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const PreviewFit fit = FitPreview(c.width, c.height);
        EXPECT_EQ(fit.zoom, c.zoom) << c.width << "x" << c.height;
        EXPECT_EQ(fit.xOffset, c.xOffset) << c.width << "x" << c.height;
        EXPECT_EQ(fit.yOffset, c.yOffset) << c.width << "x" << c.height;
    }
}

}  // namespace
