// The create modes on the real view: mouse gestures of Dot Layout and
// Connecting Lines as the window system delivers them, read back from the
// document and the window's pixels; Dot Properties from a right click;
// Clear and Undo.
#include "tests/view/ViewFixture.h"

#include "dialogs/DotPropsDlg.h"
#include "platform/ui/DialogBox.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/SystemMetrics.h"
#include "tests/model/ModelFixtures.h"
#include "tests/support/RecordingSound.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

using namespace tansy;

namespace {

using Events = std::vector<std::string>;

// The fixture drives a view of a 400 x 300 red picture in a 600 x 400 window. Gestures go to the
// client widget as Qt events, and Settle lets their effects and repaints finish before a test
// reads the document or the pixels. Every dialog shown passes through the hook set in the
// constructor, which counts it and closes it, so a modal box cannot stall a test.
class CreateMode : public viewtest::CViewFixture {
protected:
    CreateMode()
    {
        SetPicture(400, 300);  // red
        SetClientSize(600, 400);
        m_shownHook = SetDialogShownHook([this](CDialogBox& box) {
            ++m_dialogsShown;
            if (m_answer) {
                m_answer(box);
            } else {
                QTest::mouseClick(box.GetDlgItem(IDCANCEL), Qt::LeftButton);
            }
        });
        // Drops whatever was recorded during the set-up, so that a test's first Take returns its
        // own sounds alone.
        m_sound.Take();
    }
    // The hook's lambda holds this fixture's address, so it must be gone before the fixture is
    // destroyed.
    ~CreateMode() override { SetDialogShownHook(m_shownHook); }

    QWidget* Client() { return View().GetSafeHwnd(); }

    // Goes through the document's mode commands, as a user would. Any value other than
    // kModeDotLayout ends in Connecting Lines, so this helper cannot return to play mode.
    void Mode(int mode)
    {
        if (mode == kModeDotLayout) {
            m_doc.OnCreateModeDotLayout();
        } else {
            m_doc.OnCreateModeConnectingLines();
        }
        Settle();
    }

    // Takes words of the form "number@x,y" and replaces the drawing's dots. Tests rely on the
    // paint done in Settle: label positions, for example, are known only afterwards.
    void Dots(const std::string& layout)
    {
        pwtest::SetDots(m_doc, layout);
        m_doc.UpdateAllViews(kHintDotsChanged);
        Settle();
    }

    // One mouse event as the window system sends it: button is the one that
    // changed, held the buttons down after it.
    void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, POINT p)
    {
        const QPointF at(p.x, p.y);
        QMouseEvent event(type, at, Client()->mapToGlobal(at), button, held, Qt::NoModifier);
        // sendEvent delivers synchronously, so the handler has run when it returns and the event
        // may live on the stack. The repaint may still be due, which is why the gesture helpers
        // end with Settle.
        QApplication::sendEvent(Client(), &event);
    }
    void LeftClick(POINT p)
    {
        QTest::mouseClick(Client(), Qt::LeftButton, {}, QPoint(p.x, p.y));
        Settle();
    }
    void RightPress(POINT p) { Send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, p); }
    void RightRelease(POINT p) { Send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, p); }
    void Move(POINT p, Qt::MouseButtons held) { Send(QEvent::MouseMove, Qt::NoButton, held, p); }
    // With from equal to to, this is a plain right click that still contains a move event of zero
    // distance. It returns before the double-click time is over, so a test that expects Dot
    // Properties must call WaitForDotProperties next.
    void RightDrag(POINT from, POINT to)
    {
        RightPress(from);
        Move(to, Qt::RightButton);
        RightRelease(to);
        Settle();
    }

    // Waits past the double-click time, in which Dot Properties would open.
    void WaitForDotProperties()
    {
        QTest::qWait(static_cast<int>(GetDoubleClickTime()) + 100);
        Settle();
    }

    QRgb PixelAt(POINT p) { return Pixels().pixel(p.x, p.y); }
    // The index is the list position from 0, not the dot's number: in a fresh single chain, dot
    // number 5 is Dot(4). The dot must exist.
    const CDot& Dot(int i) { return *m_doc.GetDot(i); }

    pwtest::CRecordingSound m_sound{pwtest::CRecordingSound::everyFileExists};
    pwtest::CTestSettings m_settings{10};
    int m_dialogsShown = 0;
    // When set, this replaces the hook's click on Cancel, so the function must close the box
    // itself.
    std::function<void(CDialogBox&)> m_answer;
    DialogShownHook m_shownHook;
};

