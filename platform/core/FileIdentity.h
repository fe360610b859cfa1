#pragma once
// What tells one version of a file from another without reading it: the
// file it is (device and inode), its size and the times of its last change
// of contents and of its entry. A file replaced by another, or written to,
// has another identity.

#include <cstdint>
#include <optional>
#include <string>

namespace tansy {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file at a host path (links followed), or nothing when
// there is no such file.
std::optional<FileIdentity> IdentityOfFile(const std::string& hostPath);
// The identity of the file open on descriptor fd; nothing when it cannot
// be asked.
std::optional<FileIdentity> IdentityOfDescriptor(int fd);

}  // namespace tansy
