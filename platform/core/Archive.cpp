/*
 * Carries bytes and little-endian numbers between an archive and a file on disk or in memory. The
 * archive's calls go straight to m_file, so the reading or writing position is the file object's
 * own. A disk file either reads an existing file or writes through a replacement, which has to be
 * finished with Commit before the object goes. File errors leave as CFileException, while data
 * that ends too early for a fixed-size value leaves as CArchiveException.
 */
#include "platform/core/Archive.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/FileIo.h"
#include "platform/core/HeldFileReads.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tansy {

namespace {

CFileException::Cause CauseOf(int error)
{
    if (IsDiskFullError(error)) {
        return CFileException::diskFull;
    }
    switch (error) {
    case ENOENT:
        return CFileException::fileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return CFileException::accessDenied;
    case ENOTDIR:
        return CFileException::badPath;
    default:
        return CFileException::generic;
    }
}

}  // namespace

CDiskFile::CDiskFile(const std::string& hostPath, Mode mode) : m_path(hostPath)
{
    if (mode == modeReplace) {
        m_replacement = std::make_unique<CAtomicFile>();
        if (!m_replacement->Open(hostPath)) {
            throw CFileException(CauseOf(m_replacement->Error()), hostPath);
        }
        m_fd = m_replacement->Descriptor();
        return;
    }
    m_fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        throw CFileException(CauseOf(errno), hostPath);
    }
    struct stat st {};
    // Opening a directory read-only succeeds, so it is refused here. The descriptor is closed by
    // hand because a constructor that throws never gets its destructor run.
    if (fstat(m_fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        throw CFileException(CFileException::accessDenied, hostPath);
    }
}

CDiskFile::~CDiskFile()
{
    // The replacement owns its descriptor and discards what was not committed.
    if (m_fd >= 0 && !m_replacement) {
        ::close(m_fd);
    }
}

std::size_t CDiskFile::Read(void* buffer, std::size_t count)
{
    bool failed = false;
    const std::size_t done = ReadUpTo(m_fd, buffer, count, &failed);
    if (failed) {
        throw CFileException(CFileException::generic, m_path);
    }
    // Advanced by what arrived, which may be less than count; a failed read throws before this.
    m_position += done;
    return done;
}

std::size_t ReadHostFileAt(int fd, const std::string& path, std::uint64_t offset, void* buffer, std::size_t count)
{
    bool failed = false;
    const std::size_t done = ReadUpToAt(fd, offset, buffer, count, &failed);
    if (failed) {
        throw CFileException(CFileException::generic, path);
    }
    return done;
}

// The offset comes from the caller and m_position is not touched, so CDiskFile::ReadAt can be
// const.
std::size_t CDiskFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t count) const
{
    return ReadHostFileAt(m_fd, m_path, offset, buffer, count);
}

std::unique_ptr<CHeldFileReads> CPositionalReads::Hold() const
{
    // Null is the answer of a source that does not override Hold, so callers have to test for it.
    return nullptr;
}

std::unique_ptr<CHeldFileReads> CDiskFile::Hold() const
{
    return CHeldFileReads::Duplicate(m_fd, m_path);
}

void CDiskFile::Seek(std::uint64_t offset)
{
    if (::lseek(m_fd, static_cast<off_t>(offset), SEEK_SET) < 0) {
        throw CFileException(CFileException::generic, m_path);
    }
    // Set only after lseek succeeds, so a refused seek leaves the old position standing.
    m_position = offset;
}

void CDiskFile::Write(const void* buffer, std::size_t count)
{
    if (!WriteAll(m_fd, buffer, count)) {
        throw CFileException(CauseOf(errno), m_path);
    }
    m_position += count;
}

std::uint64_t CDiskFile::GetLength() const
{
    struct stat st {};
    // A failing fstat also gives 0, so 0 does not prove that the file is empty.
    return fstat(m_fd, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

std::uint64_t CDiskFile::GetPosition() const
{
    return m_position;
}

void CDiskFile::Commit()
{
    // A file opened for reading has no replacement, and committing it throws the generic cause.
    if (!m_replacement || !m_replacement->Commit()) {
        throw CFileException(m_replacement ? CauseOf(m_replacement->Error()) : CFileException::generic, m_path);
    }
    m_fd = -1;
}

std::size_t CMemFile::Read(void* buffer, std::size_t count)
{
    // Needs m_position to be at most the size, since the unsigned difference would otherwise wrap.
    // At the end n is 0 and nothing is copied.
    const std::size_t n = std::min(count, m_bytes.size() - m_position);
    if (n > 0) {
        std::memcpy(buffer, m_bytes.data() + m_position, n);
    }
    m_position += n;
    return n;
}

void CMemFile::Write(const void* buffer, std::size_t count)
{
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    // Overwrites in place and grows only by what passes the end: 5 bytes written at position 8 of
    // 10 make the size 13.
    if (m_position + count > m_bytes.size()) {
        m_bytes.resize(m_position + count);
    }
    std::copy(in, in + count, m_bytes.begin() + static_cast<std::ptrdiff_t>(m_position));
    m_position += count;
}

std::size_t CArchive::Read(void* buffer, std::size_t count)
{
    return m_file->Read(buffer, count);
}

void CArchive::Write(const void* buffer, std::size_t count)
{
    m_file->Write(buffer, count);
}

void CArchive::ReadExact(void* buffer, std::size_t count)
{
    // The bytes of a short read are already consumed when this throws.
    if (m_file->Read(buffer, count) != count) {
        throw CArchiveException(CArchiveException::endOfFile);
    }
}

std::uint8_t CArchive::ReadByte()
{
    std::uint8_t b = 0;
    ReadExact(&b, 1);
    return b;
}

std::uint16_t CArchive::ReadWord()
{
    std::uint8_t b[2];
    ReadExact(b, 2);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t CArchive::ReadDWord()
{
    std::uint8_t b[4];
    ReadExact(b, 4);
    // Each byte is widened before its shift, because a top byte of 0x80 or more shifted by 24
    // would not fit an int. Bytes 78 56 34 12 (hex) give 0x12345678.
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

void CArchive::WriteByte(std::uint8_t v)
{
    Write(&v, 1);
}

void CArchive::WriteWord(std::uint16_t v)
{
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
    Write(b, 2);
}

void CArchive::WriteDWord(std::uint32_t v)
{
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                               static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    Write(b, 4);
}

void CArchive::WriteString(const std::string& text)
{
    // Neither a length nor a line end is written; a caller that reads back with ReadString has to
    // write the line end itself.
    Write(text.data(), text.size());
}

std::string CArchive::ReadString(std::size_t maxChars)
{
    std::string text;
    // The line end is consumed but not returned. At maxChars the loop stops without looking
    // further: with a limit of 2, AB and a newline give AB and leave the newline unread.
    while (text.size() < maxChars) {
        char c = 0;
        if (m_file->Read(&c, 1) != 1) {
            break;
        }
        if (c == '\n' || c == '\r') {
            break;
        }
        text += c;
    }
    return text;
}

}  // namespace tansy
