// Shapes, fills, pattern brushes and blits of the device context.
#include "platform/gdi/PainterDC.h"
#include "platform/gdi/GdiConvert.h"
#include "platform/gdi/MemoryDC.h"
#include "tests/gdi/GdiTestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace tansy;

namespace {

using gditest::kWhite;
using gditest::White;

// A tile whose pixels all differ, so that any misplacement shows.
std::shared_ptr<CBitmap> NumberedTile()
{
    auto tile = std::make_shared<CBitmap>(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The tile index y * 8 + x, from 0 to 63, goes into the green channel: pixel (3, 2) is
            // number 19 and becomes 0xFF001300.
            tile->SetPixel(x, y, 0xFF000000U | static_cast<std::uint32_t>(y * 8 + x) << 8);
        }
    }
    return tile;
}

// The colour expected where NumberedTile() repeats without end. The mask with 7 also wraps
// negative coordinates the right way: -3 becomes 5, where the % operator would give -3.
QRgb TilePixel(int x, int y)
{
    return 0xFF000000U | static_cast<QRgb>((y & 7) * 8 + (x & 7)) << 8;
}

TEST(PainterDC, EllipseWithNullPenCoversExactlyItsBox)
{
    QImage image = White(40, 40);
    {
        // The context lives only in this inner block, so its painting has ended before the pixels
        // are read. The other drawing tests use the same pattern.
        CPainterDC dc(image);
        dc.SelectStockObject(NULL_PEN);
        dc.SelectObject(CBrush::Solid(RGB(255, 0, 0)));
        // The box is 20 by 20 pixels, so the ellipse is a circle around (20, 22).
        dc.Ellipse(10, 12, 30, 32);
    }
    EXPECT_EQ(image.pixel(20, 22), 0xFFFF0000U);
    // Pixels just outside [10, 30) x [12, 32) on the axes are untouched;
    // those just inside are at least partly covered.
    EXPECT_EQ(image.pixel(9, 22), kWhite);
    EXPECT_EQ(image.pixel(30, 22), kWhite);
    EXPECT_EQ(image.pixel(20, 11), kWhite);
    EXPECT_EQ(image.pixel(20, 32), kWhite);
    EXPECT_NE(image.pixel(10, 22), kWhite);
    EXPECT_NE(image.pixel(29, 22), kWhite);
    // A corner of the box lies outside the circle.
    EXPECT_EQ(image.pixel(10, 12), kWhite);
}

TEST(PainterDC, RectangleWithNullPenFillsLeftTopInclusiveRightBottomExclusive)
{
    QImage image = White(10, 10);
    {
        CPainterDC dc(image);
        dc.SelectStockObject(NULL_PEN);
        dc.SelectStockObject(BLACK_BRUSH);
        dc.Rectangle(2, 3, 5, 7);
    }
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // Columns 2 to 4 and rows 3 to 6 are filled; column 5 and row 7 are already outside.
            const bool inside = x >= 2 && x < 5 && y >= 3 && y < 7;
            EXPECT_EQ(image.pixel(x, y), inside ? 0xFF000000U : kWhite) << x << "," << y;
        }
    }
}

TEST(PainterDC, RectangleFrameUsesThePenAndTheInsideTheBrush)
{
    QImage image = White(10, 10);
    {
        CPainterDC dc(image);
        dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 255)));
        dc.SelectObject(CBrush::Solid(RGB(0, 255, 0)));
        // Right and bottom are exclusive for the frame too: it covers 1 to 5 in both directions,
        // so the pen shows in column 5 and row 5, and column 6 stays white.
        dc.Rectangle(1, 1, 6, 6);
    }
    EXPECT_EQ(image.pixel(1, 1), 0xFF0000FFU);
    EXPECT_EQ(image.pixel(5, 3), 0xFF0000FFU);
    EXPECT_EQ(image.pixel(3, 5), 0xFF0000FFU);
    EXPECT_EQ(image.pixel(3, 3), 0xFF00FF00U);
    EXPECT_EQ(image.pixel(6, 3), kWhite);
}

