#pragma once
// An allocator for the large pixel blocks of pictures. A whole picture is
// tens of megabytes; touching so much fresh memory page by page costs more
// than converting the pixels, so large blocks are aligned to huge pages and
// the kernel is asked to back them with huge pages (advice only: a block is
// good without it). Small blocks come from the ordinary heap.
//
// A child started with fork() gets none of a large block's whole pages: it
// runs another program at once and never needs the pixels, and without the
// advice every fork while a picture is held (the session bus library's
// launcher, a print command) copies and write-protects the page tables of
// tens of megabytes, and the parent then takes a fault at each page it
// writes.

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace tansy {

inline constexpr std::size_t kHugePageBytes = std::size_t{2} * 1024 * 1024;
inline constexpr std::size_t kLargeBlockBytes = 2 * kHugePageBytes;

// Gives the whole pages inside [p, p + bytes) the fork advice
// (MADV_DONTFORK or MADV_DOFORK). The pages at the block's two ends may
// hold the heap's own bookkeeping, which a child does need, and keep theirs.
inline void AdviseWholePagesForFork(void* p, std::size_t bytes, int advice)
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t begin = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + bytes) / page * page;
    if (end > begin) {
        madvise(reinterpret_cast<void*>(begin), end - begin, advice);
    }
}

inline void* AllocateLargeBlock(std::size_t bytes)
{
    void* p = nullptr;
    if (bytes >= kLargeBlockBytes) {
        if (posix_memalign(&p, kHugePageBytes, bytes) != 0) {
            throw std::bad_alloc();
        }
        madvise(p, bytes, MADV_HUGEPAGE);
        AdviseWholePagesForFork(p, bytes, MADV_DONTFORK);
        return p;
    }
    p = std::malloc(bytes == 0 ? 1 : bytes);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

// Withdraws the huge-page advice from a large block that is not touched yet
// (p is the block's start), for a block that several threads fill at once
// as soon as it is made: there ordinary pages measured faster. A huge page's
// first touch zeroes 2 MB on one thread, and on a virtual machine that gives
// freed memory back to its host, fresh huge pages arrive slowly and unevenly.
inline void AdviseOrdinaryPages(void* p, std::size_t bytes)
{
    if (bytes >= kLargeBlockBytes) {
        madvise(p, bytes, MADV_NOHUGEPAGE);
    }
}

inline void FreeLargeBlock(void* p)
{
    // The heap may hand the pages out again for anything; a child must get
    // those.
    if (p != nullptr) {
        const std::size_t usable = malloc_usable_size(p);
        if (usable >= kLargeBlockBytes) {
            AdviseWholePagesForFork(p, usable, MADV_DOFORK);
        }
    }
    std::free(p);
}

template <typename T> struct LargeBlockAllocator {
    using value_type = T;
    LargeBlockAllocator() = default;
    template <typename U> constexpr LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(AllocateLargeBlock(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) noexcept { FreeLargeBlock(p); }
    // Elements made without a value are left unset (default-initialised), so
    // that a block the caller fills completely is not written twice.
    template <typename U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <typename U, typename... Args> void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(static_cast<Args&&>(args)...);
    }
    friend bool operator==(const LargeBlockAllocator&, const LargeBlockAllocator&) { return true; }
};

}  // namespace tansy
