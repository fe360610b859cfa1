// A soak of play mode on a real X display (run under Xvfb): a drawing is
// played to completion over and over, with Undo, Clear, wrong clicks and the
// hint's timer firing between the clicks, the highlight on and no sound
// server. After every step the pixels on the screen must be the pixels of
// the view's window surface, and the surface must be what a repaint of the
// whole window makes: a repaint lost on the way leaves the child looking at
// a drawing that is no longer so.
// PW_SOAK_CLICKS sets how many clicks (default a short run); the resident
// memory after the first tenth of them must not grow by the end.
#include "applogic/AppSettings.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "platform/core/Random.h"
#include "platform/core/Sound.h"
#include "platform/core/CommandIds.h"
#include "platform/sound/LoadedSoundDevice.h"
#include "tests/support/TestEnvironment.h"
#include "view/dotsView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

using tansy::POINT;

// A short cue: silence of the given length, as a cue file holds it.
std::string SilentWave(int lengthMs)
{
    const std::uint32_t rate = 8000;
    const std::uint32_t samples = rate * static_cast<std::uint32_t>(lengthMs) / 1000;
    std::string b = "RIFF";
    auto put32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    auto put16 = [&b](std::uint32_t v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>((v >> 8) & 0xFF);
    };
    put32(36 + samples);
    b += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate);
    put16(1);
    put16(8);
    b += "data";
    put32(samples);
    b += std::string(samples, static_cast<char>(0x80));
    return b;
}

long ResidentKiB()
{
    long pages = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class PlaySoak : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            GTEST_SKIP() << "needs an X display (run under Xvfb)";
        }
        // The cues beside the "program": short, so that waiting ones pass quickly.
        for (int n = 1; n <= 20; ++n) {
            pwtest::WriteFile(m_cues.File(std::to_string(n) + ".WAV"), SilentWave(20));
        }
        pwtest::WriteFile(m_cues.File("WIN.WAV"), SilentWave(20));
        pwtest::WriteFile(m_cues.File("FIND.WAV"), SilentWave(150));
        // Clicks through the X server are slow to make; PW_SOAK_X_CLICKS=0
        // leaves them out of a long run.
        const char* xClicks = std::getenv("PW_SOAK_X_CLICKS");
        m_xdotool = !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() &&
                    (xClicks == nullptr || std::atoi(xClicks) != 0);
        tansy::SetModuleFileNameForTesting(m_cues.File("PIPWIK.EXE"));
        tansy::SetSoundDevice(&m_sound);
        tansy::WritePrivateProfileString(kAppSection, nullptr, nullptr, kIniFile);

        m_doc.m_pPicture = std::make_unique<tansy::CBitmap>(300, 200, 0xFFFF8800U);
        // A chain of 24 dots in a zigzag across the top, whose labels from 21
        // on are said in two waiting parts (20, then the units), and a chain
        // of 3 below.
        for (int i = 0; i < 24; ++i) {
            AddDot(i + 1, POINT{15 + i * 11, i % 2 == 0 ? 30 : 60});
        }
        for (int i = 0; i < 3; ++i) {
            AddDot(i + 1, POINT{40 + i * 100, i == 1 ? 160 : 150});
        }
        m_view.m_highlightNext = 1;
        m_view.SetDocument(&m_doc);
        m_host.resize(420, 320);
        m_host.show();
        ASSERT_TRUE(m_view.Create(&m_host, nullptr));
        m_view.GetOuterWidget()->resize(400, 300);
        m_view.GetOuterWidget()->show();
        m_doc.UpdateAllViews(kHintNewPicture);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_host));
        // The window manager's part is Qt's here (Xvfb runs none): the
        // window is activated, and the view takes the focus once it is.
        m_host.activateWindow();
        (void)QTest::qWaitForWindowActive(&m_host, 5000);
        for (int i = 0; i < 100 && !Client()->hasFocus(); ++i) {
            Client()->setFocus();
            QTest::qWait(50);
        }
        Settle();
    }
    void TearDown() override
    {
        tansy::SetSoundDevice(nullptr);
        tansy::SetModuleFileNameForTesting("");
    }

    QWidget* Client() { return m_view.GetSafeHwnd(); }

    void AddDot(int number, POINT at)
    {
        m_doc.m_dots.push_back(std::make_unique<CDot>());
        m_doc.m_dots.back()->Init(static_cast<std::uint16_t>(number), 4, 0, at);
    }

    // Lets every pending event and paint happen, as the idle game would.
    void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents();
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

    // The screen's pixels of the view's client area against its surface.
    std::string ScreenDifference()
    {
        QWidget* client = Client();
        const QPoint corner = client->mapTo(&m_host, QPoint(0, 0));
        const QImage screen = m_host.screen()
                                  ->grabWindow(m_host.winId(), corner.x(), corner.y(), client->width(),
                                               client->height())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        const QImage& surface = m_view.GetSurface()->Image();
        if (screen.size() != surface.size()) {
            return "sizes differ";
        }
        for (int y = 0; y < surface.height(); ++y) {
            for (int x = 0; x < surface.width(); ++x) {
                if ((screen.pixel(x, y) & 0xFFFFFFU) != (surface.pixel(x, y) & 0xFFFFFFU)) {
                    return "first at " + std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
        return {};
    }

    // A click at a point of the drawing: delivered straight to the window,
    // or, when real, through the X server as a person's click arrives, while
    // the program goes on with whatever it was doing (a waiting hint).
    // The surface against a repaint of the whole window from the view's
    // state now: a repaint that was lost leaves the surface stale.
    std::string StaleSurface()
    {
        const QImage before = m_view.GetSurface()->Image().copy();
        m_view.Invalidate();
        m_view.UpdateWindow();
        const QImage& after = m_view.GetSurface()->Image();
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                if (before.pixel(x, y) != after.pixel(x, y)) {
                    return "first at " + std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
        return {};
    }

    void Click(POINT p, bool real = false)
    {
        const POINT scroll = m_view.GetScrollPosition();
        const QPoint at(p.x - scroll.x, p.y - scroll.y);
        if (!real) {
            QTest::mouseMove(Client(), at);
            QTest::mouseClick(Client(), Qt::LeftButton, {}, at);
            return;
        }
        const QPoint global = Client()->mapToGlobal(at);
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()),
                                                  QString::number(global.y()), QStringLiteral("click"),
                                                  QStringLiteral("1")});
        QElapsedTimer clock;
        clock.start();
        while (xdotool.state() != QProcess::NotRunning && clock.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            xdotool.waitForFinished(1);
        }
        // The press and release travel through the X server meanwhile.
        QTest::qWait(30);
    }

    // Undo as the command runs it: only while the document can undo.
    bool Undo()
    {
        if (!m_doc.CanUndo()) {
            return false;
        }
        m_view.OnCommand(tansy::ID_EDIT_UNDO);
        return true;
    }

    // One step of a child's game, chosen by the generator; returns its name.
    std::string Step()
    {
        const int roll = tansy::rand() % 100;
        if (roll < 4) {
            return Undo() ? "undo" : "undo (disabled)";
        }
        if (roll < 6) {
            m_view.OnCommand(tansy::ID_EDIT_CLEAR);
            return "clear";
        }
        if (roll < 12) {
            // The hint's timer comes due, fired from the event loop, and the
            // child clicks the next dot while "FIND" is being said.
            QTimer::singleShot(0, Client(), [this] { m_view.OnTimer(1); });
            CDot* dot = m_doc.GetDot(m_view.NextDotToHighlight(m_view.m_currentDot));
            if (dot != nullptr && m_xdotool) {
                Click(dot->m_pos, true);
                return "hint, and a click during it";
            }
            return "hint";
        }
        if (roll < 20) {
            Click(POINT{5 + tansy::rand() % 290, 5 + tansy::rand() % 190});
            return "click anywhere";
        }
        // The dot a child would click next: after the current one, or a chain start.
        const int next = m_view.NextDotToHighlight(m_view.m_currentDot);
        CDot* dot = m_doc.GetDot(next);
        if (dot == nullptr) {
            // Complete: Undo the completing click, so that the last dot is
            // clicked again.
            return Undo() ? "undo after completing" : "complete, nothing to undo";
        }
        const bool real = m_xdotool && roll % 4 == 0;
        Click(dot->m_pos, real);
        return "click dot " + std::to_string(next) + (real ? " through X" : "");
    }

    pwtest::TempDir m_cues;
    bool m_xdotool = false;
    tansy::CLoadedSoundDevice m_sound;
    CdotsDoc m_doc;
    // The host goes last, after the view that lives in it.
    QWidget m_host;
    CdotsView m_view;
};

