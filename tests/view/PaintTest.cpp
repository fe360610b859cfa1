// Painting read back from the window's pixels: the fill that hides the
// picture (one row taller than the drawing), the picture in the create
// modes, dots, labels, lines, the highlight, the rubber band, and the
// background beside a small drawing.
#include "tests/view/ViewFixture.h"

#include "resources/art/Art.h"

using namespace tansy;
using viewtest::CViewFixture;
using viewtest::kGrey;
using viewtest::kRed;
using viewtest::kWhite;

namespace {

QRgb TilePixel(int x, int y)
{
    return pwart::PatternTile()->Pixel(x & 7, y & 7);
}

CDot& AddDot(CdotsDoc& doc, int number, POINT pos, COLORREF color, int radius = 6)
{
    auto dot = std::make_unique<CDot>();
    dot->Init(static_cast<std::uint16_t>(number), static_cast<std::uint16_t>(radius), color, pos);
    doc.m_dots.push_back(std::move(dot));
    return *doc.m_dots.back();
}

int CountColour(const QImage& image, QRect area, QRgb color)
{
    int count = 0;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += image.pixel(x, y) == color ? 1 : 0;
        }
    }
    return count;
}

// Pixels where blue clearly outweighs red: antialiased blue text on white or red.
int CountBluish(const QImage& image, QRect area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qBlue(p) > qRed(p) + 60 && qBlue(p) > qGreen(p) + 60 ? 1 : 0;
        }
    }
    return count;
}

constexpr COLORREF kBlueDot = RGB(0, 0, 255);
constexpr QRgb kBluePixel = 0xFF0000FFU;
constexpr COLORREF kGreenDot = RGB(0, 128, 0);
constexpr QRgb kGreenPixel = 0xFF008000U;

struct CPaintFixture : CViewFixture {
    CPaintFixture()
    {
        SetPicture(200, 100);  // a red picture
        SetClientSize(300, 200);
        AddDot(m_doc, 1, POINT{40, 50}, kBlueDot);
        AddDot(m_doc, 2, POINT{160, 50}, kGreenDot);
        Repaint();
    }
    void Repaint()
    {
        View().Invalidate(true);
        Settle();
    }
};

TEST_F(CPaintFixture, PlayShowsTheFillDotsAndLabelsButNoPictureAndNoLines)
{
    EXPECT_EQ(CountColour(Pixels(), QRect(0, 0, 200, 100), kRed), 0);
    EXPECT_EQ(Pixels().pixel(100, 20), kWhite);
    EXPECT_EQ(Pixels().pixel(40, 50), kBluePixel);
    EXPECT_EQ(Pixels().pixel(160, 50), kGreenPixel);
    EXPECT_EQ(Pixels().pixel(100, 50), kWhite);  // no line between them
    // Label "1" top right of the first dot (box from (46, 26), 16 high),
    // antialiased in the dot's colour on its white box.
    EXPECT_GT(CountBluish(Pixels(), QRect(46, 26, 16, 16)), 10);
}

TEST_F(CPaintFixture, TheFillIsOneRowTallerAndThePatternLiesBesideIt)
{
    // Rows 0..99 are the drawing; row 100 is still the fill colour.
    EXPECT_EQ(Pixels().pixel(5, 100), kWhite);
    EXPECT_EQ(Pixels().pixel(5, 101), TilePixel(5, 101));
    EXPECT_EQ(Pixels().pixel(200, 5), TilePixel(200, 5));
    EXPECT_EQ(Pixels().pixel(299, 199), TilePixel(299, 199));

    View().m_patternBack = false;
    Repaint();
    EXPECT_EQ(Pixels().pixel(200, 5), kGrey);
    EXPECT_EQ(Pixels().pixel(5, 150), kGrey);
    EXPECT_EQ(Pixels().pixel(5, 100), kWhite);
}

TEST_F(CPaintFixture, CreateModesShowThePictureWithTransparentLabels)
{
    m_doc.m_mode = kModeDotLayout;
    Repaint();
    EXPECT_EQ(Pixels().pixel(100, 20), kRed);
    EXPECT_EQ(Pixels().pixel(100, 50), kRed);  // Dot Layout: no lines
    EXPECT_EQ(Pixels().pixel(40, 50), kBluePixel);
    // No white boxes behind the labels on the picture.
    EXPECT_EQ(CountColour(Pixels(), QRect(0, 0, 200, 100), kWhite), 0);
    // The picture stops at the drawing; no extra row.
    EXPECT_EQ(Pixels().pixel(5, 100), TilePixel(5, 100));

    m_doc.m_mode = kModeConnectingLines;
    Repaint();
    // Every dot is joined to the next in Connecting Lines mode, the line in
    // the start dot's colour.
    EXPECT_EQ(Pixels().pixel(100, 50), kBluePixel);
}

