/*
 * Moves whole blocks through file descriptors by repeating system calls that transfer only part of
 * them. The two reading functions share ReadLoop and differ only in the call they pass to it.
 */
#include "platform/core/FileIo.h"

#include <unistd.h>

#include <cerrno>

namespace tansy {

bool WriteAll(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        // An interrupted call moved nothing, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        // Of 10 bytes with 4 accepted, the next call offers the 6 that remain, starting at the
        // fifth.
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

namespace {

// Both reads loop alike: the system may give fewer bytes than asked or be
// interrupted, and only 0 (the end) or an error stops them early.
template <typename ReadSome> std::size_t ReadLoop(void* out, std::size_t size, bool* failed, ReadSome readSome)
{
    auto* bytes = static_cast<char*>(out);
    std::size_t got = 0;
    if (failed) {
        *failed = false;
    }
    while (got < size) {
        // The third argument is the count already read, which a positional read needs to find its
        // place.
        const ssize_t n = readSome(bytes + got, size - got, got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && failed) {
            *failed = true;
        }
        // Bytes read before an error still count in the result, so a short count alone does not
        // tell an error from the end of the file.
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return got;
}

}  // namespace

std::size_t ReadUpTo(int fd, void* out, std::size_t size, bool* failed)
{
    return ReadLoop(out, size, failed,
                    [fd](char* to, std::size_t count, std::size_t) { return ::read(fd, to, count); });
}

std::size_t ReadUpToAt(int fd, std::uint64_t offset, void* out, std::size_t size, bool* failed)
{
    return ReadLoop(out, size, failed, [fd, offset](char* to, std::size_t count, std::size_t done) {
        // With offset 100 and 4 bytes done, the next read starts at 104.
        return ::pread(fd, to, count, static_cast<off_t>(offset + done));
    });
}

}  // namespace tansy