int SoakClicks()
{
    const char* text = std::getenv("PW_SOAK_CLICKS");
    return text != nullptr ? std::max(100, std::atoi(text)) : 1000;
}

TEST_F(PlaySoak, TheScreenAlwaysShowsTheSurface)
{
    tansy::srand(12345);
    const int steps = SoakClicks();
    ASSERT_TRUE(Client()->hasFocus()) << "the hint needs the view to have the focus";
    long warm = 0;
    int completions = 0;
    for (int i = 0; i < steps; ++i) {
        const bool wasDone = m_view.m_currentDot == CdotsView::kDrawingDone;
        const std::string what = Step();
        Settle();
        completions += !wasDone && m_view.m_currentDot == CdotsView::kDrawingDone ? 1 : 0;
        const std::string difference = ScreenDifference();
        ASSERT_EQ(difference, "") << "step " << i << " (" << what << "): the screen is not the surface";
        const std::string stale = StaleSurface();
        ASSERT_EQ(stale, "") << "step " << i << " (" << what << "): the surface missed a repaint";
        Settle();
        if (i == steps / 10) {
            warm = ResidentKiB();
        }
    }
    const long end = ResidentKiB();
    std::printf("%d steps, %d completions, resident %ld KiB after the first tenth, %ld KiB at the end\n", steps,
                completions, warm, end);
    EXPECT_GT(completions, steps / 100) << "the drawing was completed again and again";
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed memory in quarantine, so the resident
    // size grows by design; its leak checker at exit stands in here.
    (void)warm;
    (void)end;
#else
    EXPECT_LT(end - warm, 4096) << "memory grew over the run";
#endif
}

}  // namespace

// The program's environment: private folders, the X display, and no sound
// server (none is running in the private runtime folder, and the client may
// not start one).
int main(int argc, char** argv)
{
    pwtest::IsolateEnvironment();
    pwtest::HideSoundServer();
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
