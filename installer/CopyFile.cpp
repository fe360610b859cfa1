#include "installer/CopyFile.h"

#include "dosutil/DosErrors.h"
#include "dosutil/DosFileTime.h"
#include "installer/InstallScreen.h"
#include "installer/InstallerState.h"
#include "installer/PathSpec.h"
#include "installer/SameFile.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/FileIo.h"
#include "platform/core/Paths.h"
#include "platform/win16/LzExpand.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <string>

namespace {

// Long enough for any destination directory and 8.3 name; the host path
// behind it may be longer, the DOS path the installer speaks is not.
constexpr std::size_t kFilePathSize = 160;

// The source file, or -1 when it is not there. A directory is no file to
// copy: DOS cannot open one, so it is "file not found" and the disk prompt,
// never an empty file at the destination and a read fault.
int OpenSource(const char* source)
{
    const auto host = tansy::DosToHostPath(source);
    const int fd = host ? open(host->c_str(), O_RDONLY | O_CLOEXEC) : -1;
    struct stat st {};
    if (fd >= 0 && (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))) {
        close(fd);
        return -1;
    }
    return fd;
}

std::string JoinPath(const char* dir, const char* name)
{
    std::string path = dir;
    if (!path.empty() && path.back() != '\\' && path.back() != '/' && path.back() != ':') {
        path += '\\';
    }
    return path + name;
}

ssize_t ReadChunk(int fd)
{
    ssize_t n;
    do {
        n = read(fd, CopyBuffer, kCopyBufferSize);
    } while (n < 0 && errno == EINTR);
    return n;
}

// The progress of one file, advanced after every chunk of the work buffer's
// size ((bytes + 512) / 1024 for each chunk alone) and taken back whole when
// the copy fails.
class CChunkProgress {
public:
    void Copied(long long bytes)
    {
        m_pending += bytes;
        while (m_pending >= static_cast<long long>(kCopyBufferSize)) {
            Advance(static_cast<long long>(kCopyBufferSize));
            m_pending -= static_cast<long long>(kCopyBufferSize);
        }
    }
    void Finished()
    {
        if (m_pending > 0) {
            Advance(m_pending);
            m_pending = 0;
        }
    }
    void TakeBack()
    {
        InstallScreen().AdvanceProgress(-m_added);
        m_added = 0;
    }

private:
    void Advance(long long bytes)
    {
        const int kb = RoundedKilobytes(bytes);
        InstallScreen().AdvanceProgress(kb);
        m_added += kb;
    }
    int m_added = 0;
    long long m_pending = 0;
};

