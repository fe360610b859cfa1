#include "platform/core/FileIo.h"

#include <unistd.h>

#include <cerrno>

namespace tansy {

bool WriteAll(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::size_t ReadUpTo(int fd, void* out, std::size_t size, bool* failed)
{
    auto* bytes = static_cast<char*>(out);
    std::size_t got = 0;
    if (failed) {
        *failed = false;
    }
    while (got < size) {
        const ssize_t n = ::read(fd, bytes + got, size - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && failed) {
            *failed = true;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return got;
}

}  // namespace tansy
