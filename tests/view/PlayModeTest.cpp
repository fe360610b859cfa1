// Play mode driven like a child plays: clicks and moves on the view's
// window, the hint timer driven by hand, sounds recorded by a fake device.
#include "applogic/AppSettings.h"
#include "applogic/Cues.h"
#include "platform/core/Paths.h"
#include "platform/core/Sound.h"
#include "platform/core/WaveFile.h"
#include "platform/core/CommandIds.h"
#include "tests/support/RecordingSound.h"
#include "tests/support/TestEnvironment.h"
#include "tests/view/ViewFixture.h"

#include <QCursor>
#include <QMouseEvent>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tansy::POINT;

using Events = std::vector<std::string>;

// Every refused click sounds the asterisk.
const std::string kRefusal = "beep asterisk";

class PlayMode : public viewtest::CViewFixture {
protected:
    PlayMode()
    {
        tansy::SetModuleFileNameForTesting("C:\\CUES\\PIPWIK.EXE");
        m_doc.m_backColor = 0xFFFFFF;
        SetPicture(400, 300);  // red picture, hidden behind white in play mode
        SetClientSize(600, 400);
        QApplication::setActiveWindow(&m_host);
        Client()->setFocus();
        m_sound.Take();
    }
    ~PlayMode() override { tansy::SetModuleFileNameForTesting(""); }

    QWidget* Client() { return View().GetSafeHwnd(); }

    // Dots as "number@x,y" words, at 100 % (the view shows them at 100 %).
    void Dots(const std::string& layout)
    {
        m_doc.m_dots.clear();
        std::istringstream in(layout);
        std::string word;
        while (in >> word) {
            int number = 0, x = 0, y = 0;
            char at = 0, comma = 0;
            std::istringstream w(word);
            w >> number >> at >> x >> comma >> y;
            m_doc.m_dots.push_back(std::make_unique<CDot>());
            m_doc.m_dots.back()->Init(static_cast<std::uint16_t>(number), 3, 0, {x, y});
        }
        View().OnInitialUpdate();
        Settle();
    }

    void Click(POINT p)
    {
        QTest::mouseClick(Client(), Qt::LeftButton, {}, QPoint(p.x, p.y));
        Settle();
    }
    void ClickDot(int index) { Click(m_doc.GetDot(index)->m_pos); }

    QRgb PixelAt(POINT p) { return Pixels().pixel(p.x, p.y); }

    pwtest::CRecordingSound m_sound{pwtest::CRecordingSound::everyFileExists};
};

// Two chains of five dots each, list positions 0-4 and 5-9.
const char* const kTwoChains = "1@40,40 2@80,40 3@120,40 4@160,40 5@200,40 "
                               "1@40,200 2@80,200 3@120,200 4@160,200 5@200,200";

TEST_F(PlayMode, ADoubleClickCountsOnce)
{
    Dots(kTwoChains);
    // What the window system delivers for a double click: the second press
    // arrives as a double-click message.
    const QPointF at(40, 40);
    const QPointF global = Client()->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(Client(), &event);
    }
    Settle();
    EXPECT_EQ(m_sound.Take(), (Events{"1.WAV"}));
    EXPECT_EQ(View().m_currentDot, 0);
}

// The prize sound that Browse chose names its wave file by a full path, in
// any folder; a file there that is no wave file completes the drawing in
// silence.
TEST_F(PlayMode, APrizeFromAnotherFolderIsPlayedFromThereOrNotAtAll)
{
    class CPathRecorder final : public tansy::CSoundDevice {
    public:
        bool Play(const std::string& hostPath, unsigned) override
        {
            m_paths.push_back(hostPath);
            return tansy::ReadWaveFile(hostPath).has_value();
        }
        void Stop() override {}
        std::vector<std::string> m_paths;
    };
    pwtest::TempDir elsewhere;
    const std::vector<std::uint8_t> silence = {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't',
                                               ' ', 16, 0, 0, 0, 1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0,
                                               1, 0, 8, 0, 'd', 'a', 't', 'a', 0, 0, 0, 0};
    pwtest::WriteFile(elsewhere.File("cheer.wav"), silence);
    pwtest::WriteFile(elsewhere.File("notes.wav"), "these are not the sounds you are looking for");
    for (const char* name : {"cheer.wav", "notes.wav"}) {
        CPathRecorder device;
        tansy::SetSoundDevice(&device);
        Dots("1@40,40 2@80,40");
        m_doc.m_prizeSound = elsewhere.File(name);
        ClickDot(0);
        device.m_paths.clear();
        ClickDot(1);
        // The label of the last dot, then the prize that cuts it short.
        ASSERT_EQ(device.m_paths.size(), 2U) << name;
        EXPECT_EQ(device.m_paths.back(), elsewhere.File(name)) << name;
        EXPECT_TRUE(View().m_showCompleted) << name;
        EXPECT_EQ(View().m_currentDot, CdotsView::kDrawingDone) << name;
        tansy::SetSoundDevice(&m_sound);
    }
}

