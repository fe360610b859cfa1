// Window timers, as the play mode's hint uses them: the id comes back,
// setting an id again restarts it, and a killed timer stays quiet.

#include "platform/framework/Wnd.h"
#include "platform/sound/WaitWithoutInput.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <vector>

#include <gtest/gtest.h>

using namespace tansy;

namespace {

class CTimedWnd : public CWnd {
public:
    void OnTimer(unsigned id) override { m_fired.push_back(id); }
    std::vector<unsigned> m_fired;
};

void Spin(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

TEST(WndTimerTest, TimersFireWithTheirIdUntilKilled)
{
    CTimedWnd wnd;
    EXPECT_EQ(wnd.SetTimer(1, 20), 1U);
    Spin(120);
    ASSERT_FALSE(wnd.m_fired.empty());
    for (unsigned id : wnd.m_fired) {
        EXPECT_EQ(id, 1U);
    }
    EXPECT_TRUE(wnd.KillTimer(1));
    EXPECT_FALSE(wnd.KillTimer(1));
    wnd.m_fired.clear();
    Spin(80);
    EXPECT_TRUE(wnd.m_fired.empty());
}

TEST(WndTimerTest, SettingATimerAgainRestartsIt)
{
    CTimedWnd wnd;
    wnd.SetTimer(7, 500);
    // Restarted every 40 ms, a 500 ms timer does not come due.
    for (int i = 0; i < 5; ++i) {
        Spin(40);
        wnd.SetTimer(7, 500);
    }
    EXPECT_TRUE(wnd.m_fired.empty());
    Spin(900);
    EXPECT_FALSE(wnd.m_fired.empty());
}

}  // namespace

// A timer that comes due while a handler waits for its sound does not run
// inside that handler; it fires once, after the handler has returned.
TEST(WndTimerTest, ATimerDueDuringAWaitingSoundFiresOnceAfterTheHandler)
{
    CTimedWnd wnd;
    wnd.SetTimer(1, 20);
    tansy::WaitWithoutInput(200, 200, [] { return true; });
    EXPECT_TRUE(wnd.m_fired.empty()) << "no timer inside the waiting handler";
    QCoreApplication::processEvents();
    EXPECT_EQ(wnd.m_fired, (std::vector<unsigned>{1}));
    wnd.KillTimer(1);
}
