#include "platform/core/AtomicFile.h"

#include "platform/core/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace tansy {

bool WriteFileAtomically(const std::string& hostPath, std::string_view bytes)
{
    std::string pattern = hostPath + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        return false;
    }
    // Keep the permissions of the file we replace; a new file gets the usual 0644.
    struct stat st {};
    fchmod(fd, stat(hostPath.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);

    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    ok = ok && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    if (ok && std::rename(name.data(), hostPath.c_str()) == 0) {
        return true;
    }
    unlink(name.data());
    return false;
}

}  // namespace tansy