TEST(PainterDC, PatternTilesAlignWithTheBrushOriginInDevicePixels)
{
    const auto tile = NumberedTile();
    // With the origin at (3, 5) the tile's first pixel falls on device pixel (3, 5), and device
    // pixel (0, 0) shows tile pixel (5, 3), number 29.
    for (const POINT origin : {POINT{0, 0}, POINT{3, 5}}) {
        QImage image = White(30, 20);
        {
            CPainterDC dc(image);
            // Logical units moved as a scrolled view moves them: the
            // tiles must not move with them.
            dc.SetViewportOrg(-13, -6);
            dc.SetBrushOrg(origin.x, origin.y);
            // The offset of 13 and 6 cancels the viewport origin, so the rectangle covers the
            // image exactly.
            dc.FillRect(RECT{13, 6, 13 + 30, 6 + 20}, CBrush::Pattern(tile));
        }
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 30; ++x) {
                // ASSERT stops at the first wrong pixel; a shifted pattern would otherwise report
                // up to 600 of them.
                ASSERT_EQ(image.pixel(x, y), TilePixel(x - origin.x, y - origin.y)) << x << "," << y;
            }
        }
    }
}

TEST(PainterDC, FillRectIsClippedToTheRegion)
{
    QImage image = White(20, 20);
    const QRegion clip(5, 5, 4, 3);
    {
        CPainterDC dc(image, &clip);
        dc.FillRect(RECT{0, 0, 20, 20}, CBrush::Solid(0));
    }
    // The region is 4 wide and 3 high, so exactly 12 pixels may change; column 9 is the first one
    // to its right.
    EXPECT_EQ(gditest::CountDifferent(image, White(20, 20)), 12);
    EXPECT_EQ(image.pixel(5, 5), 0xFF000000U);
    EXPECT_EQ(image.pixel(9, 5), kWhite);
}

TEST(PainterDC, RectVisibleAsksTheRegionNotItsBox)
{
    QImage image = White(100, 20);
    const QRegion clip = QRegion(0, 0, 10, 10) + QRegion(90, 0, 10, 10);
    CPainterDC dc(image, &clip);
    // The box spans both parts and the gap between them, but ends at row 10, where the region
    // ends, not at the image's height of 20.
    EXPECT_EQ(dc.GetClipBox(), (RECT{0, 0, 100, 10}));
    EXPECT_TRUE(dc.RectVisible(RECT{5, 5, 20, 20}));
    // This rectangle shares a single pixel with the region, (90, 9), and that is enough to be
    // visible.
    EXPECT_TRUE(dc.RectVisible(RECT{89, 9, 91, 11}));
    // Between the two parts: inside the box, outside the region.
    EXPECT_FALSE(dc.RectVisible(RECT{40, 0, 60, 10}));
    EXPECT_FALSE(dc.RectVisible(RECT{0, 10, 100, 20}));
    // A rectangle of zero width is not visible, even though it lies within the region.
    EXPECT_FALSE(dc.RectVisible(RECT{5, 5, 5, 8}));
}

TEST(PainterDC, MemoryContextDrawsIntoTheBitmapItself)
{
    CBitmap bitmap(6, 4, 0xFFFFFFFFU);
    {
        CMemoryDC memory;
        // SelectBitmap returns the bitmap selected before: none at first, and &bitmap when the
        // selection is cleared below. The bitmap belongs to the caller, and its pixels are read
        // after the context is gone.
        EXPECT_EQ(memory.SelectBitmap(&bitmap), nullptr);
        memory.FillRect(RECT{1, 1, 3, 2}, CBrush::Solid(RGB(255, 0, 0)));
        EXPECT_EQ(memory.GetSelectedBitmap(), &bitmap);
        EXPECT_EQ(memory.SelectBitmap(nullptr), &bitmap);
        // Without a bitmap nothing is drawn and nothing fails hard.
        EXPECT_FALSE(memory.FillRect(RECT{0, 0, 6, 4}, CBrush::Solid(0)));
    }
    EXPECT_EQ(bitmap.Pixel(1, 1), 0xFFFF0000U);
    EXPECT_EQ(bitmap.Pixel(2, 1), 0xFFFF0000U);
    EXPECT_EQ(bitmap.Pixel(3, 1), 0xFFFFFFFFU);
}