// The view does not capture the mouse: a press inside and a release outside
// is no click, and the press still counts for the next release inside.
TEST_F(PlayMode, AReleaseOutsideTheViewIsNoClick)
{
    Dots(kTwoChains);
    QTest::mousePress(Client(), Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, QPoint(40, Client()->height() + 20));
    Settle();
    EXPECT_EQ(m_sound.Take(), Events{}) << "no beep for a release elsewhere";
    EXPECT_EQ(View().m_currentDot, -1);
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, QPoint(40, 40));
    Settle();
    EXPECT_EQ(m_sound.Take(), (Events{"1.WAV"}));
    EXPECT_EQ(View().m_currentDot, 0);
}

TEST_F(PlayMode, TwoChainsInAnyOrderWithTheHighlightAndThePrize)
{
    Dots(kTwoChains);
    m_doc.m_prizeSound = "tada.wav";
    View().m_highlightNext = true;
    EXPECT_EQ(View().NextDotToHighlight(View().m_currentDot), 0);
    ClickDot(5);  // the second chain may be started first
    EXPECT_EQ(View().m_currentDot, 5);
    for (int i = 6; i <= 9; ++i) {
        ClickDot(i);
    }
    EXPECT_EQ(m_doc.GetDot(8)->m_link, 9);
    EXPECT_EQ(View().NextDotToHighlight(9), 0);  // the chain not yet begun
    for (int i = 0; i <= 3; ++i) {
        ClickDot(i);
    }
    EXPECT_FALSE(View().m_showCompleted);
    m_sound.Take();
    ClickDot(4);
    EXPECT_EQ(m_sound.Take(), (Events{"5.WAV", "tada.wav"}));  // the prize cuts the label short
    EXPECT_EQ(View().m_currentDot, CdotsView::kDrawingDone);
    EXPECT_TRUE(View().m_showCompleted);
    EXPECT_EQ(PixelAt({300, 120}), viewtest::kRed);  // the picture is shown
    ClickDot(0);
    EXPECT_EQ(m_sound.Take(), (Events{kRefusal}));  // a finished drawing only beeps
}

// Starting another chain moves the highlight off a dot that may lie far
// from the click; it must not stay drawn there.
TEST_F(PlayMode, StartingAnotherChainTakesTheOldHighlightAway)
{
    Dots("1@300,40 2@340,40 1@40,200 2@80,200");
    View().m_highlightNext = true;
    View().Invalidate();
    Settle();
    const POINT ring{305, 40};  // inside the doubled radius only
    ASSERT_LT(qGray(PixelAt(ring)), 64) << "dot 0 is highlighted at first";
    ClickDot(2);
    EXPECT_EQ(PixelAt(ring) & 0xFFFFFF, 0xFFFFFFU) << "its highlight is gone";
}

TEST_F(PlayMode, NoLineJoinsTwoChains)
{
    Dots(kTwoChains);
    for (int i = 0; i <= 4; ++i) {
        ClickDot(i);
    }
    EXPECT_NE(PixelAt({100, 40}), viewtest::kWhite);  // the first chain's line
    ClickDot(5);
    EXPECT_EQ(View().m_currentDot, 5);
    EXPECT_EQ(m_doc.GetDot(4)->m_link, -1);
    EXPECT_EQ(PixelAt({120, 120}), viewtest::kWhite);  // nothing between dot 4 and dot 5
    EXPECT_EQ(PixelAt({300, 120}), viewtest::kWhite);  // the picture stays hidden
}

TEST_F(PlayMode, WrongClicksBeepAndChangeNothing)
{
    Dots(kTwoChains);
    struct Case {
        const char* what;
        POINT click;
    } const cases[] = {
        {"a dot that does not start a chain, before the first click", {80, 40}},
        {"next to no dot", {300, 300}},
    };
    for (const auto& c : cases) {
        Click(c.click);
        EXPECT_EQ(m_sound.Take(), (Events{kRefusal})) << c.what;
        EXPECT_EQ(View().m_currentDot, CdotsView::kNoDot) << c.what;
    }
    ClickDot(0);
    ClickDot(1);
    m_sound.Take();
    for (int index : {1, 0, 3}) {  // the current dot, a linked dot, a dot out of order
        ClickDot(index);
        EXPECT_EQ(m_sound.Take(), (Events{kRefusal})) << "dot " << index;
        EXPECT_EQ(View().m_currentDot, 1);
    }
    EXPECT_FALSE(m_doc.CanUndo() && m_doc.m_undoTag != 0);  // the undo copy is the accepted click's
}

