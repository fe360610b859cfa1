#include "platform/ui/MessageQueue.h"

#include "platform/ui/Window.h"
#include "platform/ui/WindowObject.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>

namespace tansy {
namespace {

struct CTimerEntry {
    std::unique_ptr<QTimer> timer;
    bool due = false;
};

struct CQueueState {
    std::deque<MSG> posted;
    std::map<std::pair<HWND, unsigned>, CTimerEntry> timers;
    bool quitPending = false;
    int exitCode = 0;
    // How many of our loops are taking messages right now (inside a
    // GetMessage or PeekMessage); while one is, it dispatches, not Qt's loop.
    int takers = 0;
    bool drainScheduled = false;
};

CQueueState& State()
{
    static CQueueState state;
    return state;
}

void ScheduleDrain();

// The window matches the filter when it is the filter or lies inside it.
bool WindowMatches(HWND hwnd, HWND filter)
{
    if (filter == nullptr) {
        return true;
    }
    for (HWND w = hwnd; w != nullptr; w = IsWindow(w) ? w->m_parent : nullptr) {
        if (w == filter) {
            return true;
        }
    }
    return false;
}

bool Matches(const MSG& msg, HWND filter, unsigned first, unsigned last)
{
    if (filter != nullptr && msg.hwnd == nullptr) {
        return false;
    }
    if (!WindowMatches(msg.hwnd, filter)) {
        return false;
    }
    return (first == 0 && last == 0) || (msg.message >= first && msg.message <= last);
}

MSG MakeMsg(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam)
{
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch());
    GetCursorPos(&msg.pt);
    return msg;
}

// The next message in the platform's order of priority: posted messages
// and input, then WM_QUIT, then WM_PAINT, then WM_TIMER.
bool FindMessage(MSG& msg, HWND filter, unsigned first, unsigned last, bool remove)
{
    CQueueState& state = State();
    for (auto it = state.posted.begin(); it != state.posted.end(); ++it) {
        if (Matches(*it, filter, first, last)) {
            msg = *it;
            if (remove) {
                state.posted.erase(it);
            }
            return true;
        }
    }
    // WM_QUIT ends every loop, whatever it waits for.
    if (state.quitPending) {
        msg = MakeMsg(nullptr, WM_QUIT, static_cast<WPARAM>(state.exitCode), 0);
        if (remove) {
            state.quitPending = false;
        }
        return true;
    }
    for (HWND hwnd : LiveWindows()) {
        RECT update;
        const MSG paint = MakeMsg(hwnd, WM_PAINT, 0, 0);
        if (hwnd->m_client && hwnd->m_client->Surface().GetUpdateRect(update) && Matches(paint, filter, first, last)) {
            msg = paint;
            return true;
        }
    }
    for (auto& [key, entry] : state.timers) {
        const MSG tick = MakeMsg(key.first, WM_TIMER, key.second, 0);
        if (entry.due && Matches(tick, filter, first, last)) {
            msg = tick;
            if (remove) {
                entry.due = false;
            }
            return true;
        }
    }
    return false;
}

// Runs Qt's events once as one of our loops: what they post waits for us.
void RunQtEvents(QEventLoop::ProcessEventsFlags flags)
{
    CQueueState& state = State();
    ++state.takers;
    QCoreApplication::processEvents(flags);
    --state.takers;
}

bool HasWaiting()
{
    MSG msg;
    return FindMessage(msg, nullptr, 0, 0, false);
}

// Qt's loop is the program's loop: it dispatches what waits whenever none
// of ours is taking messages. A quit message is left for the program.
void Drain()
{
    CQueueState& state = State();
    state.drainScheduled = false;
    if (state.takers > 0) {
        return;
    }
    PumpWaitingMessages();
}

void ScheduleDrain()
{
    CQueueState& state = State();
    if (state.drainScheduled || QCoreApplication::instance() == nullptr) {
        return;
    }
    state.drainScheduled = true;
    QTimer::singleShot(0, QCoreApplication::instance(), &Drain);
}

// After one of our loops stops taking, anything left is Qt's loop's to dispatch.
void AfterTaking()
{
    if (State().takers == 0 && HasWaiting()) {
        ScheduleDrain();
    }
}

}  // namespace

