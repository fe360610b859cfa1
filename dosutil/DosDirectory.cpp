#include "dosutil/DosDirectory.h"

#include "dosutil/DosErrors.h"
#include "platform/core/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

bool CurrentDirectory(char* out, std::size_t size)
{
    if (size == 0) {
        return false;
    }
    out[0] = '\0';
    char host[PATH_MAX];
    if (!getcwd(host, sizeof host)) {
        return false;
    }
    const std::string dos = tansy::HostToDosPath(host);
    if (dos.size() >= size) {
        // A cut directory would name another place; the callers treat the
        // empty text as "here", which is still right.
        return false;
    }
    std::memcpy(out, dos.c_str(), dos.size() + 1);
    return true;
}

bool DirectoryExists(const char* path)
{
    // DOS answered this by changing into the directory and back; asking the
    // file system for a searchable directory gives the same answer without
    // touching the process's current directory.
    if (!path || !*path) {
        return false;
    }
    const auto host = tansy::DosToHostPath(path);
    if (!host) {
        return false;
    }
    struct stat st {};
    return stat(host->c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(host->c_str(), X_OK) == 0;
}

int MakeDirectory(const char* path)
{
    if (!path || !*path) {
        return kDosPathNotFound;
    }
    const auto host = tansy::DosToHostPath(path);
    if (!host) {
        return kDosInvalidDrive;
    }
    if (mkdir(host->c_str(), 0755) == 0) {
        return kDosOk;
    }
    return DosErrorFromErrno(errno);
}