TEST(PainterDC, BitBltCopiesOrAndsAtTheViewportOriginWithinTheClip)
{
    CBitmap picture(4, 4, 0xFF00FF00U);
    // One red pixel in the source's top left corner shows whether the block lands in the right
    // place and the right way round.
    picture.SetPixel(0, 0, 0xFFFF0000U);
    CMemoryDC memory;
    memory.SelectBitmap(&picture);

    QImage image = White(10, 10);
    const QRegion clip(0, 0, 10, 5);
    {
        CPainterDC dc(image, &clip);
        // Logical (5, 3) becomes device (3, 2), so the block covers columns 3 to 6 and rows 2 to
        // 5. The clip then takes away row 5.
        dc.SetViewportOrg(-2, -1);
        ASSERT_TRUE(dc.BitBlt(5, 3, 4, 4, &memory, 0, 0, SRCCOPY));
    }
    EXPECT_EQ(image.pixel(3, 2), 0xFFFF0000U);  // source (0, 0) at logical (5, 3)
    EXPECT_EQ(image.pixel(6, 4), 0xFF00FF00U);
    EXPECT_EQ(image.pixel(6, 5), kWhite);  // below the clip
    EXPECT_EQ(image.pixel(7, 2), kWhite);  // right of the copied block

    QImage anded = White(4, 4);
    anded.setPixel(1, 1, 0xFF0000FFU);
    {
        CPainterDC dc(anded);
        ASSERT_TRUE(dc.BitBlt(0, 0, 4, 4, &memory, 0, 0, SRCAND));
    }
    // White AND the source gives the source, here its red corner.
    EXPECT_EQ(anded.pixel(0, 0), 0xFFFF0000U);
    EXPECT_EQ(anded.pixel(1, 1), 0xFF000000U);  // blue AND green
}

TEST(PainterDC, BitBltNeedsABitmapAndReadsOnlyItsPixels)
{
    CMemoryDC empty;
    QImage image = White(10, 10);
    CBitmap small(2, 2, 0xFF000000U);
    CMemoryDC memory;
    memory.SelectBitmap(&small);
    {
        CPainterDC dc(image);
        EXPECT_FALSE(dc.BitBlt(0, 0, 10, 10, &empty, 0, 0, SRCCOPY));
        // A block larger than the bitmap copies only what exists.
        EXPECT_TRUE(dc.BitBlt(0, 0, 10, 10, &memory, 0, 0, SRCCOPY));
    }
    // The 10 by 10 request is cut to the bitmap's 2 by 2 pixels, so 4 turn black and the rest stay
    // white.
    EXPECT_EQ(gditest::CountDifferent(image, White(10, 10)), 4);
}

// A device bitmap holding the pixels of an image.
CBitmap BitmapOf(const QImage& image)
{
    CBitmap bitmap(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        // Copied row by row, so the two sides may pad their rows differently. Four bytes a pixel
        // means the image must have a 32-bit format, as BusyImage() does.
        std::memcpy(bitmap.Scanline(y), image.constScanLine(y), static_cast<std::size_t>(image.width()) * 4);
    }
    return bitmap;
}

// A window-sized copy is done in bands of rows: every row lands in its
// place, within the clip, and nothing outside it changes.
TEST(PainterDC, ALargeCopyPutsEveryRowInPlaceWithinTheClip)
{
    const QImage busy = gditest::BusyImage(1300, 1000);
    CBitmap picture = BitmapOf(busy);
    CMemoryDC memory;
    memory.SelectBitmap(&picture);
    // Two parts with a gap from row 700 to 849, so the copy has to stop and resume. Both span the
    // full width, which is why testing column 0 is enough to classify a row below.
    const QRegion clip = QRegion(0, 0, 1310, 700) + QRegion(0, 850, 1310, 160);
    QImage image = White(1310, 1010);
    {
        CPainterDC dc(image, &clip);
        ASSERT_TRUE(dc.BitBlt(10, 10, 1300, 1000, &memory, 0, 0, SRCCOPY));
    }
    QImage expected = White(1310, 1010);
    for (int y = 10; y < 1010; ++y) {
        if (!clip.contains(QPoint(0, y))) {
            continue;
        }
        // 40 bytes are the 10 pixels of the left margin at 4 bytes each; row y of the target comes
        // from row y - 10 of the source.
        std::memcpy(expected.scanLine(y) + 40, busy.constScanLine(y - 10), std::size_t{1300} * 4);
    }
    EXPECT_EQ(gditest::FirstDifference(image, expected), "");
}