TEST_F(CPaintFixture, ALinkDrawsTheLineAndTheHighlightDoublesTheNextDot)
{
    m_doc.GetDot(0)->m_link = 1;
    View().m_currentDot = 0;
    Repaint();
    EXPECT_EQ(Pixels().pixel(100, 50), kBluePixel);
    // The second dot, radius 6: 9 pixels from its centre is outside it...
    EXPECT_EQ(Pixels().pixel(160, 59), kWhite);
    // ...until it is highlighted as the next dot, with twice the radius.
    View().m_highlightNext = true;
    m_doc.GetDot(0)->m_link = -1;
    Repaint();
    EXPECT_EQ(Pixels().pixel(160, 59), kGreenPixel);
    EXPECT_EQ(Pixels().pixel(40, 59), kWhite);
}

TEST_F(CPaintFixture, LabelTypeTwoDrawsCirclesWithoutLabels)
{
    View().m_labelType = kLabelNone;
    Repaint();
    EXPECT_EQ(CountBluish(Pixels(), QRect(46, 26, 16, 16)), 0);
    EXPECT_EQ(Pixels().pixel(40, 50), kBluePixel);
}

TEST_F(CPaintFixture, TheRubberBandIsRedrawnByAPaintAndTakenAwayByDrawingItAgain)
{
    View().m_currentDot = 0;
    View().m_rubberEnd = POINT{120, 90};
    Repaint();
    // Inverted white along the band from the first dot.
    EXPECT_EQ(Pixels().pixel(80, 70), 0xFF000000U);
    {
        auto dc = View().GetClientDC();
        dc->SelectStockObject(BLACK_PEN);
        dc->SetROP2(R2_NOTXORPEN);
        dc->MoveTo(40, 50);
        dc->LineTo(120, 90);
    }
    EXPECT_EQ(Pixels().pixel(80, 70), kWhite);
    EXPECT_EQ(CountColour(Pixels(), QRect(45, 56, 70, 30), 0xFF000000U), 0);

    // The create modes draw no rubber band.
    m_doc.m_mode = kModeConnectingLines;
    m_doc.GetDot(1)->m_number = 1;  // no line from dot 0 either
    Repaint();
    EXPECT_EQ(Pixels().pixel(80, 70), kRed);
}

TEST_F(CPaintFixture, ThePatternStaysPutWhenTheDrawingScrolls)
{
    // A drawing narrower than the window and taller: it scrolls vertically.
    SetPicture(400, 2000);
    ASSERT_TRUE(View().SetZoom(ID_VIEW_ZOOMOUT));
    ASSERT_TRUE(View().SetZoom(ID_VIEW_ZOOMOUT));
    ASSERT_EQ(View().m_zoom, 25);
    SetClientSize(300, 200);
    ASSERT_EQ(View().GetTotalSize(), (SIZE{100, 500}));
    Settle();
    for (int scroll : {0, 13, 101}) {
        View().ScrollToPosition(POINT{0, scroll});
        Settle();
        ASSERT_EQ(View().GetScrollPosition().y, scroll);
        for (const QPoint p : {QPoint(100, 0), QPoint(157, 3), QPoint(299, 199), QPoint(250, 77)}) {
            EXPECT_EQ(Pixels().pixel(p), TilePixel(p.x(), p.y()))
                << "scroll " << scroll << " at " << p.x() << "," << p.y();
        }
        // The drawing itself moves: the fill starts at the top of the window.
        EXPECT_EQ(Pixels().pixel(50, 0), kWhite);
    }
}

TEST_F(CPaintFixture, PaintingCopiesThePictureAtTheZoom)
{
    m_doc.m_mode = kModeDotLayout;
    ASSERT_TRUE(View().SetZoom(ID_VIEW_ZOOMIN));
    Settle();
    EXPECT_EQ(Pixels().pixel(250, 150), kRed);  // the picture is 400 x 200 at 200 %
    // The dots follow the zoom: (40, 50) is drawn at (80, 100).
    EXPECT_EQ(Pixels().pixel(80, 100), kBluePixel);
}

}  // namespace

namespace {

TEST_F(CPaintFixture, APrinterGetsNoRubberBand)
{
    QImage page(200, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    CPaintState state;
    state.currentDot = 0;
    state.rubberEnd = POINT{120, 90};
    state.extent = SIZE{200, 100};
    {
        CPainterDC printer(page);
        printer.SetPrinting(true);
        PaintDrawing(printer, m_doc, state);
    }
    EXPECT_EQ(page.pixel(80, 70), kWhite);
    {
        CPainterDC screen(page);
        PaintDrawing(screen, m_doc, state);
    }
    EXPECT_EQ(page.pixel(80, 70), 0xFF000000U);
}

}  // namespace
