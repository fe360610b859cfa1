/*
 * Chooses a per-user directory path, makes the directory, and hands the path out only after
 * checking what is really there.
 */
#include "platform/core/RuntimeDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace tansy {
namespace {

bool IsPrivateDirectory(const std::string& dir)
{
    struct stat st {};
    // lstat does not follow a symbolic link, so a link fails S_ISDIR whatever it points to.
    return lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

}  // namespace

std::string PrivateRuntimeDirectory(const std::string& name)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string dir;
    if (runtime && *runtime == '/' && IsPrivateDirectory(runtime)) {
        dir = std::string(runtime) + "/" + name;
    } else {
        dir = "/tmp/" + name + "-" + std::to_string(getuid());
    }
    // EEXIST passes because an earlier run may have made it; the final check decides.
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        return {};
    }
    return IsPrivateDirectory(dir) ? dir : std::string();
}

}  // namespace tansy
