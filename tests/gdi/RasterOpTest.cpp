// Inverting raster operations are exact: drawing a figure twice restores
// every pixel, and a figure's pixels do not depend on the clip, so a figure
// drawn on the whole window and again during a partial repaint still
// cancels where the two meet.
#include "platform/gdi/PainterDC.h"
#include "tests/gdi/GdiTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tansy;

namespace {

struct FigureCase {
    const char* name;
    int rop;
    std::function<void(CDC&)> draw;
};

void Rubber(CDC& dc)
{
    dc.SelectStockObject(BLACK_PEN);
    dc.MoveTo(3, 70);
    dc.LineTo(117, 9);
}

void Handles(CDC& dc)
{
    // As a curve's handles are drawn: dotted lines and inverted squares.
    dc.SelectObject(CPen(PS_DOT, 1, 0));
    dc.MoveTo(20, 20);
    dc.LineTo(90, 61);
    dc.SelectStockObject(NULL_PEN);
    dc.SelectStockObject(BLACK_BRUSH);
    dc.Rectangle(88, 58, 93, 63);
    dc.Rectangle(18, 18, 23, 23);
}

void WidePolyline(CDC& dc)
{
    dc.SelectObject(CPen(PS_SOLID, 3, RGB(200, 40, 10)));
    const POINT points[] = {{5, 5}, {60, 70}, {110, 10}, {60, 40}};
    dc.Polyline(points, 4);
}

void FramedRectangleAndEllipse(CDC& dc)
{
    dc.SelectObject(CPen(PS_SOLID, 2, RGB(0, 90, 200)));
    dc.SelectObject(CBrush::Solid(RGB(250, 250, 0)));
    dc.Rectangle(10, 10, 50, 40);
    dc.Ellipse(40, 20, 100, 75);
}

class InvertingFigure : public testing::TestWithParam<FigureCase> {};

TEST_P(InvertingFigure, DrawnTwiceRestoresEveryPixel)
{
    const QImage background = gditest::BusyImage(120, 80);
    QImage image = background;
    {
        CPainterDC dc(image);
        dc.SetROP2(GetParam().rop);
        GetParam().draw(dc);
        GetParam().draw(dc);
    }
    EXPECT_EQ(gditest::FirstDifference(image, background), "");
}

TEST_P(InvertingFigure, ChangesPixelsAndIgnoresTheClipOfItsOtherHalf)
{
    const QImage background = gditest::BusyImage(120, 80);
    QImage whole = background;
    {
        CPainterDC dc(whole);
        dc.SetROP2(GetParam().rop);
        GetParam().draw(dc);
    }
    ASSERT_GT(gditest::CountDifferent(whole, background), 20);

    // Drawn once on the whole window, then once more clipped to an odd
    // region with the rest repainted: the region is back to the background.
    const QRegion region = QRegion(7, 3, 41, 50) + QRegion(60, 30, 33, 44, QRegion::Ellipse);
    QImage image = whole;
    {
        CPainterDC dc(image, &region);
        dc.SetROP2(GetParam().rop);
        GetParam().draw(dc);
    }
    EXPECT_EQ(gditest::RegionDifference(image, background, whole, region), "");
}

INSTANTIATE_TEST_SUITE_P(Figures, InvertingFigure,
                         testing::Values(FigureCase{"rubber_band_notxor", R2_NOTXORPEN, Rubber},
                                         FigureCase{"rubber_band_not", R2_NOT, Rubber},
                                         FigureCase{"handles_not", R2_NOT, Handles},
                                         FigureCase{"wide_polyline_notxor", R2_NOTXORPEN, WidePolyline},
                                         FigureCase{"shapes_xor", R2_XORPEN, FramedRectangleAndEllipse},
                                         FigureCase{"shapes_not", R2_NOT, FramedRectangleAndEllipse}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(RasterOp, ViewportOriginMovesTheFigureByWholePixels)
{
    // A scroll view draws the rubber band in drawing coordinates on its
    // paint context (origin at minus the scroll position) and in window
    // coordinates on a client context; both must hit the same pixels.
    const QImage background = gditest::BusyImage(120, 80);
    QImage image = background;
    {
        CPainterDC client(image);
        client.SetROP2(R2_NOTXORPEN);
        client.MoveTo(10 - 37, 60 - 21);
        client.LineTo(100 - 37, 5 - 21);
    }
    {
        CPainterDC paint(image);
        paint.SetViewportOrg(-37, -21);
        paint.SetROP2(R2_NOTXORPEN);
        paint.MoveTo(10, 60);
        paint.LineTo(100, 5);
    }
    EXPECT_EQ(gditest::FirstDifference(image, background), "");
}

TEST(RasterOp, NotXorWithBlackInvertsAndKeepsPixelsOpaque)
{
    QImage image(4, 1, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    {
        CPainterDC dc(image);
        dc.SetROP2(R2_NOTXORPEN);
        dc.SelectStockObject(BLACK_PEN);
        dc.MoveTo(0, 0);
        dc.LineTo(4, 0);
    }
    EXPECT_EQ(image.pixel(0, 0), 0xFFF537E1U);
    EXPECT_EQ(image.pixel(3, 0), 0xFFF537E1U);
}

TEST(RasterOp, LineLeavesOutItsLastPixel)
{
    QImage image(6, 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CPainterDC dc(image);
        dc.SetROP2(R2_NOT);
        dc.MoveTo(1, 0);
        dc.LineTo(4, 0);
    }
    EXPECT_EQ(image.pixel(0, 0), 0xFFFFFFFFU);
    EXPECT_EQ(image.pixel(1, 0), 0xFF000000U);
    EXPECT_EQ(image.pixel(3, 0), 0xFF000000U);
    EXPECT_EQ(image.pixel(4, 0), 0xFFFFFFFFU);
}

}  // namespace

namespace {

TEST(RasterOp, FiguresFarOffTheImageAreCutAndStillTakeThemselvesBack)
{
    // Coordinates as a hostile drawing file may give them.
    const QImage background = gditest::BusyImage(60, 40);
    QImage image = background;
    {
        CPainterDC dc(image);
        dc.SetViewportOrg(-7, -3);
        for (int pass = 0; pass < 2; ++pass) {
            dc.SetROP2(R2_NOTXORPEN);
            dc.MoveTo(10, 10);
            dc.LineTo(2147483647, -2147483647 - 1);
            dc.MoveTo(-2000000000, 20);
            dc.LineTo(2000000000, 20);
        }
        dc.SetROP2(R2_COPYPEN);
        dc.SelectObject(CPen(PS_SOLID, 2, 0));
        const POINT far[] = {{2147483647, 5}, {5, 5}, {-2147483647, 2147483647}};
        dc.Polyline(far, 3);
        dc.SelectStockObject(NULL_PEN);
        dc.Ellipse(2147483640, 2147483640, 2147483647, 2147483647);
        dc.TextOut(2147483647, -2147483647, "12");
    }
    // Only the copy-mode figures changed pixels; the inverted lines are gone.
    for (int x = 0; x < 60; ++x) {
        EXPECT_EQ(image.pixel(x, 17), background.pixel(x, 17)) << x;
    }
    EXPECT_NE(image.pixel(20, 2), background.pixel(20, 2));
}

}  // namespace
