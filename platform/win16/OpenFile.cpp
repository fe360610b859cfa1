#include "platform/win16/OpenFile.h"

#include "platform/core/Paths.h"
#include "platform/win16/SearchPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace tansy {
namespace {

bool IsBareName(const char* name)
{
    return std::strpbrk(name, "\\/:") == nullptr;
}

bool IsRegularFile(const std::string& host)
{
    struct stat st {};
    return stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> SearchBareName(const char* name)
{
    for (const std::string& dir : SearchDirectories()) {
        // The directories are host paths (PATH, the program's own folder)
        // and are searched as such; only the name matches in any case.
        std::string host = HostPathInDirectory(dir, name);
        if (IsRegularFile(host)) {
            return host;
        }
    }
    return std::nullopt;
}

HFILE Fail(OFSTRUCT* of, std::uint16_t code)
{
    of->nErrCode = code;
    return HFILE_ERROR;
}

std::uint16_t CodeFromErrno(int error)
{
    switch (error) {
    case ENOENT:
        return 2;
    case ENOTDIR:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    default:
        return 5;
    }
}

int OpenFlags(unsigned style)
{
    int flags = O_CLOEXEC;
    if (style & OF_READWRITE) {
        flags |= O_RDWR;
    } else if (style & OF_WRITE) {
        flags |= O_WRONLY;
    } else {
        flags |= O_RDONLY;
    }
    if (style & OF_CREATE) {
        flags |= O_CREAT | O_TRUNC;
        if (!(style & (OF_WRITE | OF_READWRITE))) {
            flags = (flags & ~O_ACCMODE) | O_RDWR;
        }
    }
    return flags;
}

// Creating a file on the platform we stand for could never write through a
// link: a symbolic link at the name is replaced by the new file, so that a
// link planted in a destination folder cannot send the bytes elsewhere.
int CreateReplacingLink(const std::string& host, int flags)
{
    int fd = open(host.c_str(), flags | O_NOFOLLOW, 0644);
    struct stat st {};
    if (fd < 0 && errno == ELOOP && lstat(host.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
        unlink(host.c_str()) == 0) {
        fd = open(host.c_str(), flags | O_NOFOLLOW | O_EXCL, 0644);
    }
    return fd;
}

}  // namespace

HFILE OpenFile(const char* fileName, OFSTRUCT* of, unsigned style)
{
    of->nErrCode = 0;
    of->szPathName[0] = '\0';
    if (!fileName || !*fileName) {
        return Fail(of, 2);
    }
    std::optional<std::string> host;
    if (IsBareName(fileName) && !(style & OF_CREATE)) {
        host = SearchBareName(fileName);
        if (!host) {
            return Fail(of, 2);
        }
    } else {
        host = DosToHostPath(fileName);
        if (!host) {
            return Fail(of, 15);
        }
    }
    const std::string dos = HostToDosPath(*host);
    if (dos.size() >= OFS_MAXPATHNAME) {
        return Fail(of, 3);
    }
    std::memcpy(of->szPathName, dos.c_str(), dos.size() + 1);
    if (style & OF_EXIST) {
        return IsRegularFile(*host) ? 0 : Fail(of, 2);
    }
    const int fd = (style & OF_CREATE) ? CreateReplacingLink(*host, OpenFlags(style))
                                       : open(host->c_str(), OpenFlags(style), 0644);
    if (fd < 0) {
        return Fail(of, CodeFromErrno(errno));
    }
    return fd;
}

void CloseFile(HFILE file)
{
    if (file >= 0) {
        close(file);
    }
}

}  // namespace tansy