// Pixels carry an opaque alpha byte, while a dot's own colour does not: black is 0 in m_color and
// 0xFF000000 here.
constexpr QRgb kBlack = 0xFF000000U;

}  // namespace

TEST_F(CreateMode, ThreeClicksInAnEmptyDrawingGiveOneTwoThreeInBlack)
{
    Mode(kModeDotLayout);
    const POINT at[] = {{50, 60}, {150, 60}, {250, 160}};
    for (const POINT p : at) {
        // A pending repaint here would mean that the pixel checked next is out of date.
        ASSERT_TRUE(NothingInvalid());
        EXPECT_EQ(PixelAt(p), viewtest::kRed);
        LeftClick(p);
        EXPECT_EQ(PixelAt(p), kBlack) << "the new dot is painted";
    }
    EXPECT_EQ(pwtest::Numbers(m_doc), "1 2 3");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Dot(i).m_pos, at[i]);
        EXPECT_EQ(Dot(i).m_color, 0U);
    }
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_sound.Take(), Events{});
}

TEST_F(CreateMode, ARightClickWithoutADragOpensDotProperties)
{
    Mode(kModeDotLayout);
    struct Case {
        const char* what;
        POINT to;
        int dialogs;
        POINT posAfter;
    };
    // From (100, 100), the second case moves by only (5, 6), so the dot stays where it was and the
    // dialog opens. The third moves by (40, 20), which counts as a drag: the dot goes along and no
    // dialog follows.
    const Case cases[] = {
        {"no move", {100, 100}, 1, {100, 100}},
        {"a move shorter than the threshold", {105, 106}, 1, {100, 100}},
        {"a drag", {140, 120}, 0, {140, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh dots for each case, because the drag leaves dot 0 somewhere else.
        Dots("1@100,100 2@200,100");
        m_dialogsShown = 0;
        const CDot* edited = nullptr;
        m_answer = [&](CDialogBox& box) {
            // The edited dot has to be noted while the box is open; once it has closed,
            // GetDotPropsDlg returns null, as checked below.
            edited = View().GetDotPropsDlg()->m_pDot;
            EXPECT_EQ(box.Widget()->windowTitle(), QStringLiteral("Dot Properties"));
            QTest::mouseClick(box.GetDlgItem(IDCANCEL), Qt::LeftButton);
        };
        RightDrag({100, 100}, c.to);
        WaitForDotProperties();
        EXPECT_EQ(m_dialogsShown, c.dialogs);
        EXPECT_EQ(edited, c.dialogs ? m_doc.GetDot(0) : nullptr);
        EXPECT_EQ(Dot(0).m_pos, c.posAfter);
        EXPECT_EQ(View().m_currentDot, CdotsView::kNoDot);
        EXPECT_EQ(View().GetDotPropsDlg(), nullptr);
    }
}

TEST_F(CreateMode, ADraggedDotIsRepaintedAtItsNewPlace)
{
    Mode(kModeDotLayout);
    Dots("1@100,100");
    EXPECT_EQ(PixelAt({100, 100}), kBlack);
    RightDrag({100, 100}, {160, 130});
    EXPECT_EQ(PixelAt({100, 100}), viewtest::kRed);
    EXPECT_EQ(PixelAt({160, 130}), kBlack);
    EXPECT_FALSE(m_doc.CanUndo()) << "moving keeps no undo copy";
}

TEST_F(CreateMode, DraggingALabelMovesOnlyTheLabel)
{
    Mode(kModeDotLayout);
    Dots("1@100,100");
    const POINT label = Dot(0).m_labelCenter;  // top right, placed by the paint
    ASSERT_GT(label.x, 100);
    ASSERT_LT(label.y, 100);
    // The target lies 20 to the left of the dot and 25 below it, which selects the bottom left
    // position. The label snaps to one of the numbered positions and does not keep the free point.
    RightDrag(label, {80, 125});
    EXPECT_EQ(Dot(0).m_labelLocation, 4);  // bottom left
    EXPECT_EQ(Dot(0).m_pos, (POINT{100, 100}));
    EXPECT_LT(Dot(0).m_labelCenter.x, 100) << "repainted at its new place";
    WaitForDotProperties();
    EXPECT_EQ(m_dialogsShown, 0);
}

// A right double click removes the dot; the dialog that its first click
// would open never shows.
TEST_F(CreateMode, ARightDoubleClickRemovesTheDot)
{
    Mode(kModeDotLayout);
    Dots("1@100,100 2@200,100 3@300,100");
    const POINT at{200, 100};
    // The events are sent one by one because the second press of a double click arrives as its own
    // event type. There is no wait between them, so the first click's dialog is still pending when
    // the second press comes.
    RightPress(at);
    RightRelease(at);
    Send(QEvent::MouseButtonDblClick, Qt::RightButton, Qt::RightButton, at);
    RightRelease(at);
    Settle();
    WaitForDotProperties();
    EXPECT_EQ(m_dialogsShown, 0);
    // The dots behind the removed one move up: the former number 3 at (300, 100) is now number 2
    // at list position 1.
    EXPECT_EQ(pwtest::Numbers(m_doc), "1 2");
    EXPECT_EQ(Dot(1).m_pos, (POINT{300, 100}));
    EXPECT_EQ(PixelAt(at), viewtest::kRed);
    EXPECT_TRUE(m_doc.CanUndo());
}

TEST_F(CreateMode, FirstDotInChainOnDotFiveStartsAChainInItsColour)
{
    Mode(kModeDotLayout);
    Dots("1@20,50 2@60,50 3@100,50 4@140,50 5@180,50 6@220,50 7@260,50 8@300,50 9@340,50");
    m_answer = [](CDialogBox& box) {
        EXPECT_TRUE(IsDlgItemEnabled(box, IDC_FIRSTINCHAIN));
        EXPECT_EQ(IsDlgButtonChecked(box, IDC_FIRSTINCHAIN), BST_UNCHECKED);
        EXPECT_TRUE(IsDlgItemEnabled(box, ID_APPLY_NOW)) << "Apply is offered from the start";
        QTest::mouseClick(box.GetDlgItem(IDC_FIRSTINCHAIN), Qt::LeftButton);
        auto* colors = static_cast<QComboBox*>(box.GetDlgItem(IDC_DOTCOLOR));
        colors->setFocus();
        // The list starts at entry 0, so nine steps down reach entry 9, the same index as
        // DotColors[9] below.
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(colors, Qt::Key_Down);  // Black ... Red
        }
        QTest::mouseClick(box.GetDlgItem(IDOK), Qt::LeftButton);
    };
    RightDrag({180, 50}, {180, 50});
    WaitForDotProperties();
    ASSERT_EQ(m_dialogsShown, 1);
    // The new chain begins at list position 4 and runs to the end. Positions 0 to 3 keep their
    // numbers and their black.
    EXPECT_EQ(pwtest::Numbers(m_doc), "1 2 3 4 1 2 3 4 5");
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(Dot(i).m_color, i < 4 ? 0U : DotColors[9].color) << "dot " << i;
    }
    // This is the last dot, not the edited one, so the check shows that the colour reached the
    // whole chain on screen.
    EXPECT_EQ(PixelAt({340, 50}), 0xFFFF0000U) << "the chain is repainted red";
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(CreateMode, TheDialogOpensWithTheDotsProperties)
{
    Mode(kModeDotLayout);
    Dots("1@100,100 2@200,100");
    m_doc.GetDot(1)->m_labelLocation = 6;
    m_doc.GetDot(1)->m_color = 0x123456;  // not one of the sixteen
    struct Seen {
        unsigned checked;
        bool checkEnabled;
        int location;
        int color;
    };
    std::vector<Seen> seen;
    m_answer = [&](CDialogBox& box) {
        // The controls are read while the box is open. The first right click fills seen[0] from
        // the chain's first dot, the second fills seen[1] from the dot changed above.
        seen.push_back(Seen{IsDlgButtonChecked(box, IDC_FIRSTINCHAIN), IsDlgItemEnabled(box, IDC_FIRSTINCHAIN),
                            GetComboCurSel(box, IDC_LABELLOCATION), GetComboCurSel(box, IDC_DOTCOLOR)});
        EXPECT_EQ(GetComboCount(box, IDC_DOTCOLOR), 16);
        EXPECT_EQ(GetComboString(box, IDC_LABELLOCATION, 7), "Top center");
        QTest::mouseClick(box.GetDlgItem(IDOK), Qt::LeftButton);
    };
    RightDrag({100, 100}, {100, 100});
    WaitForDotProperties();
    RightDrag({200, 100}, {200, 100});
    WaitForDotProperties();
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(seen[0].checked, BST_CHECKED);
    EXPECT_FALSE(seen[0].checkEnabled) << "a chain's first dot cannot stop being one here";
    EXPECT_EQ(seen[1].checked, BST_UNCHECKED);
    EXPECT_TRUE(seen[1].checkEnabled);
    EXPECT_EQ(seen[1].location, 6);
    // A colour that the list does not hold selects entry 0, black.
    EXPECT_EQ(seen[1].color, 0);
    EXPECT_EQ(Dot(1).m_color, 0U) << "OK without touching the list makes it black";
}

TEST_F(CreateMode, ClickingASegmentCurvesItAndAgainStraightensIt)
{
    Dots("1@100,100 2@200,100");
    Mode(kModeConnectingLines);
    // A quarter of the way along, not the middle: the two control points lie symmetrically about
    // (150, 100), so the S crosses the straight line there and the pixel would stay black.
    const POINT onTheLine{125, 100};
    EXPECT_EQ(PixelAt(onTheLine), kBlack);
    LeftClick({100, 100});
    EXPECT_EQ(Dot(0).m_curved, 1);
    // The first control point lies 100 below the start and the second 100 above the end, which is
    // what bends the segment into an S.
    EXPECT_EQ(Dot(0).m_ctrl1, (POINT{100, 200}));
    EXPECT_EQ(Dot(0).m_ctrl2, (POINT{200, 0}));
    EXPECT_EQ(View().m_currentDot, 0);
    EXPECT_EQ(PixelAt(onTheLine), viewtest::kRed) << "the S leaves the straight line";
    LeftClick({100, 100});
    EXPECT_EQ(Dot(0).m_curved, 0);
    EXPECT_EQ(PixelAt(onTheLine), kBlack);
    EXPECT_EQ(m_sound.Take(), Events{});
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(CreateMode, TheLastDotHasNoSegmentToShape)
{
    Dots("1@100,100 2@200,100");
    Mode(kModeConnectingLines);
    LeftClick({200, 100});
    EXPECT_EQ(m_sound.Take(), Events{}) << "no selection before: no beep";
    LeftClick({100, 100});
    // Dot 0 is selected now, so the same click that was silent above beeps. It still moves the
    // selection to the last dot.
    LeftClick({200, 100});
    EXPECT_EQ(m_sound.Take(), Events{"beep question"});
    EXPECT_EQ(View().m_currentDot, 1);
    RightPress({200, 100});
    EXPECT_EQ(m_sound.Take(), Events{"beep question"});
    // Zero means that no handle is held: the press on the last dot grabbed nothing.
    EXPECT_EQ(View().m_dragHandle, 0);
    LeftClick({350, 250});
    EXPECT_EQ(m_sound.Take(), Events{"beep question"});
}

TEST_F(CreateMode, AStraightSelectedSegmentsHandlesAreStillGrabbed)
{
    Dots("1@100,100 2@200,100");
    Mode(kModeConnectingLines);
    LeftClick({100, 100});
    // The second click straightens the segment but leaves it selected, and its control points stay
    // where the curve had them.
    LeftClick({100, 100});
    ASSERT_EQ(Dot(0).m_curved, 0);
    // The press need not hit a handle exactly: (198, 101) is close enough to the end dot at (200,
    // 100).
    RightDrag({198, 101}, {220, 150});
    EXPECT_EQ(Dot(1).m_pos, (POINT{220, 150}));
    RightDrag({101, 199}, {130, 180});  // the old first control point
    EXPECT_EQ(Dot(0).m_ctrl1, (POINT{130, 180}));
    EXPECT_EQ(m_sound.Take(), Events{});
    RightPress({300, 300});
    EXPECT_EQ(m_sound.Take(), Events{"beep question"});
}

TEST_F(CreateMode, AHandleFollowsAfterAReleaseOutsideTheView)
{
    Dots("1@100,100 2@200,100");
    Mode(kModeConnectingLines);
    LeftClick({100, 100});
    RightPress({100, 200});  // the first control point
    EXPECT_EQ(View().m_dragHandle, 2);
    // A release below the window's lower edge does not end the drag, so the next move still
    // carries the handle although no button is down.
    RightRelease({100, Client()->height() + 30});
    Move({150, 250}, Qt::NoButton);
    EXPECT_EQ(Dot(0).m_ctrl1, (POINT{150, 250}));
    // A release inside the view does end it, and the move to (60, 60) leaves the control point
    // alone.
    RightRelease({150, 250});
    Move({60, 60}, Qt::NoButton);
    EXPECT_EQ(Dot(0).m_ctrl1, (POINT{150, 250}));
    EXPECT_EQ(View().m_dragHandle, 0);
}

TEST_F(CreateMode, ClearAndUndoActOnTheMode)
{
    Mode(kModeDotLayout);
    LeftClick({50, 50});
    LeftClick({80, 50});
    // Takes back the second click only, so one dot remains.
    View().OnEditUndo();
    EXPECT_EQ(pwtest::Numbers(m_doc), "1");
    EXPECT_EQ(View().m_currentDot, CdotsView::kNoDot);
    Mode(kModeConnectingLines);
    Dots("1@100,100 2@200,100");
    LeftClick({100, 100});
    ASSERT_EQ(Dot(0).m_curved, 1);
    // In Connecting Lines, Clear straightens the segments and keeps the dots. In Dot Layout,
    // further down, it removes the dots and leaves nothing to undo.
    View().OnEditClear();
    EXPECT_EQ(Dot(0).m_curved, 0);
    EXPECT_EQ(m_doc.GetDotCount(), 2);
    EXPECT_EQ(View().m_currentDot, CdotsView::kNoDot);
    Mode(kModeConnectingLines);
    Mode(kModeDotLayout);
    View().OnEditClear();
    EXPECT_EQ(m_doc.GetDotCount(), 0);
    EXPECT_FALSE(m_doc.CanUndo());
}

TEST_F(CreateMode, TheDotAFileCannotStoreIsRefusedWithTheBeep)
{
    Mode(kModeDotLayout);
    // Leaves room for exactly one more dot. The resize adds null pointers, so the loop must fill
    // every entry before anything paints or searches the list.
    m_doc.m_dots.resize(kMaxDots - 1);
    for (auto& dot : m_doc.m_dots) {
        dot = std::make_unique<CDot>();
        dot->Init(2, 2, 0, {390, 290});
    }
    LeftClick({50, 50});
    EXPECT_EQ(m_doc.GetDotCount(), kMaxDots);
    EXPECT_EQ(m_sound.Take(), Events{});
    LeftClick({60, 50});
    EXPECT_EQ(m_doc.GetDotCount(), kMaxDots);
    EXPECT_EQ(m_sound.Take(), Events{"beep asterisk"});
}

TEST_F(CreateMode, DotsAreKeptOnThePicture)
{
    Mode(kModeDotLayout);
    LeftClick({500, 350});  // in the window, beyond the 400 x 300 picture
    // The far edges are inclusive: the position is limited to the width and height themselves, not
    // to 399 and 299.
    EXPECT_EQ(Dot(0).m_pos, (POINT{400, 300}));
}