TEST_F(PlayMode, AClickTakesTheNearestDotAndNothingBeyondTheCap)
{
    CAppSettings settings;  // a threshold far above the cap
    settings.m_thresh = 500;
    const CScopedAppSettings installed(settings);
    struct Case {
        const char* what;
        const char* layout;
        POINT click;
        int current;  // -1: refused with a beep
    } const cases[] = {
        {"equally near two chain starts: the lower index", "1@100,100 2@600,400 1@220,100 2@600,460", {160, 100}, 0},
        {"nearer to the second", "1@100,100 2@600,400 1@220,100 2@600,460", {161, 100}, 2},
        {"squared distance 32005", "1@100,100 2@600,400", {277, 126}, -1},
        {"squared distance 31905", "1@100,100 2@600,400", {277, 124}, 0},
    };
    for (const auto& c : cases) {
        // Labels are hit too: keep them empty and above their dots, out of the way.
        View().m_labelType = kLabelNone;
        Dots(c.layout);
        for (auto& dot : m_doc.m_dots) {
            dot->m_labelLocation = 7;
        }
        View().Invalidate();
        Settle();
        Click(c.click);
        EXPECT_EQ(View().m_currentDot, c.current) << c.what;
        EXPECT_EQ(m_sound.Take() == Events{kRefusal}, c.current == -1) << c.what;
    }
}

TEST_F(PlayMode, TheHintSaysFindThenTheNextLabelWhileTheViewHasTheFocus)
{
    Dots(kTwoChains);
    View().m_labelType = kLabelLetters;
    for (int i = 0; i <= 2; ++i) {
        ClickDot(i);
    }
    EXPECT_EQ(m_sound.Take(), (Events{"A.WAV", "B.WAV", "C.WAV"}));
    for (int tick = 0; tick < 2; ++tick) {  // every delay, until the next click
        View().OnTimer(1);
        EXPECT_EQ(m_sound.Take(), (Events{"FIND.WAV (wait)", "D.WAV"}));
    }
    Client()->clearFocus();
    View().OnTimer(1);
    EXPECT_TRUE(m_sound.Take().empty());  // silent without the focus
    Client()->setFocus();
    View().m_labelType = kLabelNone;
    View().OnTimer(1);
    EXPECT_TRUE(m_sound.Take().empty());  // and with labels off
}

// The hint's timer: each accepted click starts it with the delay in
// seconds, each tick starts it again, and it stops when nothing is left to
// find or the hint is switched off.
TEST_F(PlayMode, TheHintTimerRunsEveryDelayUntilNothingIsLeft)
{
    CAppSettings& settings = AppSettings();
    const int keptDelay = settings.m_findDelay;
    settings.m_findDelay = 7;
    Dots("1@40,40 2@80,40");
    EXPECT_EQ(View().GetTimerElapse(1), 0U) << "nothing before the first click";
    ClickDot(0);
    EXPECT_EQ(View().GetTimerElapse(1), 7000U);
    View().OnTimer(1);
    EXPECT_EQ(View().GetTimerElapse(1), 7000U) << "started again by its tick";
    ClickDot(1);  // completes the drawing
    View().OnTimer(1);
    EXPECT_EQ(View().GetTimerElapse(1), 0U) << "nothing left to find";

    settings.m_soundFind = 0;
    Dots("1@40,40 2@80,40");
    ClickDot(0);
    EXPECT_EQ(View().GetTimerElapse(1), 0U) << "the hint is off";
    settings.m_soundFind = 1;
    settings.m_findDelay = keptDelay;
}

TEST_F(PlayMode, CompletionWithoutAPrizeSoundPlaysWinAndOneDotCompletes)
{
    Dots("1@100,100");
    ClickDot(0);
    EXPECT_EQ(m_sound.Take(), (Events{"1.WAV", "WIN.WAV"}));
    EXPECT_EQ(View().m_currentDot, CdotsView::kDrawingDone);
}

