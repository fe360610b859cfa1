#include "installer/InstallScreen.h"
#include "installer/InstallerState.h"
#include "installer/SetupScript.h"
#include "installer/StringTable.h"
#include "platform/core/FileIo.h"
#include "platform/core/Paths.h"
#include "platform/win16/OpenFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

using tansy::HFILE;

// The places the loader tries when the file that the search found cannot be
// opened: under "system" of the destination directory, the destination
// directory itself (both still empty at start-up, so relative to the current
// directory), then the directories of PATH. PATH holds host directories, so
// they are searched as host paths, never read as DOS paths.
HFILE OpenFallback(const char* name)
{
    tansy::OFSTRUCT of;
    const std::string dir = std::string(DestinationDir) + (*DestinationDir ? "\\" : "");
    for (const std::string& candidate : {dir + "system\\" + name, dir + name}) {
        const HFILE fd = tansy::OpenFile(candidate.c_str(), &of, tansy::OF_READ);
        if (fd >= 0) {
            return fd;
        }
    }
    const char* path = std::getenv("PATH");
    const std::string list = path ? path : "";
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find(':', start);
        end = end == std::string::npos ? list.size() : end;
        if (end > start) {
            const std::string host = tansy::HostPathInDirectory(list.substr(start, end - start), name);
            const int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                return fd;
            }
        }
        start = end + 1;
    }
    return tansy::HFILE_ERROR;
}

// Reads the whole script into the work buffer: its length, or -1 when it is
// too large or cannot be read.
long ReadScript(HFILE fd)
{
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > static_cast<off_t>(kCopyBufferSize)) {
        return -1;
    }
    bool failed = false;
    const std::size_t got = tansy::ReadUpTo(fd, CopyBuffer, kCopyBufferSize, &failed);
    if (failed) {
        return -1;
    }
    if (got < kCopyBufferSize) {
        return static_cast<long>(got);
    }
    // The buffer is full: the file must end here, or it grew past the limit.
    char extra;
    return read(fd, &extra, 1) == 0 ? static_cast<long>(got) : -1;
}

bool Fail(int textId)
{
    InstallScreen().ShowMessage(FindText(textId), kInstallerCaption);
    return false;
}

}  // namespace

bool LoadSetupScript()
{
    const char* name = FindText(kTextScriptName);
    tansy::OFSTRUCT of;
    if (tansy::OpenFile(name, &of, tansy::OF_EXIST) == tansy::HFILE_ERROR) {
        return Fail(kTextScriptNotFound);
    }
    tansy::OFSTRUCT opened;
    HFILE fd = tansy::OpenFile(of.szPathName, &opened, tansy::OF_READ);
    if (fd < 0) {
        fd = OpenFallback(name);
    }
    if (fd < 0) {
        return Fail(kTextNoMemory);
    }
    const long length = ReadScript(fd);
    tansy::CloseFile(fd);
    if (length < 0 || !ParseScriptText(CopyBuffer, static_cast<std::size_t>(length))) {
        return Fail(kTextNoMemory);
    }
    return true;
}
