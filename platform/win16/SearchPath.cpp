/*
 * Builds the ordered list of host directories in which a bare file name is looked for. It is made
 * anew on each call, so a change of the current directory counts from the next search on.
 */
#include "platform/win16/SearchPath.h"

#include "platform/core/Paths.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace tansy {

std::vector<std::string> SearchDirectories()
{
    std::vector<std::string> dirs;
    char cwd[4096];
    // When getcwd fails, as for a path too long for the buffer, the search simply goes without
    // this entry.
    if (getcwd(cwd, sizeof cwd)) {
        dirs.emplace_back(cwd);
    }
    dirs.push_back(WindowsDirectoryHost());
    if (auto system = DosToHostPath(GetWindowsDirectory() + "\\SYSTEM")) {
        dirs.push_back(*system);
    }
    dirs.push_back(ProgramDirectoryHost());
    const char* path = std::getenv("PATH");
    std::stringstream parts(path ? path : "");
    std::string dir;
    while (std::getline(parts, dir, ':')) {
        if (!dir.empty() && dir[0] == '/') {
            dirs.push_back(dir);
        }
    }
    return dirs;
}

}  // namespace tansy
