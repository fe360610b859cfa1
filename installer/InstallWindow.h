#pragma once
// The installer's full-screen window "kinstall": the welcome screen with
// its blinking logo, then the copying screen with the logo filling with
// colour, the percentage, the status line and the hint to press Esc.

#include "platform/ui/WinUser.h"

#include <cstddef>

// The main window; none once it is destroyed.
extern tansy::HWND g_mainWindow;

// Registers the window class (false when it cannot be).
bool RegisterInstallerClass();
tansy::LRESULT InstallerWndProc(tansy::HWND window, unsigned message, tansy::WPARAM wParam, tansy::LPARAM lParam);

// Runs the welcome until Return, Esc, a click, 60 seconds or 200 frames.
void ShowWelcome(tansy::HWND window);
// Takes messages without waiting until the frame timer has ticked.
void PumpUntilTick();
bool WelcomeActive();

// The progress display (the copy engine calls these through its screen).
void AdvanceProgress(int kilobytes);
void SetStatusText(const char* text);
const char* StatusText();

// The window's own numbers, for tests: the logo's centre, the status line
// and the percentage's left edge.
struct InstallerLayout {
    int logoCentreX;
    int logoCentreY;
    int logoWidth;
    int logoHeight;
    int statusLineY;
    int percentageX;
    int textHeight;
};
InstallerLayout CurrentLayout();
