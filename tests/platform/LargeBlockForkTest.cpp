// A child started with fork() gets none of a large block's whole pages, and
// gets the pages back once the block is freed, whatever the heap puts there.
#include "platform/core/LargeBlockAllocator.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

using namespace tansy;

// Whether a child started now finds the page holding p mapped.
bool ChildHasPage(const void* p)
{
    const auto size = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    void* page = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(p) / size * size);
    const pid_t child = fork();
    if (child == 0) {
        unsigned char resident = 0;
        // An unmapped page is ENOMEM; a mapped one answers.
        _exit(mincore(page, static_cast<std::size_t>(size), &resident) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(LargeBlockForkTest, AChildGetsTheBlocksInnerPagesOnlyWhileTheBlockLives)
{
    const std::size_t bytes = 3 * kLargeBlockBytes + 123;
    auto* block = static_cast<unsigned char*>(AllocateLargeBlock(bytes));
    std::memset(block, 7, bytes);
    EXPECT_FALSE(ChildHasPage(block + bytes / 2));
    EXPECT_FALSE(ChildHasPage(block + bytes - 4096 - 200));
    // The page that holds the block's last bytes may hold the heap's next
    // bookkeeping too: a child keeps it.
    EXPECT_TRUE(ChildHasPage(block + bytes - 1));
    FreeLargeBlock(block);

    // Small blocks are ordinary heap memory.
    auto* small = static_cast<unsigned char*>(AllocateLargeBlock(std::size_t{4096} * 4));
    EXPECT_TRUE(ChildHasPage(small + 8192));
    FreeLargeBlock(small);
}

TEST(LargeBlockForkTest, TheAdviceIsWithdrawnFromTheWholePagesItWasGiven)
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* mapping = mmap(nullptr, 8 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapping, MAP_FAILED);
    auto* bytes = static_cast<unsigned char*>(mapping);
    std::memset(bytes, 1, 8 * page);
    // From inside the first page to inside the last: pages 1..6 are whole.
    AdviseWholePagesForFork(bytes + 100, 8 * page - 200, MADV_DONTFORK);
    EXPECT_TRUE(ChildHasPage(bytes));
    EXPECT_FALSE(ChildHasPage(bytes + page));
    EXPECT_FALSE(ChildHasPage(bytes + 6 * page));
    EXPECT_TRUE(ChildHasPage(bytes + 7 * page));
    AdviseWholePagesForFork(bytes + 100, 8 * page - 200, MADV_DOFORK);
    EXPECT_TRUE(ChildHasPage(bytes + 3 * page));
    munmap(mapping, 8 * page);
}

}  // namespace