TEST_F(PlayMode, WithoutDotsEveryClickBeepsAndShowCompletedShowsThePicture)
{
    Dots("");
    Click({100, 100});
    EXPECT_EQ(m_sound.Take(), (Events{kRefusal}));
    EXPECT_EQ(PixelAt({100, 100}), viewtest::kWhite);
    ASSERT_TRUE(View().OnCommand(ID_EDIT_SHOWCOMPLETED));
    Settle();
    EXPECT_EQ(PixelAt({100, 100}), viewtest::kRed);
    EXPECT_TRUE(m_sound.Take().empty());
}

TEST_F(PlayMode, UndoOfTheCompletingClickKeepsThePicture)
{
    Dots("1@40,40 2@120,40");
    ClickDot(0);
    ClickDot(1);
    ASSERT_EQ(View().m_currentDot, CdotsView::kDrawingDone);
    m_sound.Take();
    ASSERT_TRUE(View().OnCommand(tansy::ID_EDIT_UNDO));
    Settle();
    EXPECT_EQ(View().m_currentDot, 0);
    EXPECT_EQ(m_doc.GetDot(0)->m_link, -1);
    EXPECT_TRUE(View().m_showCompleted);
    EXPECT_EQ(PixelAt({300, 120}), viewtest::kRed);
    ClickDot(1);
    EXPECT_EQ(m_sound.Take(), (Events{"2.WAV", "WIN.WAV"}));  // completed again, prize again
}

TEST_F(PlayMode, ClearForgetsTheJoins)
{
    Dots("1@40,40 2@120,40 3@200,40");
    ClickDot(0);
    ClickDot(1);
    ASSERT_TRUE(View().OnCommand(tansy::ID_EDIT_CLEAR));
    EXPECT_EQ(View().m_currentDot, CdotsView::kNoDot);
    EXPECT_EQ(m_doc.GetDot(0)->m_link, -1);
    EXPECT_FALSE(m_doc.CanUndo());
}

TEST_F(PlayMode, TheRubberBandIsRestoredExactlyWhenItMoves)
{
    Dots("1@100,100 2@300,100");
    ClickDot(0);
    const QImage before = Pixels().copy();
    QTest::mouseMove(Client(), QPoint(100, 300));  // a band straight down
    Settle();
    const QPoint onFirstBand(100, 200);
    EXPECT_NE(Pixels().pixel(onFirstBand), before.pixel(onFirstBand));
    QTest::mouseMove(Client(), QPoint(300, 100));  // then straight right
    Settle();
    EXPECT_EQ(Pixels().pixel(onFirstBand), before.pixel(onFirstBand));
    EXPECT_NE(Pixels().pixel(QPoint(200, 100)), before.pixel(QPoint(200, 100)));
    EXPECT_EQ(View().m_rubberEnd, (POINT{300, 100}));
    // Away from the new band, every pixel is as it was before any band.
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const bool onNewBand = std::abs(y - 100) <= 1 && x >= 99 && x <= 301;
            changed += !onNewBand && Pixels().pixel(x, y) != before.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(changed, 0);
    // A repaint draws the band again where it is.
    View().Invalidate();
    Settle();
    EXPECT_NE(Pixels().pixel(QPoint(200, 100)), before.pixel(QPoint(200, 100)));
    EXPECT_EQ(Pixels().pixel(onFirstBand), before.pixel(onFirstBand));
}

TEST_F(PlayMode, ArrowKeysMoveThePointerAndKeepItInside)
{
    Dots("1@40,40");
    QWidget* client = Client();
    QCursor::setPos(client->mapToGlobal(QPoint(50, 60)));
    QTest::keyClick(client, Qt::Key_Right);
    EXPECT_EQ(client->mapFromGlobal(QCursor::pos()), QPoint(51, 60));
    QTest::keyClick(client, Qt::Key_Up);
    EXPECT_EQ(client->mapFromGlobal(QCursor::pos()), QPoint(51, 59));
    QCursor::setPos(client->mapToGlobal(QPoint(-30, 5000)));
    QTest::keyClick(client, Qt::Key_Shift);  // any key brings it back inside
    const tansy::RECT r = View().GetClientRect();
    EXPECT_EQ(client->mapFromGlobal(QCursor::pos()), QPoint(0, r.bottom - 1));
}

TEST_F(PlayMode, ThePencilIsShownOnlyInPlayMode)
{
    Dots("1@40,40");
    EXPECT_EQ(View().GetOuterWidget()->cursor().shape(), Qt::BitmapCursor);
    m_doc.OnCreateModeDotLayout();
    EXPECT_EQ(View().GetOuterWidget()->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
