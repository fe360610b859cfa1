#include "launcher/CopyToDirectory.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Paths.h"
#include "platform/win16/OpenFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// The part of a name after its last '/', '\' or ':'.
const char* FileNamePart(const char* name)
{
    const char* part = name;
    for (const char* p = name; *p; ++p) {
        if (*p == '/' || *p == '\\' || *p == ':') {
            part = p + 1;
        }
    }
    return part;
}

std::string TargetPath(const char* directory, const char* fileName)
{
    std::string target = directory;
    if (target.empty() || target.back() != '\\') {
        target += '\\';
    }
    return target + FileNamePart(fileName);
}

// A program on the disk must stay a program in the target directory.
void KeepPermissionToRun(int source, int target)
{
    struct stat st {};
    if (fstat(source, &st) == 0 && (st.st_mode & 0111) != 0) {
        struct stat own {};
        if (fstat(target, &own) == 0) {
            fchmod(target, (own.st_mode & 07777) | ((own.st_mode & 0444) >> 2));
        }
    }
}

int CopyChunks(int source, int target)
{
    char buffer[kLauncherCopyChunk];
    for (;;) {
        ssize_t n = read(source, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return kCopyReadError;
        }
        if (n == 0) {
            return kCopyOk;
        }
        if (write(target, buffer, std::size_t(n)) != n) {
            return kCopyShortWrite;
        }
    }
}

}  // namespace

int CopyToDirectory(const char* fileName, const char* directory, bool* copied)
{
    if (copied) {
        *copied = false;
    }
    tansy::OFSTRUCT of;
    const tansy::HFILE source = tansy::OpenFile(fileName, &of, tansy::OF_READ);
    if (source == tansy::HFILE_ERROR) {
        return kCopyCannotOpen;
    }
    // The copy is made beside the target and put in its place only when
    // complete: a full disk never leaves half a program to be started, and
    // a link planted at the name in a shared temporary directory is
    // replaced, never written through.
    const auto host = tansy::DosToHostPath(TargetPath(directory, fileName));
    tansy::CAtomicFile target;
    if (!host || !target.Open(*host)) {
        tansy::CloseFile(source);
        return kCopyOk;
    }
    int result = CopyChunks(source, target.Descriptor());
    if (result == kCopyOk) {
        KeepPermissionToRun(source, target.Descriptor());
        if (!target.Commit()) {
            result = kCopyShortWrite;
        }
    }
    tansy::CloseFile(source);
    if (copied) {
        *copied = result == kCopyOk;
    }
    return result;
}
