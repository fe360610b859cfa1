#pragma once
// What the installer's screen tests share: a clock whose time passes only
// when the installer waits, message boxes answered from a list, and the
// dialogs answered by a function of the test.

#include "installer/InstallClock.h"
#include "platform/ui/DialogBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageQueue.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// Time stands still until the installer has nothing left to do; then it
// jumps to the next timer, which fires.
class CFakeClock : public CInstallClock {
public:
    struct Timer {
        tansy::HWND window;
        unsigned id;
        long long due;
    };

    CFakeClock() { SetInstallClock(this); }
    ~CFakeClock() override { SetInstallClock(nullptr); }

    void StartTimer(tansy::HWND window, unsigned id, unsigned milliseconds) override
    {
        StopTimer(window, id);
        m_timers.push_back({window, id, m_now + milliseconds});
        if (id == 2) {
            ++m_framesStarted;
        }
    }
    void StopTimer(tansy::HWND window, unsigned id) override
    {
        std::erase_if(m_timers, [&](const Timer& t) { return t.window == window && t.id == id; });
    }
    void Idle() override
    {
        if (m_onIdle) {
            const auto action = std::move(m_onIdle);
            m_onIdle = nullptr;
            action();
            return;
        }
        if (m_timers.empty()) {
            return;
        }
        const auto next = std::min_element(m_timers.begin(), m_timers.end(),
                                           [](const Timer& a, const Timer& b) { return a.due < b.due; });
        const Timer fired = *next;
        m_timers.erase(next);
        m_now = fired.due;
        if (m_beforeFire) {
            m_beforeFire(fired);
        }
        tansy::PostMessage(fired.window, tansy::WM_TIMER, fired.id, 0);
    }

    long long m_now = 0;
    int m_framesStarted = 0;
    std::vector<Timer> m_timers;
    std::function<void()> m_onIdle;                   // once, instead of letting time pass
    std::function<void(const Timer&)> m_beforeFire;   // sees each timer as it fires
};

// Message boxes answered in turn (IDOK once the list is empty), each one
// recorded.
class CBoxAnswers {
public:
    CBoxAnswers()
    {
        m_old = tansy::SetMessageBoxHandler([this](const tansy::MessageBoxRequest& box) {
            m_boxes.push_back(box);
            if (m_answers.empty()) {
                return static_cast<int>(tansy::IDOK);
            }
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }
    ~CBoxAnswers() { tansy::SetMessageBoxHandler(m_old); }

    std::deque<int> m_answers;
    std::vector<tansy::MessageBoxRequest> m_boxes;

private:
    tansy::MessageBoxHandler m_old;
};

// Dialogs answered by a function, given each dialog as it shows.
class CDialogAnswers {
public:
    explicit CDialogAnswers(std::function<void(tansy::CDialogBox&)> answer)
    {
        m_old = tansy::SetDialogShownHook(std::move(answer));
    }
    ~CDialogAnswers() { tansy::SetDialogShownHook(m_old); }

private:
    tansy::DialogShownHook m_old;
};
