#pragma once
// The timers of the installer's main window, behind a seam: the running
// installer uses the window layer's timers and real time; a test plugs in a
// clock of its own that lets time pass as fast as it likes.

#include "platform/ui/WinUser.h"

class CInstallClock {
public:
    virtual ~CInstallClock() = default;
    virtual void StartTimer(tansy::HWND window, unsigned id, unsigned milliseconds) = 0;
    virtual void StopTimer(tansy::HWND window, unsigned id) = 0;
    // Called while the welcome waits for a frame with nothing in the queue.
    virtual void Idle() = 0;
};

// The clock in use; null restores the real one.
void SetInstallClock(CInstallClock* clock);
CInstallClock& InstallClock();
