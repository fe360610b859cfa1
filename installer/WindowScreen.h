#pragma once
// The screen the copy engine talks to while the installer's window is up:
// the progress display, the disk prompt, the error dialog, the message
// queue and the installer's message boxes.

#include "installer/InstallScreen.h"

class CWindowScreen : public CInstallScreen {
public:
    void AdvanceProgress(int kilobytes) override;
    void SetStatusText(const char* text) override;
    int PromptForDisk(const char* label, char* directory, std::size_t size) override;
    int ShowCopyErrorDialog(const char* message) override;
    bool PumpMessages() override;
    void ShowMessage(const char* text, const char* caption) override;
};
