// Input reaches the window procedure as the platform's messages: keys with
// their virtual keys and Alt flags, clicks and double clicks by class style,
// button clicks as WM_COMMAND, and nothing at all while disabled.
#include "tests/ui/UiTestWindow.h"

#include "platform/ui/WindowWidget.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace tansy;
using namespace uitest;

// The input tests open a window whose class uses RecordingProc, send Qt events to its client
// widget, let the queue drain with Settle and then read the log through ReceivedOf. The log is one
// static vector shared by every test in the program, so it must be emptied after the setup steps
// and before the input being measured.
class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }
    HWND Open(const char* className)
    {
        HWND hwnd = CreateWindowEx(0, className, "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr);
        EXPECT_NE(hwnd, nullptr);
        // Creating and showing the window puts messages of its own in the log. They are delivered
        // first and cleared afterwards; in the other order, late ones would be counted as the
        // test's input.
        Settle();
        Received().clear();
        return hwnd;
    }
};

TEST_F(WindowInputTest, KeysArriveAsVirtualKeysAndAltMakesSystemKeys)
{
    HWND hwnd = Open("uitest");
    QWidget* client = ClientWidgetOfWindow(hwnd);
    QTest::keyClick(client, Qt::Key_PageDown);
    QTest::keyClick(client, Qt::Key_P, Qt::AltModifier);
    QTest::keyClick(client, Qt::Key_Return);
    Settle();
    // Three key clicks leave only two plain key messages, because the P pressed with Alt arrives
    // as WM_SYSKEYDOWN instead.
    const auto down = ReceivedOf(WM_KEYDOWN);
    ASSERT_EQ(down.size(), 2U);
    EXPECT_EQ(down[0].wParam, VK_NEXT);
    EXPECT_EQ(down[1].wParam, VK_RETURN);
    // The Alt flag sits in the upper half of the low 32 bits of lParam, so the value is made
    // unsigned before HIWORD takes that half.
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(down[0].lParam)) & KF_ALTDOWN, 0U);
    // Alt itself comes first, as a system key too.
    const auto sys = ReceivedOf(WM_SYSKEYDOWN);
    ASSERT_EQ(sys.size(), 2U);
    EXPECT_EQ(sys[0].wParam, VK_MENU);
    EXPECT_EQ(sys[1].wParam, static_cast<WPARAM>('P'));
    EXPECT_NE(HIWORD(static_cast<std::uintptr_t>(sys[1].lParam)) & KF_ALTDOWN, 0U);
    DestroyWindow(hwnd);
}

