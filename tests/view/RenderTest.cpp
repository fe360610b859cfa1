// The off-screen render paints exactly what the view paints.
#include "tests/view/ViewFixture.h"

#include "view/RenderDrawing.h"
#include "view/ZoomedPicture.h"

using namespace tansy;
using viewtest::CViewFixture;

namespace {

// Sets no links itself. The curve is toggled on the second dot toward the third, so straight and
// curved pieces both get compared.
void Chain(CdotsDoc& doc)
{
    const POINT points[] = {{20, 20}, {120, 30}, {60, 90}, {150, 80}};
    for (int i = 0; i < 4; ++i) {
        auto dot = std::make_unique<CDot>();
        dot->Init(static_cast<std::uint16_t>(i + 1), 4, i % 2 == 0 ? RGB(200, 0, 0) : RGB(0, 0, 200), points[i]);
        doc.m_dots.push_back(std::move(dot));
    }
    doc.GetDot(1)->ToggleCurve(points[2], SIZE{200, 100});
}

// Scans row by row and returns the first mismatch as "x,y", or an empty string when there is none.
// Only the area of the rendered image is walked, so the window image may be larger but must not be
// smaller.
std::string Difference(const QImage& rendered, const QImage& window)
{
    for (int y = 0; y < rendered.height(); ++y) {
        for (int x = 0; x < rendered.width(); ++x) {
            if (rendered.pixel(x, y) != window.pixel(x, y)) {
                return std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return {};
}

struct ModeCase {
    const char* name;
    RenderMode mode;
    int docMode;
    bool completed;
};

class RenderMatchesView : public CViewFixture, public testing::WithParamInterface<ModeCase> {};

TEST_P(RenderMatchesView, PixelForPixel)
{
    const ModeCase& c = GetParam();
    Chain(m_doc);
    m_doc.m_pPicture = std::make_unique<CBitmap>(200, 100, 0xFFFFEE88U);
    // Single black pixels three apart are fine detail, so scaling the picture down by another
    // method would change some pixels.
    for (int x = 0; x < 200; x += 3) {
        m_doc.m_pPicture->SetPixel(x, 40, 0xFF000000U);
    }
    // Rendered before any links are set, so in the completed case the render has to show the
    // joined lines without finding them in the document.
    const QImage rendered = RenderDrawing(m_doc, 50, c.mode);
    ASSERT_EQ(rendered.size(), QSize(100, 50));

    m_doc.UpdateAllViews(kHintNewPicture);
    SetClientSize(300, 200);
    // The view starts at 100 %, and this one step must bring it to the 50 % of the render for the
    // images to match.
    ASSERT_TRUE(View().SetZoom(ID_VIEW_ZOOMOUT));
    m_doc.m_mode = c.docMode;
    if (c.completed) {
        for (int i = 0; i + 1 < m_doc.GetDotCount(); ++i) {
            m_doc.GetDot(i)->m_link = i + 1;
        }
        View().m_showCompleted = true;
        View().m_currentDot = CdotsView::kDrawingDone;
    }
    // The mode and the completed state were written straight into fields, so the repaint is asked
    // for by hand.
    View().Invalidate(true);
    Settle();
    EXPECT_EQ(Difference(rendered, Pixels()), "");
}

INSTANTIATE_TEST_SUITE_P(Modes, RenderMatchesView,
                         testing::Values(ModeCase{"play", RenderMode::play, kModePlaying, false},
                                         ModeCase{"layout", RenderMode::layout, kModeDotLayout, false},
                                         ModeCase{"lines", RenderMode::lines, kModeConnectingLines, false},
                                         ModeCase{"completed", RenderMode::completed, kModePlaying, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Render, KeepsTheDocumentsModeAndLinksAndParsesModes)
{
    CdotsDoc doc;
    Chain(doc);
    doc.m_mode = kModeConnectingLines;
    doc.GetDot(0)->m_link = 1;
    // Dot 0 goes in linked and dot 1 unlinked; a completed render must leave both that way.
    const QImage image = RenderDrawing(doc, 100, RenderMode::completed);
    EXPECT_EQ(image.size(), QSize(100, 100));  // no picture: 100 x 100
    EXPECT_EQ(doc.m_mode, kModeConnectingLines);
    EXPECT_EQ(doc.GetDot(0)->m_link, 1);
    EXPECT_EQ(doc.GetDot(1)->m_link, -1);
    EXPECT_EQ(ParseRenderMode("lines"), RenderMode::lines);
    EXPECT_EQ(ParseRenderMode("Lines"), std::nullopt);
}

}  // namespace
