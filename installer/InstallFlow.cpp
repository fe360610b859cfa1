/*
 * Starts the installer and takes it through its steps in a fixed order. InitInstaller prepares the
 * script, the windows and the source directory; WinMain then shows the welcome, repeats the
 * destination dialog until the space test passes, and starts the copy. A null g_mainWindow means
 * the window has been destroyed, so it is tested after the welcome and again after the copy.
 */
#include "installer/InstallFlow.h"

#include "dosutil/DosDirectory.h"
#include "installer/Associations.h"
#include "installer/CopyEngine.h"
#include "installer/DdeClient.h"
#include "installer/FreeSpace.h"
#include "installer/InstallDialogs.h"
#include "installer/InstallWindow.h"
#include "installer/InstallerState.h"
#include "installer/ProgramGroup.h"
#include "installer/Progress.h"
#include "installer/SetupScript.h"
#include "installer/StringTable.h"
#include "installer/WindowScreen.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Window.h"

#include <cstring>

using namespace tansy;

namespace {

CWindowScreen g_windowScreen;

void ShowNoSpaceMessage()
{
    char caption[80];
    LoadText(kTextInstallError, caption, sizeof caption);
    MessageBox(nullptr, LoadText(kTextNoSpaceOnDestination), caption, MB_SYSTEMMODAL | MB_ICONEXCLAMATION);
}

}  // namespace

bool InitInstaller(const char* commandLine)
{
    // Comes before the script is loaded, so that the loader's messages appear in windows and not
    // on the silent screen's error stream.
    SetInstallScreen(&g_windowScreen);
    if (!LoadSetupScript()) {
        return false;
    }
    if (!RegisterInstallerClass()) {
        return false;
    }
    const SIZE screen = GetScreenSize();
    g_mainWindow = CreateWindowEx(0, "kinstall", kInstallerCaption, WS_POPUP | WS_DLGFRAME, 0, 0, screen.cx,
                                  screen.cy, nullptr);
    if (!g_mainWindow || !CreateDdeWindow()) {
        return false;
    }
    if (commandLine && *commandLine) {
        CopyText(SourceRoot, sizeof SourceRoot, commandLine);
    } else {
        CurrentDirectory(SourceRoot, sizeof SourceRoot);
    }
    ResetProgress();
    return true;
}

int WinMain(const char* commandLine)
{
    std::memset(CopyBuffer, 0, sizeof CopyBuffer);
    if (!InitInstaller(commandLine)) {
        return 0;
    }
    ShowWindow(g_mainWindow, SW_SHOWNORMAL);
    ShowWelcome(g_mainWindow);
    // A window closed from the desktop during the welcome ends the
    // installer before anything is asked or written.
    if (!g_mainWindow) {
        return 0;
    }

    // Each failed space test brings the dialog back for another directory; a confirmed Cancel
    // leaves with 1.
    for (;;) {
        if (RunDestinationDialog() == 0) {
            DestroyWindow(g_mainWindow);
            return 1;
        }
        if (CheckFreeSpace()) {
            break;
        }
        ShowNoSpaceMessage();
    }
    BarTotal = BarTotalFromScript();
    ProgressTotal = 0;
    RegisterAssociations();

    // A result of 0 skips both the program group and the completion message.
    if (InstallSection(FindText(kTextCopySection)) != 0) {
        CreateProgramGroup();
        MessageBox(nullptr, LoadText(kTextComplete), kInstallerCaption, MB_OK);
    }
    // Esc or a close during the copy may already have destroyed the window.
    if (g_mainWindow) {
        DestroyDdeWindow();
        DestroyWindow(g_mainWindow);
    }
    return 0;
}
