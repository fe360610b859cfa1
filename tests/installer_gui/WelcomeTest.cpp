// The installer's full-screen window: the welcome and its blinking logo on
// a fake clock (it ends by itself after a minute), the keys and clicks that
// end it, Esc before and after it, and the progress display filling the
// logo with colour.

#include "installer/InstallWindow.h"
#include "installer/InstallerState.h"
#include "installer/Progress.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowWidget.h"
#include "tests/installer_gui/ScreensFixture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

using namespace tansy;

namespace {

// Creates the installer's window, sends it messages and reads pixels from its surface image to
// tell the coloured logo (cyan) from the outline (white). ShowWelcome runs its own loop until a
// key, a click, a close or the time limit ends it; the fake clock moves time on only when that
// loop is idle, so a minute passes at once. The question tests go on to check which messages bring
// up a box and what Yes and No do to the window. The progress tests draw on the same logo after
// the welcome has gone.
constexpr QRgb kCyan = 0xFF00FFFF;
constexpr QRgb kWhite = 0xFFFFFFFF;

class InstallWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RegisterInstallerClass());
        g_mainWindow = CreateWindowEx(0, "kinstall", "Pipwik Installation", WS_POPUP | WS_DLGFRAME, 0, 0, 800, 600,
                                      nullptr);
        ASSERT_TRUE(g_mainWindow);
        ShowWindow(g_mainWindow, SW_SHOWNORMAL);
        // Progress is kept outside the window, so a total from an earlier test would colour the
        // logo at once.
        ResetProgress();
    }
    void TearDown() override
    {
        // Tests that let the installer close have already destroyed the window, and g_mainWindow
        // is then null.
        if (g_mainWindow) {
            DestroyWindow(g_mainWindow);
        }
        MSG msg;
        // Also takes out the quit message that closing the window leaves, which would end the next
        // test's loop early.
        while (PeekMessage(msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // A pixel of the logo's ground, near its top left corner or further in.
    static QRgb LogoPixel(int fromLeft)
    {
        const InstallerLayout layout = CurrentLayout();
        const QImage* surface = WindowSurfaceImage(g_mainWindow);
        // Centre less half the size gives the top left corner. With a width of 528, fromLeft 2
        // reads the pixel 262 columns left of the centre.
        return surface->pixel(layout.logoCentreX - layout.logoWidth / 2 + fromLeft,
                              layout.logoCentreY - layout.logoHeight / 2 + 2);
    }

    // Looks for a quit message and leaves it in the queue; TearDown removes it.
    static bool QuitWaits()
    {
        MSG msg;
        return PeekMessage(msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);
    }

    CFakeClock m_clock;
    CBoxAnswers m_boxes;
};

TEST_F(InstallWindowTest, TheWelcomeBlinksFasterAndEndsByItselfAfterAMinute)
{
    std::vector<QRgb> shown;
    // Called before the timer message is posted, so the pixel still belongs to the frame that is
    // just ending. Timer 2 is the one that times the frames.
    m_clock.m_beforeFire = [&](const CFakeClock::Timer& timer) {
        if (timer.id == 2 && shown.size() < 4) {
            shown.push_back(LogoPixel(2));
        }
    };
    ShowWelcome(g_mainWindow);
    EXPECT_FALSE(WelcomeActive());
    // Frames of 1000, 975, ... 25 ms take 20.5 s; two such runs and 30 more
    // frames pass the minute, during frame 110, which is let finish.
    EXPECT_EQ(m_clock.m_framesStarted, 110);
    // The last 30 frames run from 1000 down to 275 ms and add 19125 to the 41000 of two full runs.
    // Frame 110 starts at 59850, still inside the minute, and ends at 60125.
    EXPECT_EQ(m_clock.m_now, 60125);
    EXPECT_EQ(shown, (std::vector<QRgb>{kCyan, kWhite, kCyan, kWhite})) << "colour on even frames";
    EXPECT_TRUE(m_boxes.m_boxes.empty());
}

// Each message is posted at the first idle moment, so the welcome must end within its first frame.
// Esc is among them: during the welcome it asks nothing.
TEST_F(InstallWindowTest, ReturnAClickOrEscEndTheWelcomeWithoutAQuestion)
{
    const struct {
        unsigned message;
        WPARAM key;
    } enders[] = {{WM_KEYDOWN, VK_RETURN}, {WM_KEYDOWN, VK_ESCAPE}, {WM_LBUTTONDOWN, 0}, {WM_RBUTTONDOWN, 0}};
    for (const auto& ender : enders) {
        // The clock serves all four rows, so its count has to start again for each.
        m_clock.m_framesStarted = 0;
        m_clock.m_onIdle = [&] { PostMessage(g_mainWindow, ender.message, ender.key, 0); };
        ShowWelcome(g_mainWindow);
        EXPECT_EQ(m_clock.m_framesStarted, 1) << "message " << ender.message;
        EXPECT_TRUE(IsWindow(g_mainWindow));
    }
    EXPECT_TRUE(m_boxes.m_boxes.empty());
}

TEST_F(InstallWindowTest, EscAfterTheWelcomeAsksAndYesClosesTheInstaller)
{
    m_clock.m_onIdle = [] { PostMessage(g_mainWindow, WM_KEYDOWN, VK_RETURN, 0); };
    ShowWelcome(g_mainWindow);

    m_boxes.m_answers = {IDNO, IDYES};
    // Sent, not posted, so the box has been answered by the time this returns.
    SendMessage(g_mainWindow, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes.m_boxes[0].text, "Pipwik installation is not yet complete.\nAre you sure you want to exit Install ?");
    EXPECT_EQ(m_boxes.m_boxes[0].caption, "Install Error");
    // The second button is the default, so a careless Return means No.
    EXPECT_EQ(m_boxes.m_boxes[0].style, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2 | MB_SYSTEMMODAL);
    EXPECT_TRUE(IsWindow(g_mainWindow)) << "No keeps the installer";

    // Kept because closing the installer sets g_mainWindow to null.
    const HWND window = g_mainWindow;
    SendMessage(g_mainWindow, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(g_mainWindow, nullptr);
    EXPECT_TRUE(QuitWaits()) << "the copy engine sees the quit between two files";
}

// No welcome is running here, so the close request has to ask first. No leaves the window in
// place, and the second request gets Yes.
TEST_F(InstallWindowTest, ACloseAskedByTheDesktopGetsTheQuestionEscAsks)
{
    m_boxes.m_answers = {IDNO, IDYES};
    SendMessage(g_mainWindow, WM_CLOSE, 0, 0);
    ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes.m_boxes[0].text, "Pipwik installation is not yet complete.\nAre you sure you want to exit Install ?");
    EXPECT_TRUE(IsWindow(g_mainWindow)) << "No keeps the installer";

    const HWND window = g_mainWindow;
    SendMessage(g_mainWindow, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(QuitWaits());
}

TEST_F(InstallWindowTest, ProgressFillsTheLogoFromTheLeftAndNoFurtherThanItsWidth)
{
    m_clock.m_onIdle = [] { PostMessage(g_mainWindow, WM_KEYDOWN, VK_RETURN, 0); };
    ShowWelcome(g_mainWindow);
    // Paints what is still pending, so the pixels read below are up to date.
    UpdateWindow(g_mainWindow);
    const int width = CurrentLayout().logoWidth;
    // The offsets below count on this width: half of it is 264 columns.
    ASSERT_EQ(width, 528);
    EXPECT_EQ(LogoPixel(2), kWhite) << "the copying screen starts with the outline logo";

    BarTotal = 200;
    // 100 of 200 colours 264 of the 528 columns, so column 262 is cyan and column 266 still white.
    AdvanceProgress(100);
    EXPECT_EQ(LogoPixel(2), kCyan);
    EXPECT_EQ(LogoPixel(width / 2 - 2), kCyan);
    EXPECT_EQ(LogoPixel(width / 2 + 2), kWhite);

    AdvanceProgress(300);  // 200 %: the whole logo, and not a column beyond it
    EXPECT_EQ(LogoPixel(width - 2), kCyan);
    EXPECT_NE(LogoPixel(width + 2), kCyan);

    // A full repaint shows the outline again; the next step brings back
    // every column the total covers, not only the new ones.
    AdvanceProgress(-300);
    InvalidateRect(g_mainWindow, nullptr, true);
    UpdateWindow(g_mainWindow);
    EXPECT_EQ(LogoPixel(2), kWhite);
    // Adds nothing to the total of 100, yet draws all 264 columns again.
    AdvanceProgress(0);
    EXPECT_EQ(LogoPixel(2), kCyan);
    EXPECT_EQ(LogoPixel(width / 2 - 2), kCyan);
    EXPECT_EQ(LogoPixel(width / 2 + 2), kWhite);
}

TEST_F(InstallWindowTest, TheStatusLineKeepsUpTo79Characters)
{
    // Longer than the line can hold: of the 100 characters the first 79 must remain.
    const std::string longText(100, 'x');
    SetStatusText(longText.c_str());
    EXPECT_EQ(std::string(StatusText()), longText.substr(0, 79));
    // A shorter text must replace the long one whole, with none of its characters left behind.
    SetStatusText("Copying the game");
    EXPECT_STREQ(StatusText(), "Copying the game");
}

}  // namespace
