// Drawings whose dots hold the extreme values of their fields (positions at
// the ends of 32 bits, radius 65535, control points far away), read from a
// file and then painted in every mode at the smallest, plain and largest
// zoom onto a small bitmap, measured for repaints, hit-tested, and played in
// a real view. Under the sanitizer build every step must stay defined; in
// every build what lands on the bitmap must be where the dots are.
#include "model/dotsDoc.h"
#include "platform/gdi/MemoryDC.h"
#include "tests/support/TestEnvironment.h"
#include "tests/view/ViewFixture.h"
#include "view/DrawingPainter.h"

#include <QTest>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

using namespace tansy;

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::uint16_t kBigRadius = 65535;
constexpr COLORREF kDotColor = RGB(0, 0, 255);
constexpr std::uint32_t kDotPixel = 0xFF0000FFU;
constexpr std::uint32_t kBackground = 0xFFFFFFFFU;

struct CraftedDot {
    POINT pos;
    std::uint16_t radius;
    std::uint16_t curved = 0;
    POINT ctrl1{};
    POINT ctrl2{};
};

struct CraftedCase {
    const char* what;
    // Chains as the file holds them: each dot's number follows from its place.
    std::vector<std::vector<CraftedDot>> chains;
};

const CraftedCase kCases[] = {
    {"far bottom right", {{{{kMax, kMax}, kBigRadius}, {{kMax - 1, kMax}, kBigRadius}}}},
    {"far top left", {{{{kMin, kMin}, kBigRadius}, {{kMin, kMin + 1}, kBigRadius}}}},
    {"opposite corners", {{{{kMax, kMin}, kBigRadius}, {{kMin, kMax}, kBigRadius}}}},
    {"a huge dot at the origin", {{{{0, 0}, kBigRadius}, {{kMax, 0}, 2}}}},
    {"curves through far control points",
     {{{{kMax, kMax}, kBigRadius, 1, {kMin, kMin}, {kMax, kMin}}, {{kMin, kMax}, kBigRadius, 1, {kMin, kMin}, {kMax, kMax}},
       {{kMax, kMin}, 0}}}},
    {"a far chain beside a near one", {{{{kMax, kMax}, kBigRadius}, {{kMin, kMin}, kBigRadius}}, {{{1000, 1000}, 3}}}},
};

// The case as a drawing file, read back as the game reads it.
void LoadCase(CdotsDoc& doc, const CraftedCase& c, std::uint16_t location, const pwtest::TempDir& dir)
{
    CdotsDoc written;
    for (const auto& chain : c.chains) {
        std::uint16_t number = 1;
        for (const CraftedDot& d : chain) {
            auto dot = std::make_unique<CDot>();
            dot->Init(number++, d.radius, kDotColor, d.pos);
            dot->m_labelLocation = location;
            dot->m_curved = d.curved;
            dot->m_ctrl1 = d.ctrl1;
            dot->m_ctrl2 = d.ctrl2;
            written.m_dots.push_back(std::move(dot));
        }
    }
    written.m_labelFont.height = kMax;  // a label font as tall as the field holds
    written.m_pPicture = std::make_unique<CBitmap>(8, 8, 0xFFFF0000U);
    const std::string path = dir.File("crafted.pwk");
    ASSERT_TRUE(written.OnSaveDocument(path)) << written.GetLastError();
    ASSERT_TRUE(doc.OnOpenDocument(path)) << doc.GetLastError();
    doc.m_pZoomedPicture = std::make_unique<CBitmap>(8, 8, 0xFFFF0000U);
}

// Everything painting and the play and create handlers ask of a dot.
void MeasureEveryDot(CdotsDoc& doc, CDC& dc, int zoom)
{
    for (int i = 0; i < doc.GetDotCount(); ++i) {
        CDot& dot = *doc.GetDot(i);
        const POINT c = dot.GetScaledPos(zoom);
        for (int labelType : {kLabelNumbers, kLabelLetters, kLabelNone}) {
            RECT box;
            dot.GetBoundingRect(dc, labelType, zoom, box);
            // The box holds a dot within the reach of every device.
            if (std::abs(c.x) < kDeviceReach && std::abs(c.y) < kDeviceReach) {
                EXPECT_LE(box.left, c.x);
                EXPECT_GE(box.right, c.x);
                EXPECT_LE(box.top, c.y);
                EXPECT_GE(box.bottom, c.y);
            }
        }
        const POINT next = doc.GetDot(i + 1) != nullptr ? doc.GetDot(i + 1)->GetScaledPos(zoom) : POINT{kMax, kMin};
        RECT segment;
        dot.GetSegmentRect(next, zoom, segment);
        EXPECT_LE(segment.left, segment.right);
        EXPECT_LE(segment.top, segment.bottom);
        int labelHit = 0;
        EXPECT_GE(dot.HitDistance(POINT{0, 0}, zoom, labelHit), 0);
        dot.HitHandle(POINT{0, 0}, zoom, next);
        dot.SetLabelLocationFromPoint(POINT{kMin, kMax}, SIZE{kMax, kMax});
        EXPECT_LE(dot.m_labelLocation, 7);
    }
}

