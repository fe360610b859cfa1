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
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kPollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        const std::int64_t elapsed = clock.elapsed();
        if (elapsed >= maxMs || (elapsed >= minMs && finished())) {
            loop.quit();
        }
    });
    poll.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace tansy
