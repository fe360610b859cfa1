/*
 * Keeps a file readable through a duplicated descriptor that this object owns and closes, serving
 * positional reads and identity queries from it.
 */
#include "platform/core/HeldFileReads.h"

#include <fcntl.h>
#include <unistd.h>

namespace tansy {

std::unique_ptr<CHeldFileReads> CHeldFileReads::Duplicate(int fd, std::string path)
{
    const int held = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (held < 0) {
        return nullptr;
    }
    // The constructor is private, which rules out make_unique; from here the object owns the
    // descriptor.
    return std::unique_ptr<CHeldFileReads>(new CHeldFileReads(held, std::move(path)));
}

CHeldFileReads::~CHeldFileReads()
{
    ::close(m_fd);
}

std::size_t CHeldFileReads::ReadAt(std::uint64_t offset, void* buffer, std::size_t count) const
{
    return ReadHostFileAt(m_fd, m_path, offset, buffer, count);
}

std::optional<FileIdentity> CHeldFileReads::Identity() const
{
    return IdentityOfDescriptor(m_fd);
}

}  // namespace tansy