// A bitmap copied onto itself, a row lower and a pixel to the right, as a
// scroll would: every pixel comes from where the source was before.
TEST(PainterDC, ACopyWithinOneBitmapReadsTheSourceAsItWas)
{
    const QImage busy = gditest::BusyImage(40, 30);
    CBitmap picture = BitmapOf(busy);
    CMemoryDC memory;
    memory.SelectBitmap(&picture);
    // Source and target overlap. A plain copy from the top left onwards would read pixels it had
    // already overwritten and smear the first row and column over the picture.
    ASSERT_TRUE(memory.BitBlt(1, 1, 39, 29, &memory, 0, 0, SRCCOPY));
    memory.SelectBitmap(nullptr);
    for (int y = 1; y < 30; ++y) {
        for (int x = 1; x < 40; ++x) {
            ASSERT_EQ(picture.Scanline(y)[x], busy.pixel(x - 1, y - 1)) << x << ", " << y;
        }
    }
    EXPECT_EQ(picture.Scanline(0)[5], busy.pixel(5, 0)) << "the first row is not a target";
}

TEST(PainterDC, StretchIntoAMemoryContextIsBlackOnWhite)
{
    CBitmap picture(4, 2, 0xFFFFFFFFU);
    picture.SetPixel(1, 0, 0xFF000000U);
    // Starts grey, so that a target pixel the stretch failed to write would match neither black
    // nor white.
    CBitmap zoomed(2, 1, 0xFF808080U);
    CMemoryDC source;
    CMemoryDC target;
    source.SelectBitmap(&picture);
    target.SelectBitmap(&zoomed);
    target.SetStretchBltMode(BLACKONWHITE);
    // Each target pixel stands for a 2 by 2 block of the source. BLACKONWHITE combines the block
    // with AND, so the one black pixel at (1, 0) turns the left result black, while the all-white
    // right block stays white.
    ASSERT_TRUE(target.StretchBlt(0, 0, 2, 1, &source, 0, 0, 4, 2, SRCCOPY));
    target.SelectBitmap(nullptr);
    EXPECT_EQ(zoomed.Pixel(0, 0), 0xFF000000U);
    EXPECT_EQ(zoomed.Pixel(1, 0), 0xFFFFFFFFU);
}

TEST(PainterDC, AnisotropicMappingScalesLogicalUnits)
{
    QImage image = White(20, 20);
    {
        CPainterDC dc(image);
        // The mode comes before the extents, because under Win32's rules a fixed mode such as
        // MM_TEXT ignores them.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(10, 10);
        dc.SetViewportExt(20, 20);
        // The scale is 20 / 10 = 2 device pixels a unit, so (3, 4) maps to (6, 8), and the 20
        // pixel image is 10 units wide.
        EXPECT_EQ(dc.LPtoDP(POINT{3, 4}), (POINT{6, 8}));
        EXPECT_EQ(dc.GetClipBox(), (RECT{0, 0, 10, 10}));
        // One logical unit square at (1, 1) fills the device pixels 2 and 3 in both directions.
        dc.FillRect(RECT{1, 1, 2, 2}, CBrush::Solid(0));
    }
    EXPECT_EQ(image.pixel(2, 2), 0xFF000000U);
    EXPECT_EQ(image.pixel(3, 3), 0xFF000000U);
    EXPECT_EQ(image.pixel(4, 4), kWhite);
    EXPECT_EQ(image.pixel(1, 1), kWhite);
}

TEST(PainterDC, ClipBoxIsInLogicalUnits)
{
    QImage image = White(50, 40);
    const QRegion clip(10, 5, 20, 10);
    CPainterDC dc(image, &clip);
    dc.SetViewportOrg(-100, -200);
    // Going back from device to logical units subtracts the origin: columns 10 to 30 become 110 to
    // 130, and rows 5 to 15 become 205 to 215.
    EXPECT_EQ(dc.GetClipBox(), (RECT{110, 205, 130, 215}));
}

}  // namespace

