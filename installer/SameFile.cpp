/*
 * Compares device and inode through lstat, so a link as the path's last part is compared as
 * itself.
 */
#include "installer/SameFile.h"

#include "platform/core/Paths.h"

#include <sys/stat.h>

bool IsSameFile(int fd, const char* dosPath)
{
    const auto host = tansy::DosToHostPath(dosPath);
    struct stat opened {};
    struct stat named {};
    return host && fstat(fd, &opened) == 0 && lstat(host->c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}
