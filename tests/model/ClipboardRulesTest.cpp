// The size a pasted vector picture becomes on the screen, and the mapping
// that lays the drawing on a printed page.
#include "model/ClipboardRules.h"

#include <gtest/gtest.h>

using namespace tansy;

namespace {

constexpr ScreenCaps kScreen{1024, 768, 320, 240};
constexpr SIZE kClient{600, 400};

TEST(ClipboardRulesTest, AVectorPictureBecomesTheBitmapItsExtentsAskFor)
{
    const struct {
        const char* what;
        MetafilePict pict;
        ScreenCaps screen;
        SIZE expected;
    } cases[] = {
        {"hundredths of a millimetre", {MFP_ANISOTROPIC, 5000, 2500}, kScreen, {160, 80}},
        {"isotropic alike", {MFP_ISOTROPIC, 5000, 2500}, kScreen, {160, 80}},
        {"no size suggested: the client area", {MFP_ANISOTROPIC, 0, 0}, kScreen, kClient},
        {"no x extent, whatever the y", {MFP_ANISOTROPIC, 0, 777}, kScreen, kClient},
        // scale = min((320*600*100/1024)/2, (240*400*100/768)/1) = min(9375, 12500);
        // cx = (1024*2*9375/320)/100 = 600, cy = (768*1*9375/240)/100 = 300.
        {"an aspect ratio fills the client area", {MFP_ANISOTROPIC, -2, -1}, kScreen, {600, 300}},
        {"a tall aspect ratio", {MFP_ANISOTROPIC, -1, -2}, kScreen, {200, 400}},
        {"text mapping keeps the extents as pixels", {MFP_TEXT, 123, 45}, kScreen, {123, 45}},
        {"a screen with no size gives nothing", {MFP_ANISOTROPIC, 5000, 2500}, {1024, 768, 0, 0}, {0, 0}},
        // Far beyond 16 bits: the size is kept whole for the caller to refuse.
        {"a huge size is not wrapped", {MFP_ANISOTROPIC, 2000000000, 100}, kScreen, {64000000, 3}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MetafileBitmapSize(c.pict, c.screen, kClient), c.expected) << c.what;
    }
}

TEST(ClipboardRulesTest, ThePrintedDrawingFitsThePageBelowItsMargins)
{
    const PrinterCaps printer{2400, 3150, 300, 300};
    const struct {
        SIZE extent;
        SIZE viewport;
    } cases[] = {
        // MulDiv(3150, 100, 480) = 656 is not below MulDiv(2400, 100, 640) = 375: the width limits.
        {{640, 480}, {2100, 1575}},
        // 394 < 600: the height limits.
        {{400, 800}, {1425, 2850}},
    };
    for (const auto& c : cases) {
        const PrinterMapping mapping = ComputePrinterMapping(printer, c.extent);
        EXPECT_EQ(mapping.viewportOrg, (POINT{150, 300}));
        EXPECT_EQ(mapping.windowExt, c.extent);
        EXPECT_EQ(mapping.viewportExt, c.viewport) << c.extent.cx << " x " << c.extent.cy;
    }
}

}  // namespace
