/*
 * Holds the buffers and settings shared by the install flow and the copy engine, and the pointer
 * to the screen in use. InstallScreen falls back to a silent screen when none is set, so its
 * callers need no null test.
 */
#include "installer/InstallerState.h"

#include "installer/InstallScreen.h"

#include <cstdio>
#include <cstring>

char CopyBuffer[kCopyBufferSize];
char DestinationDir[kDestinationDirSize];
char SourceRoot[kSourceRootSize];
bool SkipAudio = false;

namespace {

class CSilentScreen : public CInstallScreen {
public:
    void AdvanceProgress(int) override {}
    void SetStatusText(const char*) override {}
    int PromptForDisk(const char*, char*, std::size_t) override { return 1; }
    int ShowCopyErrorDialog(const char*) override { return 0; }
    bool PumpMessages() override { return true; }
    void ShowMessage(const char* text, const char* caption) override
    {
        std::fprintf(stderr, "%s: %s\n", caption, text);
    }
};

CSilentScreen g_silentScreen;
CInstallScreen* g_screen = nullptr;

}  // namespace

void SetInstallScreen(CInstallScreen* screen)
{
    // The screen is not owned, so it must live for as long as it is plugged in.
    g_screen = screen;
}

CInstallScreen& InstallScreen()
{
    return g_screen ? *g_screen : g_silentScreen;
}

void CopyText(char* out, std::size_t size, const char* text)
{
    if (size == 0) {
        return;
    }
    const std::size_t length = std::strlen(text);
    const std::size_t take = length < size - 1 ? length : size - 1;
    // Allows text to lie inside out. With a size of 5, "SYSTEM" becomes "SYST" and the null.
    std::memmove(out, text, take);
    out[take] = '\0';
}
