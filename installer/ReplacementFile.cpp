/*
 * Builds a file's new contents under a temporary name and renames it over the target. Create opens
 * the temporary file, the caller writes through its descriptor, and Commit closes and renames it;
 * a failure, a second Create or destruction goes through Discard. The descriptor and the temporary
 * name are tracked separately, so Discard undoes just what is left.
 */
#include "installer/ReplacementFile.h"

#include "platform/core/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

bool IsSameFile(int fd, const char* dosPath)
{
    const auto host = tansy::DosToHostPath(dosPath);
    struct stat opened {};
    struct stat named {};
    return host && fstat(fd, &opened) == 0 && stat(host->c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

CReplacementFile::~CReplacementFile()
{
    Discard();
}

bool CReplacementFile::Create(const char* dosPath)
{
    Discard();
    const auto host = tansy::DosToHostPath(dosPath);
    if (!host) {
        return false;
    }
    struct stat old {};
    const mode_t mode = stat(host->c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    // The same directory, so that the rename stays on one file system.
    const auto slash = host->find_last_of('/');
    // For "/a/b.txt" the pattern is "/a/~pwnewXXXXXX"; a path without a slash gets no directory
    // prefix.
    std::string pattern = host->substr(0, slash == std::string::npos ? 0 : slash + 1) + "~pwnewXXXXXX";
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    m_fd = fd;
    m_target = *host;
    m_temporary = pattern;
    // mkostemp creates the file for its owner alone, so the chosen mode must be set explicitly.
    if (fchmod(fd, mode) != 0) {
        Discard();
        return false;
    }
    return true;
}

bool CReplacementFile::Commit()
{
    if (m_fd < 0) {
        return false;
    }
    const int closed = close(m_fd);
    // Cleared even when close failed, so that Discard does not close the same number twice.
    m_fd = -1;
    if (closed != 0 || rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        Discard();
        return false;
    }
    m_temporary.clear();
    return true;
}

void CReplacementFile::Discard()
{
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}
