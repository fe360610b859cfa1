#pragma once
// Everything the copy engine and the script loader ask of the screen. The
// install screens answer with windows and dialogs; tests answer with a
// script of their own. One screen is plugged in at a time.

#include <cstddef>

class CInstallScreen {
public:
    virtual ~CInstallScreen() = default;

    // Moves the progress display by a number of kilobytes (may be negative).
    virtual void AdvanceProgress(int kilobytes) = 0;
    // The status line under the title (up to 79 characters).
    virtual void SetStatusText(const char* text) = 0;
    // The disk prompt: asks for the disk with that label, showing directory
    // in its edit field. OK writes the typed text back into directory (cut
    // to size) and returns 2; Cancel returns 1.
    virtual int PromptForDisk(const char* label, char* directory, std::size_t size) = 0;
    // The copy error dialog: 0 for Exit, 1 for Ignore, 2 for Retry.
    virtual int ShowCopyErrorDialog(const char* message) = 0;
    // Takes every waiting message without waiting and dispatches it; false
    // when one of them was the request to quit.
    virtual bool PumpMessages() = 0;
    // A message box of the installer with an exclamation icon.
    virtual void ShowMessage(const char* text, const char* caption) = 0;
};

// The screen in use. Without one plugged in (null), a silent screen stands
// in: no progress, Cancel in the disk prompt, Exit in the error dialog, and
// messages on the standard error stream.
void SetInstallScreen(CInstallScreen* screen);
CInstallScreen& InstallScreen();