TEST_F(WindowInputTest, DoubleClicksNeedTheClassStyle)
{
    struct Case {
        const char* className;
        std::vector<unsigned> expected;
    };
    // Both rows get the same two clicks. Only the third message differs: a class without
    // CS_DBLCLKS sees a second plain press.
    const Case cases[] = {
        {"uitest", {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {"uitest-single", {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
    };
    for (const Case& c : cases) {
        HWND hwnd = Open(c.className);
        QTest::mouseClick(ClientWidgetOfWindow(hwnd), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
        // The second click is one pixel to the right, still near enough to pair with the first.
        // The x check below therefore accepts 30 and upwards, while y must be exactly 20.
        QTest::mouseClick(ClientWidgetOfWindow(hwnd), Qt::LeftButton, Qt::NoModifier, QPoint(31, 20));
        Settle();
        std::vector<unsigned> buttons;
        for (const MSG& m : Received()) {
            // This filter relies on WM_LBUTTONUP having a number between the two bounds. Paints,
            // moves and other messages outside the range are left out.
            if (m.message >= WM_LBUTTONDOWN && m.message <= WM_LBUTTONDBLCLK) {
                buttons.push_back(m.message);
                EXPECT_GE(GET_X_LPARAM(m.lParam), 30);
                EXPECT_EQ(GET_Y_LPARAM(m.lParam), 20);
            }
        }
        EXPECT_EQ(buttons, c.expected) << c.className;
        DestroyWindow(hwnd);
    }
}

TEST_F(WindowInputTest, AButtonClickSendsWmCommandWithItsIdAndHandle)
{
    HWND hwnd = Open("uitest");
    HWND button = CreateWindowEx(0, "BUTTON", "&Next", WS_CHILD | WS_VISIBLE, 10, 10, 60, 24, hwnd, 7);
    ASSERT_NE(button, nullptr);
    Settle();
    // Drops whatever creating the button sent to its parent, so that the counts below come from
    // the click and the key alone.
    Received().clear();
    QTest::mouseClick(WidgetOfWindow(button), Qt::LeftButton);
    Settle();
    // The mnemonic is the window procedure's to act on, not the button's.
    QTest::keyClick(ClientWidgetOfWindow(hwnd), Qt::Key_N, Qt::AltModifier);
    Settle();
    const auto commands = ReceivedOf(WM_COMMAND);
    // The mouse click accounts for this one command; Alt+N must not add a second.
    ASSERT_EQ(commands.size(), 1U);
    // The low word of wParam carries the id 7 given at creation, the high word the notification
    // code, and lParam the button's handle.
    EXPECT_EQ(LOWORD(commands[0].wParam), 7);
    EXPECT_EQ(HIWORD(commands[0].wParam), BN_CLICKED);
    EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(button));
    // One for Alt and one for N: the mnemonic key reached the parent's procedure.
    EXPECT_EQ(ReceivedOf(WM_SYSKEYDOWN).size(), 2U);
    DestroyWindow(hwnd);
}

TEST_F(WindowInputTest, ADisabledWindowHearsNothingAndEnableReportsThePreviousState)
{
    HWND hwnd = Open("uitest");
    // The result tells whether the window was disabled before the call: false here, and true when
    // it is enabled again below.
    EXPECT_FALSE(EnableWindow(hwnd, false));
    EXPECT_FALSE(IsWindowEnabled(hwnd));
    Received().clear();
    QTest::mouseClick(ClientWidgetOfWindow(hwnd), Qt::LeftButton);
    QTest::keyClick(ClientWidgetOfWindow(hwnd), Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(ReceivedOf(WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(ReceivedOf(WM_KEYDOWN).empty());
    EXPECT_TRUE(EnableWindow(hwnd, true));
    EXPECT_TRUE(IsWindowEnabled(hwnd));
    DestroyWindow(hwnd);
}

TEST_F(WindowInputTest, ACloseAskedByTheDesktopReachesTheProcedureWithOrWithoutACaption)
{
    for (std::uint32_t style : {WS_POPUP, WS_POPUP | WS_CAPTION | WS_SYSMENU}) {
        HWND hwnd = CreateWindowEx(0, "uitest", "", style | WS_VISIBLE, 0, 0, 120, 80, nullptr);
        ASSERT_NE(hwnd, nullptr);
        Settle();
        Received().clear();
        WidgetOfWindow(hwnd)->close();
        Settle();
        EXPECT_EQ(ReceivedOf(WM_CLOSE).size(), 1U) << style;
        // The default procedure answers a close by destroying the window.
        EXPECT_FALSE(IsWindow(hwnd)) << style;
    }
}

TEST_F(WindowInputTest, AFrameworkWidgetTakesPartAsAWindow)
{
    auto* widget = new QWidget;
    widget->resize(50, 30);
    HWND hwnd = WindowFromWidget(widget);
    // Asking a second time must give the same handle, not a second window for the same widget.
    EXPECT_EQ(WindowFromWidget(widget), hwnd);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(GetClientRect(hwnd), (RECT{0, 0, 50, 30}));
    EnableWindow(hwnd, false);
    EXPECT_FALSE(widget->isEnabled());
    // The test owns the widget, and deleting it directly must also retire its handle.
    delete widget;
    EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
