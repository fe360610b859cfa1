#include "platform/core/BackgroundThread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <utility>

namespace tansy {

namespace {

// The weakest nice value; on Linux each thread has its own.
constexpr int kLowestPriority = 19;

}  // namespace

std::jthread StartBackgroundThread(std::function<void()> work)
{
    return std::jthread([work = std::move(work)] {
        // A failure leaves the thread at the priority it was given, which
        // only makes the work as urgent as everything else.
        (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kLowestPriority);
        work();
    });
}

}  // namespace tansy
