#pragma once
// Message boxes. Every box of the programs goes through ShowMessageBox so
// that tests can answer them without a screen: a handler installed with
// SetMessageBoxHandler sees the box and returns the button pressed.

#include "platform/sound/MessageBeep.h"

#include <functional>
#include <string>

class QWidget;

namespace tansy {

class CWindow;

// Message box styles: the buttons, the icon (shared with MessageBeep,
// whose beep types have the same values), the default button, the modality.
inline constexpr unsigned MB_OKCANCEL = 0x0001;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr unsigned MB_YESNOCANCEL = 0x0003;
inline constexpr unsigned MB_YESNO = 0x0004;
inline constexpr unsigned MB_RETRYCANCEL = 0x0005;
inline constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
inline constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr unsigned MB_DEFBUTTON1 = 0x0000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x0100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x0200;
inline constexpr unsigned MB_APPLMODAL = 0x0000;
inline constexpr unsigned MB_SYSTEMMODAL = 0x1000;
inline constexpr unsigned MB_TASKMODAL = 0x2000;
enum DialogResult { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    unsigned style = 0;
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Replaces the handler (an empty one restores the real boxes) and returns the old one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// Shows a modal box owned by owner's window (none: the application's main
// window). An empty caption becomes the application's name.
int ShowMessageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned style);

// The caption used when a box names none ("pipwik" once the application set it).
void SetDefaultMessageBoxCaption(const std::string& caption);

// The box of a window procedure: owned by the window (none: no owner), with
// "Error" as the caption when it names none, as the platform's boxes have.
int MessageBox(CWindow* owner, const std::string& text, const char* caption, unsigned style);

}  // namespace tansy
