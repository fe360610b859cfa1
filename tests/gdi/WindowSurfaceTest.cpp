// The window surface: the update region, erase and paint clipped to it,
// client contexts that draw at once, and the widget that shows it.
#include "platform/gdi/WindowSurface.h"
#include "platform/gdi/MeasuringDC.h"
#include "platform/gdi/SurfaceWidget.h"
#include "tests/gdi/GdiTestHelpers.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <vector>

using namespace tansy;

namespace {

// Tests a window surface by comparing what its handlers were asked to do with the pixels left in
// Image(). The fixture's erase handler fills everything blue and its paint handler fills the left
// 20 columns red, while counters and clip boxes record the calls. Most tests mark rectangles
// invalid, call UpdateWindow and look at both records; others draw through GetClientDC, which
// reaches the image without the paint handler. The last test drives a surface through its Qt
// widget, where showing and event processing cause the paints.
constexpr QRgb kRed = 0xFFFF0000U;
constexpr QRgb kBlue = 0xFF0000FFU;
constexpr QRgb kWhite = 0xFFFFFFFFU;

struct CSurfaceFixture : testing::Test {
    // Sizing leaves the whole surface waiting for an erase and a paint, so UpdateWindow works that
    // off here. The counters are cleared only afterwards; cleared earlier, they would carry this
    // first paint into each test. Tests therefore start with nothing invalid and an image that is
    // red for x 0 to 19 and blue from 20 on.
    CSurfaceFixture()
    {
        surface.Resize(40, 30);
        surface.SetEraseHandler([this](CDC& dc) {
            ++erases;
            dc.FillRect(RECT{0, 0, 40, 30}, CBrush::Solid(RGB(0, 0, 255)));
            return true;
        });
        surface.SetPaintHandler([this](CDC& dc) {
            ++paints;
            clipBoxes.push_back(dc.GetClipBox());
            dc.FillRect(RECT{0, 0, 20, 30}, CBrush::Solid(RGB(255, 0, 0)));
        });
        surface.UpdateWindow();
        erases = paints = 0;
        clipBoxes.clear();
    }
    CWindowSurface surface;
    int erases = 0;
    int paints = 0;
    std::vector<RECT> clipBoxes;
};

TEST_F(CSurfaceFixture, PaintsOnlyTheUpdateRegionAndErasesWhenAsked)
{
    // Make everything white, then repaint one corner without erasing.
    surface.GetClientDC()->FillRect(RECT{0, 0, 40, 30}, CBrush::Solid(RGB(255, 255, 255)));
    // The right and bottom edges are exclusive, so this covers x 15 to 24 and y 0 to 4. It
    // straddles column 20, where the paint handler's red ends: x 15 to 19 can turn red, while x 20
    // to 24 can change only through the eraser.
    const RECT corner{15, 0, 25, 5};
    surface.InvalidateRect(&corner, false);
    surface.UpdateWindow();
    EXPECT_EQ(erases, 0);
    EXPECT_EQ(paints, 1);
    ASSERT_EQ(clipBoxes.size(), 1U);
    EXPECT_EQ(clipBoxes[0], corner);
    EXPECT_EQ(surface.Image().pixel(15, 0), kRed);
    EXPECT_EQ(surface.Image().pixel(14, 0), kWhite);
    EXPECT_EQ(surface.Image().pixel(22, 0), kWhite);  // painted only by the eraser
    EXPECT_EQ(surface.Image().pixel(15, 5), kWhite);

    // With erasing, the erased part outside the painted half turns blue.
    surface.InvalidateRect(&corner, true);
    surface.UpdateWindow();
    EXPECT_EQ(erases, 1);
    EXPECT_EQ(surface.Image().pixel(22, 0), kBlue);
    EXPECT_EQ(surface.Image().pixel(19, 4), kRed);
    // The erase handler fills all 40 by 30 pixels, so white at x 26 shows that the clip held the
    // eraser to the corner as well.
    EXPECT_EQ(surface.Image().pixel(26, 0), kWhite);
}

TEST_F(CSurfaceFixture, NothingInvalidMeansNoPaint)
{
    surface.UpdateWindow();
    EXPECT_EQ(paints, 0);
    RECT box;
    EXPECT_FALSE(surface.GetUpdateRect(box));
    // This rectangle shares no pixel with the 40 by 30 client area, so it adds nothing to the
    // update region and not even the erase flag brings a paint.
    const RECT outside{50, 50, 60, 60};
    surface.InvalidateRect(&outside, true);
    surface.UpdateWindow();
    EXPECT_EQ(paints, 0);
}

TEST_F(CSurfaceFixture, UpdateRegionCollectsAndValidates)
{
    const RECT a{1, 1, 5, 5};
    const RECT b{10, 2, 12, 9};
    surface.InvalidateRect(&a, false);
    surface.InvalidateRect(&b, false);
    RECT box;
    ASSERT_TRUE(surface.GetUpdateRect(box));
    // GetUpdateRect gives the bounding box of both rectangles. The region itself must stay exact:
    // taking a out of the box 1,1,12,9 would leave an L shape with the same box, whereas here
    // exactly b remains.
    EXPECT_EQ(box, (RECT{1, 1, 12, 9}));
    surface.ValidateRect(&a);
    ASSERT_TRUE(surface.GetUpdateRect(box));
    EXPECT_EQ(box, b);
    surface.ValidateRect(nullptr);
    EXPECT_FALSE(surface.GetUpdateRect(box));
}

TEST_F(CSurfaceFixture, InvalidatingWhilePaintingWaitsForTheNextPaint)
{
    bool again = true;
    surface.SetPaintHandler([&](CDC&) {
        ++paints;
        // Only the first paint invalidates again. For that request to survive, the update region
        // has to be emptied before the handler runs, not after it, and UpdateWindow must not loop
        // until the region is empty.
        if (std::exchange(again, false)) {
            surface.InvalidateRect(nullptr, false);
        }
    });
    surface.InvalidateRect(nullptr, false);
    surface.UpdateWindow();
    EXPECT_EQ(paints, 1);
    RECT box;
    EXPECT_TRUE(surface.GetUpdateRect(box));
    surface.UpdateWindow();
    EXPECT_EQ(paints, 2);
}

TEST_F(CSurfaceFixture, ClientContextDrawsAtOnceAndTellsTheScreen)
{
    std::vector<QRect> changes;
    surface.SetChangeListener([&](const QRect& r) { changes.push_back(r); });
    {
        auto dc = surface.GetClientDC();
        dc->FillRect(RECT{30, 20, 31, 21}, CBrush::Solid(RGB(255, 0, 0)));
        EXPECT_EQ(surface.Image().pixel(30, 20), kRed);
    }
    EXPECT_EQ(paints, 0);
    ASSERT_FALSE(changes.empty());
    // Only about what was drawn goes to the screen again.
    EXPECT_TRUE(changes.back().contains(30, 20));
    EXPECT_LE(changes.back().width(), 5);
    changes.clear();
    {
        auto dc = surface.GetClientDC();
        dc->SetROP2(R2_NOTXORPEN);
        dc->MoveTo(2, 3);
        dc->LineTo(12, 8);
    }
    ASSERT_EQ(changes.size(), 1U);
    // A GDI line leaves out its end point, so from 2,3 to 12,8 it covers x 2 to 11, a box 10 wide.
    // The limit of 20 below allows some margin but not a report of the full 40 columns.
    EXPECT_TRUE(changes[0].contains(QRect(2, 3, 10, 5)));
    EXPECT_LT(changes[0].width(), 20);
    changes.clear();
    // A context that is taken and given back without drawing must report no change.
    surface.GetClientDC().reset();
    EXPECT_TRUE(changes.empty());
}

// Text can be measured while the window paints, as a click's rectangles
// are while its label is spoken; the extents are those of the window.
TEST_F(CSurfaceFixture, AMeasuringContextLetsTheWindowPaintAndMeasuresAsItDoes)
{
    LOGFONT lf;
    lf.lfHeight = 16;
    lf.lfFaceName = "Arial";
    CMeasuringDC measuring;
    measuring.SelectObject(CFont{lf});
    auto client = surface.GetClientDC();
    client->SelectObject(CFont{lf});
    EXPECT_EQ(measuring.GetTextExtent("12"), client->GetTextExtent("12"));
    // The client context is given up before the paint, while the measuring context stays selected
    // and alive through UpdateWindow.
    client.reset();
    surface.InvalidateRect(nullptr, false);
    surface.UpdateWindow();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(surface.Image().pixel(5, 5), kRed) << "the paint ran while the measuring context lived";
}

TEST_F(CSurfaceFixture, ResizeKeepsPixelsAndRepaintsEverything)
{
    surface.GetClientDC()->FillRect(RECT{0, 0, 40, 30}, CBrush::Solid(RGB(0, 255, 0)));
    surface.SetPaintHandler([](CDC&) {});
    surface.SetEraseHandler({});
    // One axis grows from 40 to 50 while the other shrinks from 30 to 10, so the pixel at 5,5 lies
    // inside both sizes and is kept.
    surface.Resize(50, 10);
    EXPECT_EQ(surface.Image().size(), QSize(50, 10));
    EXPECT_EQ(surface.Image().pixel(5, 5), 0xFF00FF00U);
    RECT box;
    ASSERT_TRUE(surface.GetUpdateRect(box));
    EXPECT_EQ(box, (RECT{0, 0, 50, 10}));
    EXPECT_TRUE(surface.NeedsErase());
    // Without an erase handler the class brush, white, erases.
    surface.UpdateWindow();
    EXPECT_EQ(surface.Image().pixel(5, 5), kWhite);
}

TEST_F(CSurfaceFixture, SizesBeforeTheNextDrawKeepOnlyThePixelsThatFitThemAll)
{
    surface.GetClientDC()->FillRect(RECT{0, 0, 40, 30}, CBrush::Solid(RGB(0, 255, 0)));
    surface.SetPaintHandler([](CDC&) {});
    surface.SetEraseHandler([](CDC&) { return true; });  // leaves the kept pixels as they are
    // What survives must fit every size passed through. The pixel at 20,5 fits both 40 x 30 and 50
    // x 40 but not 10 x 8, so it comes back white, while 5,5 fits all three.
    surface.Resize(10, 8);
    surface.Resize(50, 40);
    EXPECT_EQ(surface.GetClientRect(), (RECT{0, 0, 50, 40}));
    RECT box;
    ASSERT_TRUE(surface.GetUpdateRect(box));
    EXPECT_EQ(box, (RECT{0, 0, 50, 40}));
    surface.UpdateWindow();
    EXPECT_EQ(surface.Image().size(), QSize(50, 40));
    EXPECT_EQ(surface.Image().pixel(5, 5), 0xFF00FF00U);
    EXPECT_EQ(surface.Image().pixel(20, 5), kWhite) << "a pixel the 10 x 8 size cut off came back";
    EXPECT_EQ(surface.Image().pixel(45, 35), kWhite);
}

TEST(SurfaceWidget, FollowsItsSizeAndPaintsWhenShown)
{
    CSurfaceWidget widget;
    int paints = 0;
    widget.Surface().SetPaintHandler([&](CDC& dc) {
        ++paints;
        dc.FillRect(RECT{0, 0, 1000, 1000}, CBrush::Solid(RGB(255, 0, 0)));
    });
    // Qt holds back the resize event of a hidden widget until it is shown, so the surface has to
    // have the new size without waiting for that event.
    widget.resize(64, 48);
    EXPECT_EQ(widget.Surface().Image().size(), QSize(64, 48));
    widget.show();
    QImage shot = widget.grab().toImage();
    EXPECT_GE(paints, 1);
    // Setting the alpha byte on the grabbed pixel leaves only the colours to compare.
    EXPECT_EQ(shot.pixel(10, 10) | 0xFF000000U, kRed);
    // An invalidation reaches the screen on the next event round.
    const int before = paints;
    widget.Surface().InvalidateRect(nullptr, false);
    QApplication::processEvents();
    shot = widget.grab().toImage();
    EXPECT_GT(paints, before);
}

}  // namespace