bool PostMessage(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd != nullptr && !IsWindow(hwnd)) {
        return false;
    }
    State().posted.push_back(MakeMsg(hwnd, message, wParam, lParam));
    ScheduleDrain();
    return true;
}

LRESULT SendMessage(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == HWND_BROADCAST) {
        // Windows made by the procedures called go unasked.
        // A copy, since the procedures may make and destroy windows meanwhile.
        const std::vector<HWND> windows = LiveWindows();  // NOLINT(performance-unnecessary-copy-initialization)
        for (HWND w : windows) {
            if (IsWindow(w) && w->HasProcedure() && w->m_parent == nullptr) {
                w->m_proc(w, message, wParam, lParam);
            }
        }
        return 0;
    }
    if (!IsWindow(hwnd) || !hwnd->HasProcedure()) {
        return 0;
    }
    return hwnd->m_proc(hwnd, message, wParam, lParam);
}

bool PeekMessage(MSG& msg, HWND hwnd, unsigned first, unsigned last, unsigned options)
{
    RunQtEvents(QEventLoop::AllEvents);
    const bool found = FindMessage(msg, hwnd, first, last, (options & PM_REMOVE) != 0);
    AfterTaking();
    return found;
}

int GetMessage(MSG& msg, HWND hwnd, unsigned first, unsigned last)
{
    RunQtEvents(QEventLoop::AllEvents);
    while (!FindMessage(msg, hwnd, first, last, true)) {
        RunQtEvents(QEventLoop::WaitForMoreEvents);
    }
    AfterTaking();
    return msg.message == WM_QUIT ? 0 : 1;
}

bool TranslateMessage(const MSG& /*msg*/)
{
    return false;
}

LRESULT DispatchMessage(const MSG& msg)
{
    if (!IsWindow(msg.hwnd)) {
        return 0;
    }
    if (msg.message == WM_PAINT) {
        UpdateWindow(msg.hwnd);
        return 0;
    }
    return SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

void PostQuitMessage(int exitCode)
{
    State().quitPending = true;
    State().exitCode = exitCode;
    ScheduleDrain();
}

unsigned SetTimer(HWND hwnd, unsigned id, unsigned elapseMs)
{
    if (!IsWindow(hwnd) || QCoreApplication::instance() == nullptr) {
        return 0;
    }
    CTimerEntry& entry = State().timers[{hwnd, id}];
    if (!entry.timer) {
        entry.timer = std::make_unique<QTimer>();
        QObject::connect(entry.timer.get(), &QTimer::timeout, [key = std::make_pair(hwnd, id)] {
            const auto it = State().timers.find(key);
            if (it != State().timers.end()) {
                it->second.due = true;
                ScheduleDrain();
            }
        });
    }
    entry.due = false;
    entry.timer->start(static_cast<int>(std::max(1U, elapseMs)));
    return id;
}

bool KillTimer(HWND hwnd, unsigned id)
{
    return State().timers.erase({hwnd, id}) > 0;
}

bool PumpWaitingMessages()
{
    MSG msg;
    while (FindMessage(msg, nullptr, 0, 0, false)) {
        if (msg.message == WM_QUIT) {
            return false;
        }
        FindMessage(msg, nullptr, 0, 0, true);
        DispatchMessage(msg);
    }
    return true;
}

void ForgetWindowMessages(HWND hwnd)
{
    CQueueState& state = State();
    std::erase_if(state.posted, [hwnd](const MSG& msg) { return msg.hwnd == hwnd; });
    std::erase_if(state.timers, [hwnd](const auto& entry) { return entry.first.first == hwnd; });
}

}  // namespace tansy
