/*
 * Builds the text of the copy error dialog from an error code and a path, shows it and returns the
 * button chosen. A write fault gains a disk-space hint when free space is low.
 */
#include "dosutil/DosDrive.h"
#include "dosutil/DosErrors.h"
#include "installer/CopyEngine.h"
#include "installer/InstallScreen.h"
#include "installer/InstallerState.h"
#include "installer/StringTable.h"

#include <string>

namespace {

constexpr int kLastDosCode = 32;
constexpr int kLowSpaceBytes = 50000;
constexpr std::size_t kMessageSize = 512;

// A code's own text wins. Without one, codes above 32 borrow the text of 32, while the rest, and 0
// directly, take the base text with its first %d replaced: an unlisted 7 puts "7" there.
std::string ErrorText(int code)
{
    if (code != 0) {
        if (const char* text = FindText(kTextCopyErrorBase + code)) {
            return text;
        }
    }
    if (code > kLastDosCode) {
        return FindText(kTextCopyErrorBase + kLastDosCode);
    }
    std::string text = FindText(kTextCopyErrorBase);
    const std::size_t at = text.find("%d");
    if (at != std::string::npos) {
        text.replace(at, 2, std::to_string(code));
    }
    return text;
}

}  // namespace

void FormatCopyError(int code, const char* path, char* out, unsigned size)
{
    std::string message = ErrorText(code) + "\n";
    // The free space is that of the current drive, as the installer always
    // measured it, not necessarily the destination's.
    if (code == kDosWriteFault && DriveFreeBytes(0) < kLowSpaceBytes) {
        message += FindText(kTextDiskSpaceHint);
    }
    message += path;
    CopyText(out, size, message.c_str());
}

int ShowCopyError(int code, const char* path)
{
    char message[kMessageSize];
    FormatCopyError(code, path, message, sizeof message);
    return InstallScreen().ShowCopyErrorDialog(message);
}
