/*
 * Opens, copies and closes files by plain descriptor, expanding the compressed ones on the way.
 * Opening looks at the header and notes compressed descriptors in a shared set; copying consults
 * that set to choose between expansion and a plain copy. Handles should therefore be closed
 * through LZClose, which also removes the note. The set has no lock of its own.
 */
#include "platform/win16/LzExpand.h"

#include "platform/core/FileIo.h"
#include "platform/core/Paths.h"
#include "platform/win16/SzddFormat.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace tansy {
namespace {

// The handles whose reads are expanded.
std::set<HFILE> g_compressedHandles;

SzddKind ClassifyOpenFile(int fd, SzddHeader* header)
{
    unsigned char bytes[kSzddHeaderSize];
    const std::size_t got = ReadUpTo(fd, bytes, sizeof bytes);
    // Rewinds so that whoever reads next, the expander or the plain copy, starts at the first
    // byte.
    lseek(fd, 0, SEEK_SET);
    return ParseSzddHeader(bytes, got, header);
}

long PlainCopy(int source, int dest)
{
    std::vector<unsigned char> buffer(std::size_t{64} * 1024);
    long total = 0;
    for (;;) {
        ssize_t n = read(source, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return LZERROR_READ;
        }
        if (n == 0) {
            return total;
        }
        // Bytes are counted only after they are written in full, so a returned total is what
        // reached the destination.
        if (!WriteAll(dest, buffer.data(), static_cast<std::size_t>(n))) {
            return LZERROR_WRITE;
        }
        total += n;
    }
}

bool AcceptableNameCharacter(unsigned char c)
{
    return c >= 0x20 && c != 0x7F && c != '\\' && c != '/' && c != ':';
}

}  // namespace

HFILE LZOpenFile(const char* fileName, OFSTRUCT* of, unsigned style)
{
    const HFILE fd = OpenFile(fileName, of, style);
    if (fd < 0) {
        return static_cast<HFILE>(LZERROR_BADINHANDLE);
    }
    // A descriptor number closed behind the library's back may come again.
    g_compressedHandles.erase(fd);
    // These styles skip the header check: a created file is empty, and OF_EXIST yields 0 for a
    // file found, not an open descriptor.
    if (style & (OF_WRITE | OF_READWRITE | OF_CREATE | OF_EXIST)) {
        return fd;
    }
    SzddHeader header;
    switch (ClassifyOpenFile(fd, &header)) {
    case SzddKind::Plain:
        return fd;
    case SzddKind::Compressed:
        g_compressedHandles.insert(fd);
        return fd;
    case SzddKind::Unknown:
        close(fd);
        return static_cast<HFILE>(LZERROR_UNKNOWNALG);
    case SzddKind::Truncated:
        break;
    }
    close(fd);
    return static_cast<HFILE>(LZERROR_READ);
}

long LZCopy(HFILE source, HFILE dest)
{
    // F_GETFD changes nothing and fails on a number that is not open, so a stale handle is caught
    // before any data moves.
    if (source < 0 || fcntl(source, F_GETFD) < 0) {
        return LZERROR_BADINHANDLE;
    }
    if (dest < 0 || fcntl(dest, F_GETFD) < 0) {
        return LZERROR_BADOUTHANDLE;
    }
    if (g_compressedHandles.count(source)) {
        return ExpandSzdd(source, dest);
    }
    return PlainCopy(source, dest);
}

void LZClose(HFILE file)
{
    if (file < 0) {
        return;
    }
    // The mark must go with the descriptor: the system reuses numbers, and a later plain file
    // would otherwise be expanded.
    g_compressedHandles.erase(file);
    close(file);
}

int GetExpandedName(const char* source, char* buffer, std::size_t size)
{
    if (!buffer || size == 0) {
        return static_cast<int>(LZERROR_BADVALUE);
    }
    std::string name = source ? source : "";
    int result = static_cast<int>(LZERROR_BADINHANDLE);
    const auto host = DosToHostPath(name);
    const int fd = host ? open(host->c_str(), O_RDONLY | O_CLOEXEC) : -1;
    if (fd >= 0) {
        SzddHeader header;
        if (ClassifyOpenFile(fd, &header) == SzddKind::Compressed && !name.empty()) {
            // With 'E' recorded, "SETUP.EX_" becomes "SETUP.EXE"; with an unacceptable character
            // it stays "SETUP.EX".
            name.pop_back();
            if (AcceptableNameCharacter(header.lastChar)) {
                name += static_cast<char>(header.lastChar);
            }
        }
        close(fd);
        result = 1;
    }
    // One byte is kept for the closing zero: a buffer of 8 takes at most 7 characters. The size
    // check at the top keeps size - 1 from wrapping round.
    const std::size_t n = std::min(name.size(), size - 1);
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
    return result;
}

}  // namespace tansy