// Moves the bytes in the kernel, a few chunks at a time: 30720-byte system
// calls cost half again as much as cp takes. The span grows while the medium
// is fast and shrinks to one chunk on a slow one, so the progress still moves
// often on a floppy. 0 at the end of the file, -1 when the kernel cannot copy
// between these two files (nothing is then moved).
class CKernelCopier {
public:
    ssize_t Move(int in, int out)
    {
        if (m_unsupported) {
            return -1;
        }
        const auto start = std::chrono::steady_clock::now();
        ssize_t n;
        do {
            n = copy_file_range(in, nullptr, out, nullptr, m_spanChunks * kCopyBufferSize, 0);
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            m_unsupported = true;
            return -1;
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (elapsed < std::chrono::milliseconds(10) && m_spanChunks < kMaxSpanChunks) {
            m_spanChunks *= 2;
        } else if (elapsed > std::chrono::milliseconds(50) && m_spanChunks > 1) {
            m_spanChunks /= 2;
        }
        return n;
    }

private:
    static constexpr std::size_t kMaxSpanChunks = 32;
    std::size_t m_spanChunks = 1;
    bool m_unsupported = false;
};

// Copies the rest of the file; 0, or the read or write fault. Whatever the
// kernel cannot move goes through the work buffer, which also tells a read
// fault from a write fault.
int CopyBytes(int in, int out, CChunkProgress* progress)
{
    CKernelCopier kernel;
    for (;;) {
        const ssize_t moved = kernel.Move(in, out);
        if (moved > 0) {
            progress->Copied(moved);
            continue;
        }
        if (moved == 0) {
            return kDosOk;
        }
        const ssize_t n = ReadChunk(in);
        if (n == 0) {
            return kDosOk;
        }
        if (n < 0) {
            return kDosReadFault;
        }
        if (!tansy::WriteAll(out, CopyBuffer, static_cast<std::size_t>(n))) {
            return kDosWriteFault;
        }
        progress->Copied(n);
    }
}

// A source that is its own destination (installing into the folder the files
// come from) is already in place; its progress is counted as for a copy.
void CountInPlace(int in)
{
    struct stat st {};
    CChunkProgress progress;
    progress.Copied(fstat(in, &st) == 0 ? st.st_size : 0);
    progress.Finished();
}

int CopyPlain(const char* source, const char* destDir)
{
    const int in = OpenSource(source);
    if (in < 0) {
        return kDosFileNotFound;
    }
    DosFileStamp stamp;
    if (!GetFileStamp(in, &stamp)) {
        close(in);
        return kDosOk;
    }
    const std::string target = JoinPath(destDir, FileNamePart(source));
    // Checked before the destination is created, which would empty it.
    if (IsSameFile(in, target.c_str())) {
        CountInPlace(in);
        close(in);
        return kDosOk;
    }
    tansy::OFSTRUCT of;
    const int out = tansy::OpenFile(target.c_str(), &of, tansy::OF_CREATE | tansy::OF_WRITE);
    if (out < 0) {
        close(in);
        return kDosAccessDenied;  // reported, so that a file left out is never taken for installed
    }
    CChunkProgress progress;
    const int result = CopyBytes(in, out, &progress);
    if (result == kDosOk) {
        progress.Finished();
        SetFileStamp(out, stamp);
    } else {
        progress.TakeBack();
    }
    close(out);
    close(in);
    return result;
}

// The expansion's result decides: a damaged or cut file, or a full disk, is
// reported like any other copy error rather than passed as done.
int ExpansionResult(long copied)
{
    if (copied >= 0) {
        return kDosOk;
    }
    return copied == tansy::LZERROR_WRITE ? kDosWriteFault : kDosReadFault;
}

// The source's stamp and size, which the installed file and the progress take.
struct SourceFacts {
    DosFileStamp stamp;
    long long bytes = 0;
};

int ExpandInto(tansy::HFILE from, const char* target, const SourceFacts& facts)
{
    tansy::OFSTRUCT of;
    const tansy::HFILE to = tansy::LZOpenFile(target, &of, tansy::OF_CREATE | tansy::OF_WRITE);
    if (to < 0) {
        return kDosAccessDenied;
    }
    const int result = ExpansionResult(tansy::LZCopy(from, to));
    if (result == kDosOk) {
        SetFileStamp(to, facts.stamp);
        InstallScreen().AdvanceProgress(RoundedKilobytes(facts.bytes));
    }
    tansy::LZClose(to);
    return result;
}

// A source whose expanded name is its own (a plain file marked as
// compressed, or a recorded character equal to the last one) is expanded
// beside itself and renamed over: creating the destination would empty the
// source before it was read, and a failed expansion leaves it whole.
int ExpandOverItself(tansy::HFILE from, const char* target, const SourceFacts& facts)
{
    const auto host = tansy::DosToHostPath(target);
    tansy::CAtomicFile replacement;
    if (!host || !replacement.Open(*host)) {
        return kDosAccessDenied;  // as any destination that cannot be created
    }
    const int result = ExpansionResult(tansy::LZCopy(from, replacement.Descriptor()));
    if (result != kDosOk) {
        return result;
    }
    SetFileStamp(replacement.Descriptor(), facts.stamp);
    if (!replacement.Commit()) {
        return kDosWriteFault;
    }
    InstallScreen().AdvanceProgress(RoundedKilobytes(facts.bytes));
    return kDosOk;
}

int CopyCompressed(const char* source, const char* destDir)
{
    const int in = OpenSource(source);
    if (in < 0) {
        return kDosFileNotFound;
    }
    char target[kFilePathSize];
    DestinationFileName(source, destDir, true, target, sizeof target);
    struct stat st {};
    SourceFacts facts;
    const bool known = fstat(in, &st) == 0 && GetFileStamp(in, &facts.stamp);
    facts.bytes = st.st_size;
    const bool inPlace = known && IsSameFile(in, target);
    close(in);
    if (!known) {
        return kDosOk;
    }
    tansy::OFSTRUCT of;
    const tansy::HFILE from = tansy::LZOpenFile(source, &of, tansy::OF_READ);
    if (from < 0) {
        // The file opened a moment ago: what fails now is its header.
        return from == static_cast<tansy::HFILE>(tansy::LZERROR_BADINHANDLE) ? kDosFileNotFound : kDosReadFault;
    }
    const int result = inPlace ? ExpandOverItself(from, target, facts) : ExpandInto(from, target, facts);
    tansy::LZClose(from);
    return result;
}

bool EndsWithNoCase(const std::string& text, const char* ending)
{
    const std::size_t n = std::strlen(ending);
    return text.size() >= n && strncasecmp(text.c_str() + text.size() - n, ending, n) == 0;
}

// A program copied from the disks must start from its menu entry: a file
// whose DOS name ends in .EXE or .COM may be run by whoever may read it.
void MarkProgramRunnable(const char* target)
{
    const std::string name = target;
    if (!EndsWithNoCase(name, ".EXE") && !EndsWithNoCase(name, ".COM")) {
        return;
    }
    const auto host = tansy::DosToHostPath(target);
    struct stat st {};
    if (host && stat(host->c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        chmod(host->c_str(), (st.st_mode & 07777) | ((st.st_mode & 0444) >> 2));
    }
}

bool IsRegularFile(const char* dosPath, long long* size)
{
    const auto host = tansy::DosToHostPath(dosPath);
    struct stat st {};
    if (!host || stat(host->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    *size = st.st_size;
    return true;
}

}  // namespace

int RoundedKilobytes(long long bytes)
{
    const long long kb = (bytes + 512) / 1024;
    return kb > INT_MAX ? INT_MAX : static_cast<int>(kb);
}

void DestinationFileName(const char* source, const char* destDir, bool compressed, char* out, unsigned size)
{
    char expanded[kFilePathSize];
    const char* name = FileNamePart(source);
    if (compressed) {
        tansy::GetExpandedName(source, expanded, sizeof expanded);
        name = FileNamePart(expanded);
    }
    CopyText(out, size, JoinPath(destDir, name).c_str());
}

int CopyOneFile(const char* source, const char* destDir, bool compressed)
{
    const int result = compressed ? CopyCompressed(source, destDir) : CopyPlain(source, destDir);
    if (result == kDosOk) {
        char target[kFilePathSize];
        DestinationFileName(source, destDir, compressed, target, sizeof target);
        MarkProgramRunnable(target);
    }
    return result;
}

bool ShouldCopyFile(const char* source, const char* destDir, bool compressed, int* kilobytes)
{
    char target[kFilePathSize];
    DestinationFileName(source, destDir, compressed, target, sizeof target);
    long long installedSize = 0;
    if (!IsRegularFile(target, &installedSize)) {
        return true;
    }
    *kilobytes = RoundedKilobytes(installedSize);
    long long sourceSize = 0;
    if (!IsRegularFile(source, &sourceSize)) {
        return false;
    }
    DosFileStamp from;
    DosFileStamp installed;
    if (!GetPathStamp(source, &from) || !GetPathStamp(target, &installed)) {
        return true;
    }
    return CompareDosStamps(from, installed) >= 0;
}
