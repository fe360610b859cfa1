#include "platform/core/HeldFileReads.h"

#include "platform/core/FileIo.h"

#include <fcntl.h>
#include <unistd.h>

namespace tansy {

std::unique_ptr<CHeldFileReads> CHeldFileReads::Duplicate(int fd, std::string path)
{
    const int held = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (held < 0) {
        return nullptr;
    }
    return std::unique_ptr<CHeldFileReads>(new CHeldFileReads(held, std::move(path)));
}

CHeldFileReads::~CHeldFileReads()
{
    ::close(m_fd);
}

std::size_t CHeldFileReads::ReadAt(std::uint64_t offset, void* buffer, std::size_t count) const
{
    bool failed = false;
    const std::size_t done = ReadUpToAt(m_fd, offset, buffer, count, &failed);
    if (failed) {
        throw CFileException(CFileException::generic, m_path);
    }
    return done;
}

std::optional<FileIdentity> CHeldFileReads::Identity() const
{
    return IdentityOfDescriptor(m_fd);
}

}  // namespace tansy
