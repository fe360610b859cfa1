// Every drawing that ships with the game, played to the end through the
// real view the way a child plays it, and its labels checked as a child
// reads them: no label on a line, a dot or another label, and each label
// nearer to its own dot than to any other.
#include "platform/core/Archive.h"
#include "platform/core/LineClip.h"
#include "platform/core/Paths.h"
#include "platform/gdi/MemoryDC.h"
#include "tests/support/RecordingSound.h"
#include "tests/support/ShippedDrawings.h"
#include "tests/view/ViewFixture.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using tansy::POINT;
using tansy::RECT;

using pwtest::ShippedDrawings;

// Rectangles are half open, so the strict comparisons let neighbours touch: one that ends at right
// = 10 does not overlap one that starts at left = 10.
bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The distance from a point to the nearest pixel of [left, right) x [top, bottom).
double Distance(const RECT& r, POINT p)
{
    // The last pixel inside is right - 1. For left 10 and right 20, a point at x = 25 is 25 - 19 =
    // 6 away, and one at x = 15 gives 0.
    const double dx = std::max({static_cast<double>(r.left) - p.x, 0.0, p.x - (r.right - 1.0)});
    const double dy = std::max({static_cast<double>(r.top) - p.y, 0.0, p.y - (r.bottom - 1.0)});
    return std::hypot(dx, dy);
}

// Where the label's text lies at 100 %, measured with the drawing's font.
RECT LabelRect(CDot& dot, tansy::CDC& dc, int labelType)
{
    std::string text;
    dot.GetLabel(labelType, text);
    const tansy::SIZE size = dc.GetTextExtent(text);
    POINT origin;
    dot.GetLabelOrigin(origin, dc, 100, size);
    return {origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
}

// The box a dot covers, at twice its radius as the game shows the next dot.
RECT DotBox(const CDot& dot, int factor)
{
    // The extra 1 on the right and bottom keeps the box half open and centred on the dot: radius 4
    // with factor 2 spans 17 pixels, 8 on each side of the centre.
    const int r = factor * dot.m_radius;
    return {dot.m_pos.x - r, dot.m_pos.y - r, dot.m_pos.x + r + 1, dot.m_pos.y + r + 1};
}

// Loads one drawing after another into the same document and view, joins the dots with real mouse
// clicks, and then measures the labels against the links that play has left behind.
class ShippedLibrary : public viewtest::CViewFixture {
protected:
    ShippedLibrary()
    {
        tansy::SetModuleFileNameForTesting("C:\\CUES\\PIPWIK.EXE");
        m_doc.m_backColor = 0xFFFFFF;
        // Qt gives keyboard focus only within the active window, so the host is activated before
        // Open asks for focus.
        QApplication::setActiveWindow(&m_host);
    }
    ~ShippedLibrary() override { tansy::SetModuleFileNameForTesting(""); }

    bool Open(const std::filesystem::path& file)
    {
        // The document still holds the previous drawing, so it is emptied before the next one is
        // read.
        m_doc.DeleteContents();
        try {
            tansy::CDiskFile in(file.string(), tansy::CDiskFile::modeRead);
            tansy::CArchive ar(&in, tansy::CArchive::load);
            m_doc.Serialize(ar);
        } catch (...) {
            return false;
        }
        // Set again after loading, so that the page is white whatever colour the file brought; the
        // test compares a corner pixel with white while the picture is hidden.
        m_doc.m_backColor = 0xFFFFFF;
        // The view hears of the new picture before it is sized, because SetClientSize reads the
        // view's total extent to allow for scroll bars.
        m_doc.UpdateAllViews(kHintNewPicture);
        View().OnInitialUpdate();
        SetClientSize(1300, 700);
        View().GetSafeHwnd()->setFocus();
        // A drawing without a picture counts as not opened, since the test later reads the
        // picture's pixels.
        return m_doc.m_pPicture != nullptr;
    }

    void ClickDot(int index)
    {
        // The document position is used directly as a client position, which holds only at 100 %
        // and with the view unscrolled.
        const POINT p = m_doc.GetDot(index)->m_pos;
        QTest::mouseClick(View().GetSafeHwnd(), Qt::LeftButton, {}, QPoint(p.x, p.y));
        Settle();
    }

    // Every rule a label can break, one line each, for a label type.
    std::vector<std::string> LabelFaults(int labelType)
    {
        std::vector<std::string> faults;
        // One pixel is enough, because the context only measures text and nothing is drawn on it.
        tansy::CBitmap scratch(1, 1);
        tansy::CMemoryDC dc;
        dc.SelectBitmap(&scratch);
        dc.SelectObject(m_doc.CreateLabelFont(100));
        const int count = m_doc.GetDotCount();
        std::vector<RECT> labels;
        labels.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            labels.push_back(LabelRect(*m_doc.GetDot(i), dc, labelType));
        }
        const auto name = [&](int i) {
            return "the label of dot " + std::to_string(i) + " (" + std::to_string(m_doc.GetDot(i)->m_number) + ")";
        };
        // Half the line's width plus one pixel of clearance: a width of 4 gives 3.
        const int lineMargin = m_doc.m_lineWidth / 2 + 1;
        for (int i = 0; i < count; ++i) {
            const CDot& own = *m_doc.GetDot(i);
            const double ownDistance = Distance(labels[i], own.m_pos);
            if (Overlap(labels[i], DotBox(own, 1))) {
                faults.push_back(name(i) + " covers its own dot");
            }
            for (int j = 0; j < count; ++j) {
                if (j == i) {
                    continue;
                }
                const CDot& other = *m_doc.GetDot(j);
                if (Overlap(labels[i], DotBox(other, 2))) {
                    faults.push_back(name(i) + " covers dot " + std::to_string(j));
                }
                // Each pair is compared once, from its lower index, so an overlap is not reported
                // twice.
                if (j > i && Overlap(labels[i], labels[j])) {
                    faults.push_back(name(i) + " overlaps " + name(j));
                }
                // A tie is a fault too, since the reader could not tell which dot the label
                // belongs to.
                if (Distance(labels[i], other.m_pos) <= ownDistance) {
                    faults.push_back(name(i) + " is as near to dot " + std::to_string(j) + " as to its own");
                }
                // A negative link means no line leaves that dot. Links come from play, so this
                // check finds lines only once the dots have been joined.
                if (other.m_link >= 0 && CrossesSegment(labels[i], lineMargin, other, *m_doc.GetDot(other.m_link))) {
                    faults.push_back(name(i) + " covers the line from dot " + std::to_string(j));
                }
            }
            // The inner loop skips the dot itself, so the line that leaves it is checked here.
            if (own.m_link >= 0 && CrossesSegment(labels[i], lineMargin, own, *m_doc.GetDot(own.m_link))) {
                faults.push_back(name(i) + " covers its own line");
            }
        }
        dc.SelectBitmap(nullptr);
        return faults;
    }

    // Tests the line piece by piece along the points a curve is drawn through, and stops at the
    // first piece that enters the label grown by the margin.
    static bool CrossesSegment(const RECT& label, int margin, const CDot& from, const CDot& to)
    {
        POINT points[CDot::kMaxCurveSteps + 1];
        const int n = from.SegmentPoints(to.m_pos, 100, points);
        // The clip box includes its edges, hence the - 1 on the right and bottom: a label from 10
        // to 30 with margin 2 becomes 8 to 31.
        const tansy::ClipBox box{label.left - margin + 0.0, label.top - margin + 0.0, label.right + margin - 1.0,
                                 label.bottom + margin - 1.0};
        for (int k = 1; k < n; ++k) {
            // Each piece starts again from its full range, 0 to 1, so clipping one piece cannot
            // narrow the next.
            double t0 = 0;
            double t1 = 1;
            if (tansy::ClipSegment(points[k - 1].x, points[k - 1].y, points[k].x, points[k].y, box, t0, t1)) {
                return true;
            }
        }
        return false;
    }

    pwtest::CRecordingSound m_sound{pwtest::CRecordingSound::everyFileExists};
};

