/*
 * Expands an SZDD file from one descriptor to another by giving libmspack a table of callbacks,
 * g_fdSystem, in place of its own file access. ExpandSzdd checks the header, then passes two
 * FdStream objects through the library as if they were file names; the callbacks turn them back
 * and do buffered reads and writes. The output stream records failures and the bytes accepted, and
 * ExpandSzdd judges the outcome by these as well as by the library's error code. Both descriptors
 * stay open and remain the caller's.
 */
#include "platform/win16/SzddExpand.h"

#include "platform/core/FileIo.h"
#include "platform/win16/SzddFormat.h"

#include <mspack.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tansy {
namespace {

constexpr std::size_t kStreamBuffer = std::size_t{64} * 1024;

// One end of the expansion. libmspack passes its "file names" to our open
// callback untouched, so a pointer to one of these stands in for the name.
// Both ends are buffered: the library reads 2 KB and writes 4 KB at a time.
struct FdStream {
    int fd = -1;
    bool output = false;
    std::uint64_t limit = 0;  // output: bytes the header allows
    std::uint64_t count = 0;  // output: bytes accepted so far
    // Once set it stays set. It carries a failed last flush to ExpandSzdd, since the close
    // callback has no result to return.
    bool failed = false;
    std::vector<unsigned char> buffer = std::vector<unsigned char>(kStreamBuffer);
    // For input, the bytes from pos to end are read ahead but not yet handed out; for output, the
    // first end bytes wait to be written and pos is not used.
    std::size_t pos = 0;
    std::size_t end = 0;
};

bool Flush(FdStream* s)
{
    if (s->end > 0 && !s->failed && !WriteAll(s->fd, s->buffer.data(), s->end)) {
        s->failed = true;
    }
    // Emptied after a failure too, and nothing more is written from then on, so no later data can
    // land behind a gap.
    s->end = 0;
    return !s->failed;
}

mspack_file* StreamOpen(mspack_system*, const char* filename, int mode)
{
    auto* s = reinterpret_cast<FdStream*>(const_cast<char*>(filename));
    if (!s->output && mode == MSPACK_SYS_OPEN_READ) {
        // ReadHeader has already moved the descriptor, so input goes back to the start. Output is
        // not moved and begins wherever the caller left it.
        if (lseek(s->fd, 0, SEEK_SET) != 0) {
            return nullptr;
        }
        s->pos = s->end = 0;
    } else if (!s->output || mode != MSPACK_SYS_OPEN_WRITE) {
        return nullptr;
    }
    return reinterpret_cast<mspack_file*>(s);
}

void StreamClose(mspack_file* file)
{
    auto* s = reinterpret_cast<FdStream*>(file);
    if (s->output) {
        // What did not fill the buffer is still waiting here; without this flush the tail of the
        // file would be lost.
        Flush(s);
    }
}

int StreamRead(mspack_file* file, void* buffer, int bytes)
{
    auto* s = reinterpret_cast<FdStream*>(file);
    if (bytes < 0 || s->output) {
        return -1;
    }
    // Refills only when nothing is left, so a call may return less than was asked: with 100 bytes
    // left and 2048 wanted it gives 100. At the end of the file read returns 0, and so does this.
    if (s->pos == s->end) {
        ssize_t n;
        do {
            n = read(s->fd, s->buffer.data(), s->buffer.size());
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            s->failed = true;
            return -1;
        }
        s->pos = 0;
        s->end = static_cast<std::size_t>(n);
    }
    const std::size_t take = std::min(static_cast<std::size_t>(bytes), s->end - s->pos);
    std::memcpy(buffer, s->buffer.data() + s->pos, take);
    s->pos += take;
    return static_cast<int>(take);
}

int StreamWrite(mspack_file* file, void* buffer, int bytes)
{
    auto* s = reinterpret_cast<FdStream*>(file);
    if (bytes < 0 || !s->output) {
        return -1;
    }
    // Bytes past the length the header gives are accepted and dropped: the
    // header is what the installer counts on, and a bad file cannot make the
    // expansion write more than it announced.
    const std::uint64_t room = s->limit - s->count;
    // count never passes limit, so room cannot wrap. With a limit of 10, 8 bytes accepted and 4
    // offered, 2 are taken and count becomes 10.
    std::size_t take =
        room < static_cast<std::uint64_t>(bytes) ? static_cast<std::size_t>(room) : static_cast<std::size_t>(bytes);
    s->count += take;
    const auto* data = static_cast<const unsigned char*>(buffer);
    while (take > 0) {
        const std::size_t part = std::min(take, s->buffer.size() - s->end);
        std::memcpy(s->buffer.data() + s->end, data, part);
        s->end += part;
        data += part;
        take -= part;
        if (s->end == s->buffer.size() && !Flush(s)) {
            return -1;
        }
    }
    // The full number even when bytes were dropped, as the library takes any other for a write
    // error.
    return bytes;
}

int StreamSeek(mspack_file* file, off_t offset, int mode)
{
    auto* s = reinterpret_cast<FdStream*>(file);
    if (s->output) {
        return -1;
    }
    if (mode == MSPACK_SYS_SEEK_CUR) {
        // The descriptor stands past the bytes read ahead, while the library counts from those it
        // was given: with 100 unused, a step of +10 becomes -90. This must come before the buffer
        // is emptied below.
        offset -= static_cast<off_t>(s->end - s->pos);
    }
    const int whence = mode == MSPACK_SYS_SEEK_START ? SEEK_SET : mode == MSPACK_SYS_SEEK_CUR ? SEEK_CUR : SEEK_END;
    s->pos = s->end = 0;
    return lseek(s->fd, offset, whence) < 0 ? -1 : 0;
}

off_t StreamTell(mspack_file* file)
{
    auto* s = reinterpret_cast<FdStream*>(file);
    if (s->output) {
        return static_cast<off_t>(s->count);
    }
    const off_t at = lseek(s->fd, 0, SEEK_CUR);
    return at < 0 ? at : at - static_cast<off_t>(s->end - s->pos);
}

void StreamMessage(mspack_file*, const char*, ...)
{
}

void* StreamAlloc(mspack_system*, std::size_t bytes)
{
    return std::malloc(bytes);
}

void StreamFree(void* ptr)
{
    std::free(ptr);
}

void StreamCopy(void* src, void* dest, std::size_t bytes)
{
    // The library passes the source first, the reverse of memcpy's order.
    std::memcpy(dest, src, bytes);
}

// The entries go by position and must keep the order of mspack_system's members.
mspack_system g_fdSystem = {StreamOpen,    StreamClose, StreamRead, StreamWrite, StreamSeek, StreamTell,
                            StreamMessage, StreamAlloc, StreamFree, StreamCopy,  nullptr};

bool ReadHeader(int fd, SzddHeader* header)
{
    unsigned char bytes[kSzddHeaderSize];
    std::size_t got = 0;
    if (lseek(fd, 0, SEEK_SET) != 0) {
        return false;
    }
    // read may return fewer bytes than asked, so it is repeated until the header is full or the
    // file ends. A file that ends early is then refused by the parser's answer.
    while (got < sizeof bytes) {
        const ssize_t n = read(fd, bytes + got, sizeof bytes - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return ParseSzddHeader(bytes, got, header) == SzddKind::Compressed;
}

}  // namespace

long ExpandSzdd(int inFd, int outFd)
{
    SzddHeader header;
    if (!ReadHeader(inFd, &header)) {
        return LZERROR_BADINHANDLE;
    }
    msszdd_decompressor* szdd = mspack_create_szdd_decompressor(&g_fdSystem);
    if (!szdd) {
        return LZERROR_GLOBALLOC;
    }
    FdStream in;
    in.fd = inFd;
    FdStream out;
    out.fd = outFd;
    out.output = true;
    out.limit = header.length;
    // Stands for whatever is not told apart below: a file the library cannot open, other errors,
    // and output shorter than the header's length.
    long result = LZERROR_READ;
    if (msszddd_header* opened = szdd->open(szdd, reinterpret_cast<const char*>(&in))) {
        const int error = szdd->extract(szdd, opened, reinterpret_cast<const char*>(&out));
        szdd->close(szdd, opened);
        // Tested first because a write that fails in the final flush can leave the library
        // reporting success.
        if (out.failed || error == MSPACK_ERR_WRITE) {
            result = LZERROR_WRITE;
        } else if (error == MSPACK_ERR_NOMEMORY) {
            result = LZERROR_GLOBALLOC;
        } else if (error == MSPACK_ERR_OK && out.count == header.length) {
            result = static_cast<long>(out.count);
        }
    }
    mspack_destroy_szdd_decompressor(szdd);
    return result;
}

}  // namespace tansy
