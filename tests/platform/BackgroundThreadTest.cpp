#include "platform/core/BackgroundThread.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

int NiceOfThisThread()
{
    errno = 0;
    return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
}

TEST(BackgroundThread, TheWorkRunsAtTheLowestPriorityAndTheCallerKeepsItsOwn)
{
    const int callerBefore = NiceOfThisThread();
    if (callerBefore == 19) {
        GTEST_SKIP() << "the tests already run at the lowest priority";
    }
    std::atomic<int> workNice{-100};
    std::atomic<bool> ran{false};
    {
        std::jthread thread = tansy::StartBackgroundThread([&] {
            workNice = NiceOfThisThread();
            ran = true;
        });
    }
    EXPECT_TRUE(ran);
    EXPECT_EQ(workNice, 19);
    // Lowering a whole process would slow the interface thread too, and an
    // ordinary program cannot raise it back.
    EXPECT_EQ(NiceOfThisThread(), callerBefore);
}

}  // namespace
