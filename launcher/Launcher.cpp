#include "launcher/Launcher.h"

#include "dosutil/DosDirectory.h"
#include "launcher/CopyToDirectory.h"
#include "launcher/InstallerStart.h"
#include "platform/gdi/WaitCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/win16/GetVersion.h"
#include "platform/win16/WinExec.h"

namespace {

// SW_SHOW: the installer shows its own full-screen window whatever it gets.
constexpr int kShowWindow = 5;

bool IsWindows95OrLater()
{
    const unsigned version = tansy::GetVersion();
    const unsigned major = version & 0xFF;
    const unsigned minor = (version >> 8) & 0xFF;
    return major > 3 || (major == 3 && minor >= 95);
}

// The launcher has no window of its own, so its boxes have no owner, and
// with no caption of their own they carry the platform's default, "Error".
int Stop(const char* text)
{
    tansy::MessageBox(nullptr, text, nullptr, tansy::MB_ICONSTOP);
    return 0;
}

}  // namespace

int WinMain(const char* /*commandLine*/)
{
    tansy::CWaitCursor hourglass;
    if (!IsWindows95OrLater()) {
        return Stop(kOldWindowsText);
    }
    char path[kLauncherPathSize];
    if (!ChooseTargetDirectory(path, sizeof path)) {
        return Stop(kCannotRunText);
    }
    // Only the installer copied just now is started: a copy that failed
    // would otherwise start whatever program an earlier run, or another user
    // of a shared temporary directory, left under that name.
    bool installerCopied = false;
    CopyToDirectory("delme.tmp", path, &installerCopied);
    CopyToDirectory("tnsetup.inf", path);
    char source[kLauncherPathSize];
    if (!installerCopied || !CurrentDirectory(source, sizeof source) ||
        !BuildInstallerCommandLine(path, source, path, sizeof path)) {
        return Stop(kCannotRunText);
    }
    if (tansy::WinExec(path, kShowWindow) < 32) {
        return Stop(kCannotRunText);
    }
    return 0;
}
