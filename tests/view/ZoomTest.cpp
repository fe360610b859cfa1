// The zoom: its commands and their limits, Fit in Window with and without
// perfect fit, snapping to the steps, the zoomed picture and the extent.
#include "tests/view/ViewFixture.h"

#include "platform/core/CmdTarget.h"
#include "platform/core/MulDiv.h"

using namespace tansy;
using viewtest::CViewFixture;

namespace {

bool Enabled(CdotsView& view, unsigned id)
{
    CCmdUI ui(id);
    EXPECT_TRUE(view.OnUpdateCommand(ui));
    return ui.m_enabled;
}

SIZE ZoomedSize(const CdotsDoc& doc)
{
    return doc.m_pZoomedPicture ? SIZE{doc.m_pZoomedPicture->Width(), doc.m_pZoomedPicture->Height()} : SIZE{};
}

TEST_F(CViewFixture, ZoomStepsStopAt400And25)
{
    SetPicture(40, 30);
    EXPECT_TRUE(Enabled(View(), ID_VIEW_ZOOMIN));
    EXPECT_TRUE(View().SetZoom(ID_VIEW_ZOOMIN));
    EXPECT_TRUE(View().SetZoom(ID_VIEW_ZOOMIN));
    EXPECT_EQ(View().m_zoom, 400);
    EXPECT_EQ(ZoomedSize(m_doc), (SIZE{160, 120}));
    EXPECT_EQ(View().GetTotalSize(), (SIZE{160, 120}));
    EXPECT_FALSE(Enabled(View(), ID_VIEW_ZOOMIN));
    EXPECT_TRUE(Enabled(View(), ID_VIEW_ZOOMOUT));

    for (int expected : {200, 100, 50, 25}) {
        EXPECT_TRUE(View().SetZoom(ID_VIEW_ZOOMOUT));
        EXPECT_EQ(View().m_zoom, expected);
    }
    EXPECT_EQ(ZoomedSize(m_doc), (SIZE{10, 8}));  // MulDiv(30, 25, 100) rounds 7.5 up
    EXPECT_FALSE(Enabled(View(), ID_VIEW_ZOOMOUT));
    EXPECT_TRUE(Enabled(View(), ID_VIEW_ACTUALSIZE));
    EXPECT_TRUE(Enabled(View(), ID_VIEW_FITINWINDOW));
}

TEST_F(CViewFixture, ACommandThatKeepsTheZoomDoesNothingAtAll)
{
    SetPicture(64, 48);
    SetClientSize(100, 70);
    ASSERT_EQ(View().m_zoom, 100);
    ASSERT_TRUE(NothingInvalid());
    const CBitmap* zoomed = m_doc.m_pZoomedPicture.get();
    // Actual Size at 100, and a Fit that lands on 100 (48 < 70 but 48 is
    // not below 35): no render, no repaint.
    EXPECT_FALSE(View().SetZoom(ID_VIEW_ACTUALSIZE));
    EXPECT_FALSE(View().SetZoom(ID_VIEW_FITINWINDOW));
    EXPECT_TRUE(NothingInvalid());
    EXPECT_EQ(m_doc.m_pZoomedPicture.get(), zoomed);
}

struct FitCase {
    const char* name;
    bool perfectFit;
    int clientWidth;
    int clientHeight;
    int zoom;
    SIZE zoomed;
    bool changes = true;
};

class FitInWindow : public CViewFixture, public testing::WithParamInterface<FitCase> {};

TEST_P(FitInWindow, FitsA640By480Picture)
{
    const FitCase& c = GetParam();
    SetPicture(640, 480);
    SetClientSize(c.clientWidth, c.clientHeight);
    ASSERT_EQ(View().GetClientRect(), (RECT{0, 0, c.clientWidth, c.clientHeight}));
    View().m_perfectFit = c.perfectFit;
    EXPECT_EQ(View().SetZoom(ID_VIEW_FITINWINDOW), c.changes);
    EXPECT_EQ(View().m_zoom, c.zoom);
    EXPECT_EQ(ZoomedSize(m_doc), c.zoomed);
    EXPECT_EQ(View().GetTotalSize(), c.zoomed);
    EXPECT_EQ(NothingInvalid(), !c.changes);
}

INSTANTIATE_TEST_SUITE_P(Cases, FitInWindow,
                         testing::Values(
                             // min(300 * 100 / 480, 500 * 100 / 640) = min(62, 78).
                             FitCase{"perfect_fit_500x300", true, 500, 300, 62, {397, 298}},
                             // 480 > 300 halves to 50 (320 x 240); 240 is not below 150.
                             FitCase{"steps_500x300", false, 500, 300, 50, {320, 240}},
                             // 480 < 550 and 640 < 700 double to 200; 960 is not below 550.
                             FitCase{"steps_1400x1100", false, 1400, 1100, 200, {1280, 960}},
                             // Perfect fit only ever shrinks.
                             FitCase{"perfect_fit_never_enlarges", true, 1400, 1100, 100, {640, 480}, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CViewFixture, PerfectFitGivesAnyPercentageAndTheStepsSnapLater)
{
    SetPicture(640, 480);
    SetClientSize(500, 300);
    View().m_perfectFit = true;
    ASSERT_TRUE(View().SetZoom(ID_VIEW_FITINWINDOW));
    ASSERT_EQ(View().m_zoom, 62);
    // With perfect fit on, Zoom In doubles whatever the zoom is.
    ASSERT_TRUE(View().SetZoom(ID_VIEW_ZOOMIN));
    EXPECT_EQ(View().m_zoom, 124);
    ASSERT_TRUE(View().SetZoom(ID_VIEW_ZOOMOUT));
    ASSERT_EQ(View().m_zoom, 62);
    // Switched off while off the steps, the next command snaps: 62 * 2 = 124 -> 100.
    View().m_perfectFit = false;
    ASSERT_TRUE(View().SetZoom(ID_VIEW_ZOOMIN));
    EXPECT_EQ(View().m_zoom, 100);
}

TEST_F(CViewFixture, ZoomOutHalvesByTruncatingBelowTheSteps)
{
    SetPicture(640, 480);
    SetClientSize(240, 179);
    View().m_perfectFit = true;
    // min(179 * 100 / 480, 240 * 100 / 640) = min(37, 37).
    ASSERT_TRUE(View().SetZoom(ID_VIEW_FITINWINDOW));
    ASSERT_EQ(View().m_zoom, 37);
    ASSERT_TRUE(View().SetZoom(ID_VIEW_ZOOMOUT));
    EXPECT_EQ(View().m_zoom, 18);
    EXPECT_FALSE(Enabled(View(), ID_VIEW_ZOOMOUT));
}

TEST_F(CViewFixture, PerfectFitNeverGoesBelowOnePercent)
{
    SetPicture(4000, 3000);
    SetClientSize(20, 20);
    View().m_perfectFit = true;
    ASSERT_TRUE(View().SetZoom(ID_VIEW_FITINWINDOW));
    EXPECT_EQ(View().m_zoom, 1);
    EXPECT_EQ(ZoomedSize(m_doc), (SIZE{40, 30}));
}

TEST_F(CViewFixture, ANewPictureIsFittedAtOnceAndRenderedAtItsFirstPaint)
{
    SetClientSize(500, 300);
    View().m_perfectFit = true;
    m_doc.m_pPicture = std::make_unique<CBitmap>(640, 480, viewtest::kRed);
    m_doc.AddDot(POINT{320, 240}, 100);
    m_doc.AddDot(POINT{100, 100}, 100);
    m_doc.UpdateAllViews(kHintNewPicture);
    // Before any paint: the fitted zoom, its scroll sizes and its hit tests,
    // and no picture at another zoom that a paint could show.
    const int zoom = View().m_zoom;
    EXPECT_LT(zoom, 63);  // 300 / 480, less the scroll bars the picture at 100 % brought
    const SIZE fitted{MulDiv(640, zoom, 100), MulDiv(480, zoom, 100)};
    EXPECT_EQ(View().GetTotalSize(), fitted);
    EXPECT_TRUE(View().ZoomedPicturePending());
    EXPECT_EQ(m_doc.m_pZoomedPicture, nullptr);
    const POINT dot = View().PictureToDrawing(POINT{320, 240});
    View().OnLButtonDown(0, dot);
    View().OnLButtonUp(0, dot);
    EXPECT_EQ(View().m_currentDot, 0);

    m_doc.m_mode = kModeDotLayout;
    View().Invalidate(true);
    Settle();
    EXPECT_FALSE(View().ZoomedPicturePending());
    EXPECT_EQ(ZoomedSize(m_doc), fitted);
    EXPECT_EQ(Pixels().pixel(fitted.cx - 3, 20), viewtest::kRed);
    EXPECT_NE(Pixels().pixel(fitted.cx + 3, 20), viewtest::kRed);  // beside the fitted picture
}

TEST_F(CViewFixture, APictureGoneBeforeItsFirstPaintLeavesThePlainExtent)
{
    SetClientSize(500, 300);
    View().m_perfectFit = true;
    m_doc.m_pPicture = std::make_unique<CBitmap>(640, 480, viewtest::kRed);
    m_doc.UpdateAllViews(kHintNewPicture);
    ASSERT_TRUE(View().ZoomedPicturePending());
    m_doc.DeleteContents();
    m_doc.UpdateAllViews(kHintDotsChanged);
    EXPECT_EQ(View().GetTotalSize(), (SIZE{100, 100}));
    Settle();
    EXPECT_EQ(m_doc.m_pZoomedPicture, nullptr);
}

TEST_F(CViewFixture, AWindowWithoutASizeKeepsTheZoom)
{
    SetPicture(640, 480);
    View().GetOuterWidget()->resize(0, 0);
    Settle();
    View().m_perfectFit = true;
    EXPECT_FALSE(View().SetZoom(ID_VIEW_FITINWINDOW));
    EXPECT_EQ(View().m_zoom, 100);
}

TEST_F(CViewFixture, WithoutAPictureZoomChangesOnlyTheZoom)
{
    // A new, empty document: nothing to render or fit.
    m_doc.UpdateAllViews(kHintNewPicture);
    Settle();
    EXPECT_FALSE(View().SetZoom(ID_VIEW_ZOOMIN));
    EXPECT_EQ(View().m_zoom, 200);
    EXPECT_EQ(View().GetTotalSize(), (SIZE{100, 100}));
    EXPECT_FALSE(m_doc.m_pZoomedPicture);
    View().m_perfectFit = true;
    EXPECT_FALSE(View().SetZoom(ID_VIEW_FITINWINDOW));
    EXPECT_EQ(View().m_zoom, 200);
    EXPECT_FALSE(View().SetZoom(-1));
    Settle();  // painting an empty document must work too
}

TEST_F(CViewFixture, ANewPictureIsShownAt100OrFitted)
{
    SetPicture(640, 480);
    SetClientSize(500, 300);
    EXPECT_EQ(View().m_zoom, 100);
    ASSERT_TRUE(View().SetZoom(ID_VIEW_ZOOMOUT));

    View().m_perfectFit = true;
    SetPicture(640, 480);
    EXPECT_EQ(View().m_zoom, 62);
    EXPECT_EQ(View().GetTotalSize(), (SIZE{397, 298}));
}

TEST_F(CViewFixture, UpdateHintsResetTheCurrentDotOnlyForAModeChange)
{
    SetPicture(64, 48);
    View().m_currentDot = 3;
    m_doc.UpdateAllViews(kHintDotsChanged);
    EXPECT_EQ(View().m_currentDot, 3);
    EXPECT_FALSE(NothingInvalid());
    m_doc.UpdateAllViews(kHintModeChanged);
    EXPECT_EQ(View().m_currentDot, CdotsView::kNoDot);

    View().m_showCompleted = true;
    View().m_rubberEnd = POINT{5, 5};
    View().m_currentDot = 2;
    View().OnInitialUpdate();
    EXPECT_FALSE(View().m_showCompleted);
    EXPECT_EQ(View().m_currentDot, CdotsView::kNoDot);
    EXPECT_EQ(View().m_rubberEnd, (POINT{-1, -1}));
}

// At 100 % the zoomed picture is the picture itself, shared rather than
// copied; painting it must not take the pixels apart, and a change to
// either bitmap must leave the other as it was.
TEST_F(CViewFixture, AtActualSizeTheZoomedPictureSharesThePicturesPixels)
{
    SetPicture(64, 48, 0xFF2040A0U);
    ASSERT_TRUE(m_doc.m_pZoomedPicture->SharesPixelsWith(*m_doc.m_pPicture));
    m_doc.m_mode = kModeDotLayout;
    View().Invalidate(true);
    Settle();
    EXPECT_EQ(Pixels().pixel(10, 10), 0xFF2040A0U);
    EXPECT_TRUE(m_doc.m_pZoomedPicture->SharesPixelsWith(*m_doc.m_pPicture));

    m_doc.m_pPicture->SetPixel(10, 10, 0xFF000000U);
    EXPECT_FALSE(m_doc.m_pZoomedPicture->SharesPixelsWith(*m_doc.m_pPicture));
    EXPECT_EQ(m_doc.m_pZoomedPicture->Pixel(10, 10), 0xFF2040A0U);

    // Away from 100 % and back, the picture as it now is comes back shared.
    ASSERT_TRUE(View().SetZoom(ID_VIEW_ZOOMIN));
    EXPECT_FALSE(m_doc.m_pZoomedPicture->SharesPixelsWith(*m_doc.m_pPicture));
    ASSERT_TRUE(View().SetZoom(ID_VIEW_ACTUALSIZE));
    EXPECT_TRUE(m_doc.m_pZoomedPicture->SharesPixelsWith(*m_doc.m_pPicture));
    EXPECT_EQ(m_doc.m_pZoomedPicture->Pixel(10, 10), 0xFF000000U);
    m_doc.m_pZoomedPicture->Scanline(3)[7] = 0xFFFFFFFFU;
    EXPECT_EQ(m_doc.m_pPicture->Pixel(7, 3), 0xFF2040A0U);
}

TEST_F(CViewFixture, ARenderTooLargeFailsSafelyAndKeepsTheExtent)
{
    SetPicture(2100, 2000);
    // 400 % would be 8400 x 8000 pixels, more than a zoomed picture may hold.
    ASSERT_TRUE(View().SetZoom(ID_VIEW_ZOOMIN));
    EXPECT_FALSE(View().SetZoom(ID_VIEW_ZOOMIN));
    EXPECT_EQ(View().m_zoom, 400);
    EXPECT_EQ(ZoomedSize(m_doc), (SIZE{0, 0}));
    EXPECT_EQ(View().GetTotalSize(), (SIZE{8400, 8000}));
    // Painted as the plain fill, even where the picture would show.
    m_doc.m_mode = kModeDotLayout;
    View().Invalidate(true);
    Settle();
    EXPECT_EQ(Pixels().pixel(10, 10), viewtest::kWhite);
}

TEST_F(CViewFixture, CoordinatesConvertWithTheZoomAndTheScrollPosition)
{
    SetPicture(640, 480);
    SetClientSize(200, 150);
    ASSERT_TRUE(View().SetZoom(ID_VIEW_ZOOMIN));
    View().ScrollToPosition(POINT{30, 40});
    EXPECT_EQ(View().WindowToDrawing(POINT{5, 6}), (POINT{35, 46}));
    EXPECT_EQ(View().DrawingToPicture(POINT{35, 46}), (POINT{18, 23}));  // halves round away from zero
    EXPECT_EQ(View().PictureToDrawing(POINT{18, 23}), (POINT{36, 46}));
    EXPECT_EQ(View().DrawingToWindow(RECT{30, 40, 50, 60}), (RECT{0, 0, 20, 20}));
}

}  // namespace
