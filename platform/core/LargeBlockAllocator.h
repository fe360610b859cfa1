#pragma once
// An allocator for the large pixel blocks of pictures. A whole picture is
// tens of megabytes; touching so much fresh memory page by page costs more
// than converting the pixels, so large blocks are aligned to huge pages and
// the kernel is asked to back them with huge pages (advice only: a block is
// good without it). Small blocks come from the ordinary heap.

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace tansy {

inline constexpr std::size_t kHugePageBytes = std::size_t{2} * 1024 * 1024;
inline constexpr std::size_t kLargeBlockBytes = 2 * kHugePageBytes;

inline void* AllocateLargeBlock(std::size_t bytes)
{
    void* p = nullptr;
    if (bytes >= kLargeBlockBytes) {
        if (posix_memalign(&p, kHugePageBytes, bytes) != 0) {
            throw std::bad_alloc();
        }
        madvise(p, bytes, MADV_HUGEPAGE);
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
