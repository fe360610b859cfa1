#include "installer/CopyFile.h"

#include "dosutil/DosErrors.h"
#include "dosutil/DosFileTime.h"
#include "installer/InstallScreen.h"
#include "installer/InstallerState.h"
#include "installer/PathSpec.h"
#include "platform/core/Paths.h"
#include "platform/win16/LzExpand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

namespace {

// Long enough for any destination directory and 8.3 name; the host path
// behind it may be longer, the DOS path the installer speaks is not.
constexpr std::size_t kFilePathSize = 160;

int OpenSource(const char* source)
{
    const auto host = tansy::DosToHostPath(source);
    return host ? open(host->c_str(), O_RDONLY | O_CLOEXEC) : -1;
}

std::string JoinPath(const char* dir, const char* name)
{
    std::string path = dir;
    if (!path.empty() && path.back() != '\\' && path.back() != '/' && path.back() != ':') {
        path += '\\';
    }
    return path + name;
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

ssize_t ReadChunk(int fd)
{
    ssize_t n;
    do {
        n = read(fd, CopyBuffer, kCopyBufferSize);
    } while (n < 0 && errno == EINTR);
    return n;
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
    tansy::OFSTRUCT of;
    const std::string target = JoinPath(destDir, FileNamePart(source));
    const int out = tansy::OpenFile(target.c_str(), &of, tansy::OF_CREATE | tansy::OF_WRITE);
    if (out < 0) {
        close(in);
        return kDosOk;
    }
    int added = 0;
    int result = kDosOk;
    for (;;) {
        const ssize_t n = ReadChunk(in);
        if (n == 0) {
            break;
        }
        result = n < 0                                                    ? kDosReadFault
                 : WriteAll(out, CopyBuffer, static_cast<std::size_t>(n)) ? kDosOk
                                                                          : kDosWriteFault;
        if (result != kDosOk) {
            InstallScreen().AdvanceProgress(-added);
            break;
        }
        const int kb = RoundedKilobytes(n);
        InstallScreen().AdvanceProgress(kb);
        added += kb;
    }
    if (result == kDosOk) {
        SetFileStamp(out, stamp);
    }
    close(out);
    close(in);
    return result;
}

int CopyCompressed(const char* source, const char* destDir)
{
    const int in = OpenSource(source);
    if (in < 0) {
        return kDosFileNotFound;
    }
    struct stat st {};
    DosFileStamp stamp;
    const bool known = fstat(in, &st) == 0 && GetFileStamp(in, &stamp);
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
    char target[kFilePathSize];
    DestinationFileName(source, destDir, true, target, sizeof target);
    const tansy::HFILE to = tansy::LZOpenFile(target, &of, tansy::OF_CREATE | tansy::OF_WRITE);
    if (to < 0) {
        tansy::LZClose(from);
        return kDosOk;
    }
    // The expansion's result decides: a damaged or cut file, or a full
    // disk, is reported like any other copy error rather than passed as done.
    const long copied = tansy::LZCopy(from, to);
    int result = kDosOk;
    if (copied < 0) {
        result = copied == tansy::LZERROR_WRITE ? kDosWriteFault : kDosReadFault;
    } else {
        InstallScreen().AdvanceProgress(RoundedKilobytes(st.st_size));
        SetFileStamp(to, stamp);
    }
    tansy::LZClose(to);
    tansy::LZClose(from);
    return result;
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
    return compressed ? CopyCompressed(source, destDir) : CopyPlain(source, destDir);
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