namespace {

// Draws a bent polyline, a slanted line and a small filled ellipse, figures whose edges have
// blended pixels. The lines come first because the null pen selected for the ellipse would make
// them invisible.
void SmoothFigures(CDC& dc)
{
    dc.SelectObject(CPen(PS_SOLID, 2, RGB(0, 0, 200)));
    const POINT curve[] = {{5, 60}, {20, 20}, {40, 10}, {60, 25}, {70, 70}, {110, 40}};
    dc.Polyline(curve, 6);
    dc.MoveTo(10, 10);
    dc.LineTo(100, 75);
    dc.SelectStockObject(NULL_PEN);
    dc.SelectObject(CBrush::Solid(RGB(200, 0, 0)));
    dc.Ellipse(50, 30, 63, 43);
}

TEST(PainterDC, AntialiasedFiguresDoNotDependOnTheClip)
{
    // A partial repaint must give the same pixels as a full one inside the
    // repainted region, or seams would show where repaints meet.
    const QImage background = gditest::BusyImage(120, 80);
    QImage whole = background;
    {
        CPainterDC dc(whole);
        SmoothFigures(dc);
    }
    // Guards against an empty success: had the figures drawn nothing, the full and the partial
    // picture would agree trivially.
    ASSERT_GT(gditest::CountDifferent(whole, background), 200);
    // The elliptical part gives the clip a stepped edge, so the figures are also cut at places
    // that are not straight sides of a rectangle.
    const QRegion region = QRegion(7, 3, 41, 50) + QRegion(55, 20, 40, 44, QRegion::Ellipse);
    QImage part = background;
    {
        CPainterDC dc(part, &region);
        SmoothFigures(dc);
    }
    // Inside the region the partial picture must equal the full one, and outside it the untouched
    // background.
    EXPECT_EQ(gditest::RegionDifference(part, whole, background, region), "");
}

TEST(PainterDC, WideLinesAreAntialiasedWithRoundEnds)
{
    QImage image = White(40, 20);
    {
        CPainterDC dc(image);
        dc.SelectObject(CPen(PS_SOLID, 4, RGB(0, 0, 0)));
        dc.MoveTo(10, 10);
        dc.LineTo(30, 13);
    }
    // Halfway along, the line's centre is at height 11.5, so with a width of 4 row 11 is fully
    // covered, while row 5 is well clear of it.
    EXPECT_EQ(image.pixel(20, 11), 0xFF000000U);
    EXPECT_EQ(image.pixel(20, 5), kWhite);
    // The round end reaches past the end point, and the slanted edge has
    // pixels between black and white.
    EXPECT_NE(image.pixel(31, 13), kWhite);
    // The round end has a radius of 2 around (30, 13), so it cannot reach column 34.
    EXPECT_EQ(image.pixel(34, 13), kWhite);
    int between = 0;
    for (int x = 10; x < 30; ++x) {
        for (int y = 5; y < 18; ++y) {
            const int g = qGray(image.pixel(x, y));
            // Counts greys clearly apart from both black and white; a line drawn without
            // antialiasing would give none.
            between += g > 20 && g < 235 ? 1 : 0;
        }
    }
    EXPECT_GT(between, 10);
}

TEST(PainterDC, ContextWithoutADeviceMeasuresButDrawsNothing)
{
    // A null image has no pixels to paint on. Measuring text must still work, with the font's cell
    // height of 16 as the result, while each drawing call returns false.
    QImage none;
    CPainterDC dc(none);
    CFont font;
    font.m_logFont.lfFaceName = "Arial";
    font.m_logFont.lfHeight = 16;
    dc.SelectObject(font);
    EXPECT_EQ(dc.GetTextExtent("12").cy, 16);
    EXPECT_FALSE(dc.TextOut(0, 0, "12"));
    EXPECT_FALSE(dc.Ellipse(0, 0, 4, 4));
    EXPECT_FALSE(dc.LineTo(5, 5));
}

}  // namespace
