// The queue: posted messages in order, then WM_QUIT, then WM_PAINT, then
// WM_TIMER; filters by window and range; peeking without removing; timers
// that post at most one WM_TIMER at a time; dispatch by Qt's own loop.
#include "tests/ui/UiTestWindow.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

using namespace tansy;
using namespace uitest;

// Gives each test its own window with its first paint done and the log of received messages
// emptied, so a test counts only what it causes itself.
class MessageQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestClasses();
        m_hwnd = CreateWindowEx(0, "uitest", "", WS_POPUP, 0, 0, 40, 40, nullptr);
        ASSERT_NE(m_hwnd, nullptr);
        // Take the first paint out of the way.
        UpdateWindow(m_hwnd);
        Received().clear();
    }
    void TearDown() override
    {
        DestroyWindow(m_hwnd);
        MSG msg;
        // Whatever a test left in the queue, a pending WM_QUIT included, would otherwise turn up
        // in the next one.
        while (PeekMessage(msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    HWND m_hwnd = nullptr;
};

TEST_F(MessageQueueTest, GetMessageTakesPostedThenQuitThenPaint)
{
    PostMessage(m_hwnd, WM_USER + 1, 11, 0);
    // Posted between two messages on purpose: WM_QUIT still has to wait until both are taken.
    // GetMessage answers it with 0 and every other message here with 1, and the exit code 3
    // arrives in wParam.
    PostQuitMessage(3);
    PostMessage(m_hwnd, WM_USER + 2, 22, 0);
    InvalidateRect(m_hwnd, nullptr, true);
    MSG msg;
    ASSERT_EQ(GetMessage(msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, WM_USER + 1U);
    EXPECT_EQ(msg.hwnd, m_hwnd);
    ASSERT_EQ(GetMessage(msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, WM_USER + 2U);
    EXPECT_EQ(GetMessage(msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3U);
    ASSERT_EQ(GetMessage(msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, WM_PAINT);
    // Painting settles the invalid area, so the peek below must find no second WM_PAINT.
    DispatchMessage(msg);
    EXPECT_EQ(PaintCount() > 0, true);
    EXPECT_FALSE(PeekMessage(msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, PeekFiltersByRangeAndWindowAndCanLeaveTheMessage)
{
    PostMessage(m_hwnd, WM_USER, 0, 0);
    // Stands behind WM_USER in the queue, so the range filter has to pass over the earlier message
    // to find it. The 7 in lParam identifies it.
    PostMessage(m_hwnd, WM_DDE_FIRST + 4, 0, 7);
    PostMessage(nullptr, WM_USER + 5, 0, 0);
    MSG msg;
    // PM_NOREMOVE leaves the message in place: the next peek finds it again and removes it, and
    // the third finds nothing.
    ASSERT_TRUE(PeekMessage(msg, nullptr, WM_DDE_FIRST, WM_DDE_LAST, PM_NOREMOVE));
    EXPECT_EQ(msg.lParam, 7);
    ASSERT_TRUE(PeekMessage(msg, nullptr, WM_DDE_FIRST, WM_DDE_LAST, PM_REMOVE));
    EXPECT_FALSE(PeekMessage(msg, nullptr, WM_DDE_FIRST, WM_DDE_LAST, PM_REMOVE));
    // A window filter leaves thread messages alone.
    ASSERT_TRUE(PeekMessage(msg, m_hwnd, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_FALSE(PeekMessage(msg, m_hwnd, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(msg, nullptr, 0, 0, PM_REMOVE));
    // The message posted without a window comes out only now that the window filter is gone.
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_EQ(msg.message, WM_USER + 5U);
}

TEST_F(MessageQueueTest, ATimerPostsOneTickAtATimeUntilKilled)
{
    ASSERT_EQ(SetTimer(m_hwnd, 2, 5), 2U);
    QElapsedTimer clock;
    clock.start();
    MSG msg;
    ASSERT_EQ(GetMessage(msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.wParam, 2U);
    // However long nobody takes them, ticks do not pile up.
    while (clock.elapsed() < 40) {
        QCoreApplication::processEvents();
    }
    int ticks = 0;
    while (PeekMessage(msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
        ++ticks;
    }
    // In 40 ms a 5 ms timer could fire about eight times, yet at most one tick may be waiting.
    // None is fine as well, because processEvents may have dispatched it already.
    EXPECT_LE(ticks, 1);
    EXPECT_TRUE(KillTimer(m_hwnd, 2));
    // The first call removed the timer, so there is nothing left to kill.
    EXPECT_FALSE(KillTimer(m_hwnd, 2));
    // A timer without a window is turned down with 0.
    EXPECT_EQ(SetTimer(nullptr, 1, 5), 0U);
}

TEST_F(MessageQueueTest, QtsLoopDispatchesWhenNoLoopOfOursTakesMessages)
{
    PostMessage(m_hwnd, WM_USER + 9, 1, 2);
    // Nothing here calls GetMessage or PeekMessage, so the message can reach the window procedure
    // only through Qt's event loop.
    Settle();
    const auto seen = ReceivedOf(WM_USER + 9);
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].lParam, 2);
}

TEST_F(MessageQueueTest, SendIsImmediateAndBroadcastReachesTopLevelWindows)
{
    HWND other = CreateWindowEx(0, "uitest", "", WS_POPUP, 0, 0, 10, 10, nullptr);
    // Drops what the creation of the second window logged, so the counts below cover only the
    // sends.
    Received().clear();
    EXPECT_EQ(SendMessage(m_hwnd, WM_USER + 3, 0, 0), 0);
    // Already logged although no loop has run: the window procedure was called before SendMessage
    // returned.
    ASSERT_EQ(Received().size(), 1U);
    SendMessage(HWND_BROADCAST, WM_USER + 4, 0, 0);
    const auto seen = ReceivedOf(WM_USER + 4);
    ASSERT_EQ(seen.size(), 2U);
    // The broadcast is expected to visit the windows in the order they were created.
    EXPECT_EQ(seen[0].hwnd, m_hwnd);
    EXPECT_EQ(seen[1].hwnd, other);
    DestroyWindow(other);
    // Posting to a destroyed window has to fail instead of queueing a message that nobody can
    // receive.
    EXPECT_FALSE(PostMessage(other, WM_USER, 0, 0));
}

}  // namespace
