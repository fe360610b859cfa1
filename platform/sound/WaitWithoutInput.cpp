#include "platform/sound/WaitWithoutInput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <thread>

namespace tansy {
namespace {

constexpr int kPollMs = 10;

}  // namespace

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
