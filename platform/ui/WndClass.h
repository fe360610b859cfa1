#pragma once
// Window classes: a name that windows are created by, with the window
// procedure that handles their messages, their class styles, cursor and
// background. The class "BUTTON" (push buttons) is always registered.

#include "platform/core/GdiObjects.h"
#include "platform/ui/WinUser.h"

#include <optional>
#include <string>

namespace tansy {

struct WNDCLASS {
    unsigned style = 0;
    WNDPROC lpfnWndProc = nullptr;
    // A standard cursor (IDC_ARROW...), 0 for the arrow.
    int hCursor = 0;
    // What erases the background; none leaves erasing to the window.
    std::optional<CBrush> hbrBackground;
    std::string lpszClassName;
};

// Registers the class; false when the name is empty, taken (names compare
// without regard to case), or the class has no window procedure.
bool RegisterClass(const WNDCLASS& windowClass);
bool UnregisterClass(const std::string& className);
// The registered class of that name, or none.
const WNDCLASS* FindWindowClass(const std::string& className);

// The brush of a system colour, for a class background (COLOR_BTNFACE...).
CBrush GetSysColorBrush(int index);
// The system colours of a classic grey desktop: button faces light grey,
// shadows dark grey, highlights white, text black.
COLORREF GetSysColor(int index);

}  // namespace tansy
