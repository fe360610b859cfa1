#include "launcher/InstallerStart.h"

#include "dosutil/DosDirectory.h"
#include "platform/core/Paths.h"

#include <cstring>
#include <string>

namespace {

bool CopyText(const std::string& text, char* out, std::size_t size)
{
    if (text.size() >= size) {
        return false;
    }
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

// A directory whose name has a blank would cut the installer's command line
// in two at the program's name; such a TEMP is passed over like a missing one.
bool UsableTemp(const std::string& dos)
{
    return dos.find_first_of(" \t") == std::string::npos && DirectoryExists(dos.c_str());
}

}  // namespace

bool ChooseTargetDirectory(char* out, std::size_t size)
{
    // A TEMP that the host set is a host path; the layer gives its DOS form.
    const auto temp = tansy::DosPathFromEnvironment("TEMP");
    if (temp && UsableTemp(*temp) && CopyText(*temp, out, size)) {
        return true;
    }
    return CopyText(tansy::GetWindowsDirectory(), out, size);
}

bool BuildInstallerCommandLine(const char* target, const char* source, char* out, std::size_t size)
{
    std::string line = target;
    while (!line.empty() && line.back() == '\\') {
        line.pop_back();
    }
    line += "\\delme.tmp ";
    line += source;
    return CopyText(line, out, size);
}
