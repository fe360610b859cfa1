#include "platform/sound/WaitWithoutInput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace tansy {
namespace {

constexpr int kPollMs = 10;

int g_waitDepth = 0;

struct CHeldWork {
    QPointer<QObject> context;
    std::function<void()> work;
};
std::vector<CHeldWork> g_held;

void RunHeldWork()
{
    if (g_waitDepth > 0) {
        return;  // a later wait asks again when it ends
    }
    // Work may hold back more work, or start a wait of its own.
    std::vector<CHeldWork> held = std::exchange(g_held, {});
    for (CHeldWork& item : held) {
        if (item.context) {
            item.work();
        }
    }
}

// Counts the waits in progress; the outermost, when it ends, lets the held
// work run from the main loop once its caller has returned.
class CWaitScope {
public:
    CWaitScope() { ++g_waitDepth; }
    ~CWaitScope()
    {
        if (--g_waitDepth == 0 && !g_held.empty() && QCoreApplication::instance()) {
            QTimer::singleShot(0, QCoreApplication::instance(), RunHeldWork);
        }
    }
    CWaitScope(const CWaitScope&) = delete;
    CWaitScope& operator=(const CWaitScope&) = delete;
};

}  // namespace

bool IsWaitingWithoutInput()
{
    return g_waitDepth > 0;
}

void RunOutsideWaits(QObject* context, std::function<void()> work)
{
    if (g_waitDepth == 0) {
        work();
        return;
    }
    g_held.push_back({QPointer<QObject>(context), std::move(work)});
}

void WaitWithoutInput(std::int64_t minMs, std::int64_t maxMs, const std::function<bool()>& finished)
{
    if (maxMs < minMs) {
        maxMs = minMs;
    }
    if (!QCoreApplication::instance()) {
        // No event loop to serve (a tool, a test without an application).
        std::this_thread::sleep_for(std::chrono::milliseconds(minMs));
        return;
    }
    const CWaitScope scope;
    // A loop of our own rather than a nested QEventLoop: once the program
    // has asked to quit (the good-bye cue plays after that), a nested event
    // loop returns at once and would cut the sound short.
    QElapsedTimer clock;
    clock.start();
    QTimer tick;  // wakes the wait below while nothing else happens
    tick.start(kPollMs);
    for (;;) {
        const std::int64_t elapsed = clock.elapsed();
        if (elapsed >= maxMs || (elapsed >= minMs && finished())) {
            return;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace tansy