TEST_F(ShippedLibrary, EveryDrawingPlaysToTheEndAndItsLabelsReadClearly)
{
    const auto files = ShippedDrawings();
    // Without this floor, an empty list of drawings would pass the test without checking anything.
    ASSERT_GE(files.size(), 50u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        ASSERT_TRUE(Open(file));
        // The picture stays hidden until the last dot is joined.
        const QRgb corner = Pixels().pixel(2, 2);
        EXPECT_EQ(corner, viewtest::kWhite);
        for (int i = 0; i < m_doc.GetDotCount(); ++i) {
            // Dots are clicked in index order, and a dot that is not taken ends the whole test, as
            // the later clicks would mean nothing.
            ClickDot(i);
            ASSERT_NE(View().m_currentDot, -1) << "dot " << i << " was not taken";
        }
        EXPECT_TRUE(m_doc.IsComplete());
        EXPECT_EQ(View().m_currentDot, CdotsView::kDrawingDone);
        // The alpha bits are forced on so that only the colours are compared.
        EXPECT_EQ(Pixels().pixel(2, 2), m_doc.m_pPicture->Pixel(2, 2) | 0xFF000000U) << "the prize is shown";
        for (int labelType : {kLabelNumbers, kLabelLetters}) {
            for (const std::string& fault : LabelFaults(labelType)) {
                // Unlike the assertions above, this records the fault and carries on, so one run
                // lists the label faults of every drawing it reaches.
                ADD_FAILURE() << (labelType == kLabelNumbers ? "numbers: " : "letters: ") << fault;
            }
        }
    }
}

}  // namespace
