/*
 * Reduces the system's stat record to a comparable FileIdentity, asked either by path or through
 * an open descriptor. Both ways share one conversion, so their results can be compared with each
 * other.
 */
#include "platform/core/FileIdentity.h"

#include <sys/stat.h>

namespace tansy {
namespace {

std::int64_t Nanoseconds(const timespec& t)
{
    // Widened before multiplying, so the product is computed in 64 bits: 2 s and 5 ns give
    // 2000000005.
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

FileIdentity IdentityOf(const struct stat& info)
{
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                        static_cast<std::int64_t>(info.st_size), Nanoseconds(info.st_mtim),
                        Nanoseconds(info.st_ctim)};
}

}  // namespace

std::optional<FileIdentity> IdentityOfFile(const std::string& hostPath)
{
    struct stat info {};
    if (::stat(hostPath.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return IdentityOf(info);
}

std::optional<FileIdentity> IdentityOfDescriptor(int fd)
{
    struct stat info {};
    // Asks the open file itself, so a rename of its path does not matter.
    if (::fstat(fd, &info) != 0) {
        return std::nullopt;
    }
    return IdentityOf(info);
}

}  // namespace tansy
