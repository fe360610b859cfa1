#pragma once
// A file's reads at offsets on a descriptor of their own, kept open after
// the file they came from is closed: a reader that finishes a file later
// goes on reading the very file it began, whatever is saved over its path
// or renamed meanwhile, and can tell whether that file itself was written
// to in between.

#include "platform/core/Archive.h"
#include "platform/core/FileIdentity.h"

#include <memory>
#include <optional>
#include <string>

namespace tansy {

class CHeldFileReads final : public CPositionalReads {
public:
    // Holds a duplicate of fd, the file at path; null when the system has
    // no descriptor to spare.
    static std::unique_ptr<CHeldFileReads> Duplicate(int fd, std::string path);
    ~CHeldFileReads();
    CHeldFileReads(const CHeldFileReads&) = delete;
    CHeldFileReads& operator=(const CHeldFileReads&) = delete;

    // Throws CFileException on a read error, as the file it came from does.
    std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t count) const override;
    // There is no stream to move: nothing reads these in order.
    void Seek(std::uint64_t /*offset*/) override {}
    // The held file's identity now; none when it cannot be asked.
    std::optional<FileIdentity> Identity() const;

private:
    CHeldFileReads(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}

    int m_fd;
    std::string m_path;
};

}  // namespace tansy