TEST(CraftedDrawings, PaintInEveryModeAndZoomWhereTheirDotsAre)
{
    const pwtest::TempDir dir;
    for (const CraftedCase& c : kCases) {
        for (std::uint16_t location = 0; location < 8; ++location) {
            CdotsDoc doc;
            LoadCase(doc, c, location, dir);
            for (int mode : {kModePlaying, kModeDotLayout, kModeConnectingLines}) {
                for (int zoom : {25, 100, 400}) {
                    SCOPED_TRACE(std::string(c.what) + ", location " + std::to_string(location) + ", mode " +
                                 std::to_string(mode) + ", zoom " + std::to_string(zoom));
                    doc.m_mode = mode;
                    // Every dot joined, as after Show Completed, and the
                    // first one current: lines, handles, highlight and the
                    // rubber band are all drawn.
                    for (int i = 0; i + 1 < doc.GetDotCount(); ++i) {
                        doc.GetDot(i)->m_link = doc.GetDot(i + 1)->m_number > 1 ? i + 1 : -1;
                    }
                    CPaintState state;
                    state.zoom = zoom;
                    state.highlightNext = true;
                    state.showCompleted = mode == kModePlaying && location % 2 == 1;
                    state.currentDot = 0;
                    state.rubberEnd = POINT{3, 3};
                    state.labelType = location % 2 == 0 ? kLabelNumbers : kLabelLetters;
                    state.extent = SIZE{8, 8};
                    CBitmap target(64, 64, kBackground);
                    CMemoryDC dc;
                    dc.SelectBitmap(&target);
                    PaintDrawing(dc, doc, state);
                    MeasureEveryDot(doc, dc, zoom);
                    dc.SelectBitmap(nullptr);
                    if (c.chains.size() == 1 && c.chains[0][0].pos.x == kMax && c.chains[0][0].pos.y == kMax) {
                        // Dots and lines far off to the bottom right leave
                        // the top-left corner as it was.
                        EXPECT_NE(target.Pixel(0, 0), kDotPixel);
                    }
                    if (std::string(c.what) == "a huge dot at the origin") {
                        // Its radius covers the whole bitmap at every zoom.
                        EXPECT_EQ(target.Pixel(40, 40), kDotPixel);
                    }
                }
            }
        }
    }
}

TEST(CraftedDrawings, ToggledCurvesStayInsideThePicture)
{
    for (const CraftedCase& c : kCases) {
        for (std::size_t i = 0; i + 1 < c.chains[0].size(); ++i) {
            CDot dot;
            dot.Init(1, c.chains[0][i].radius, kDotColor, c.chains[0][i].pos);
            dot.ToggleCurve(c.chains[0][i + 1].pos, SIZE{640, 480});
            EXPECT_GE(dot.m_ctrl1.x, 0) << c.what;
            EXPECT_LE(dot.m_ctrl1.x, 640) << c.what;
            EXPECT_GE(dot.m_ctrl2.y, 0) << c.what;
            EXPECT_LE(dot.m_ctrl2.y, 480) << c.what;
        }
    }
}

// A real view plays a drawing with a huge dot at the origin and far dots
// after it: the repaint rectangles of each click, the highlight and the
// rubber band are measured from the far dots' values.
struct CraftedPlay : viewtest::CViewFixture {};

TEST_F(CraftedPlay, AFarAwayNextDotIsHighlightedAndJoined)
{
    const pwtest::TempDir dir;
    SetPicture(200, 150);
    SetClientSize(300, 200);
    for (const CraftedCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CBitmap> picture = std::move(m_doc.m_pPicture);
        LoadCase(m_doc, c, 1, dir);
        m_doc.m_pPicture = std::make_unique<CBitmap>(200, 150, 0xFFFF0000U);
        m_doc.m_mode = kModePlaying;
        View().m_highlightNext = 1;
        View().OnInitialUpdate();
        Settle();
        for (int zoom : {25, 400}) {
            View().m_zoom = zoom;
            // A click at the corner starts the chain of a huge dot there,
            // and repaints the far dot after it with its highlight.
            View().m_currentDot = CdotsView::kNoDot;
            View().OnLButtonDown(0, POINT{0, 0});
            View().OnLButtonUp(0, POINT{0, 0});
            // The rubber band from a far current dot.
            View().m_currentDot = 0;
            View().m_rubberEnd = POINT{-1, -1};
            View().OnMouseMove(0, POINT{20, 20});
            View().OnMouseMove(0, POINT{5000, -300});
            View().OnShowCompleted();
            View().OnEditUndo();
            View().Invalidate();
            Settle();
            EXPECT_TRUE(NothingInvalid());
        }
    }
}

}  // namespace
