#pragma once
// The types and numbers of the window-procedure programming model: window
// handles, messages, their parameters, window and class styles, virtual
// keys and system colours, with the platform's own values, so that a window
// procedure reads as its program's authors wrote it. Nothing here needs Qt.

#include "platform/core/WinTypes.h"
#include "platform/ui/DialogCodes.h"
#include "platform/ui/ShowCommands.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowStyles.h"

#include <cstdint>

namespace tansy {

// A window. Our own windows and the framework's windows (wrapped with
// WindowFromWidget) are both reached through handles.
class CWindow;
using HWND = CWindow*;
using WNDPROC = LRESULT (*)(HWND, unsigned, WPARAM, LPARAM);

// Sent to every top-level window that has a window procedure.
inline const HWND HWND_BROADCAST = reinterpret_cast<HWND>(std::uintptr_t{0xFFFF});

struct MSG {
    HWND hwnd = nullptr;
    unsigned message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::uint32_t time = 0;
    POINT pt;
};

constexpr std::uint16_t LOWORD(std::uintptr_t v)
{
    return static_cast<std::uint16_t>(v & 0xFFFF);
}
constexpr std::uint16_t HIWORD(std::uintptr_t v)
{
    return static_cast<std::uint16_t>((v >> 16) & 0xFFFF);
}
constexpr LPARAM MAKELPARAM(int low, int high)
{
    return static_cast<LPARAM>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(low)) |
                               (static_cast<std::uint32_t>(static_cast<std::uint16_t>(high)) << 16));
}
constexpr WPARAM MAKEWPARAM(int low, int high)
{
    return static_cast<WPARAM>(static_cast<std::uint32_t>(MAKELPARAM(low, high)));
}
// The signed client coordinates packed in a mouse message's long parameter.
constexpr int GET_X_LPARAM(LPARAM lp)
{
    return static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lp)));
}
constexpr int GET_Y_LPARAM(LPARAM lp)
{
    return static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lp)));
}

enum WindowMessage : unsigned {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_SIZE = 0x0005,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_ENABLE = 0x000A,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_ERASEBKGND = 0x0014,
    WM_SETCURSOR = 0x0020,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_INITDIALOG = 0x0110,
    WM_COMMAND = 0x0111,
    WM_SYSCOMMAND = 0x0112,
    WM_TIMER = 0x0113,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_DDE_FIRST = 0x03E0,
    WM_DDE_LAST = 0x03E8,
    WM_USER = 0x0400,
};

// The key flags in the high word of a key message's long parameter.
inline constexpr unsigned KF_EXTENDED = 0x0100;
inline constexpr unsigned KF_ALTDOWN = 0x2000;
inline constexpr unsigned KF_REPEAT = 0x4000;
inline constexpr unsigned KF_UP = 0x8000;

// Window styles of top-level windows (the others are in WindowStyles.h).
inline constexpr std::uint32_t WS_OVERLAPPED = 0x00000000;
inline constexpr std::uint32_t WS_POPUP = 0x80000000;
inline constexpr std::uint32_t WS_BORDER = 0x00800000;
inline constexpr std::uint32_t WS_DLGFRAME = 0x00400000;
static_assert(WS_CAPTION == (WS_BORDER | WS_DLGFRAME), "a caption is a border and a dialog frame");
// Push-button styles (class "BUTTON").
inline constexpr std::uint32_t BS_PUSHBUTTON = 0x0000;
inline constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x0001;

// Class styles.
inline constexpr unsigned CS_DBLCLKS = 0x0008;
inline constexpr unsigned CS_SAVEBITS = 0x0800;

// PeekMessage options.
inline constexpr unsigned PM_NOREMOVE = 0x0000;
inline constexpr unsigned PM_REMOVE = 0x0001;
inline constexpr unsigned PM_NOYIELD = 0x0002;

// The standard cursors, by their resource numbers.
enum StandardCursor { IDC_ARROW = 32512, IDC_IBEAM = 32513, IDC_WAIT = 32514, IDC_CROSS = 32515 };

// System colours (GetSysColor).
enum SysColor {
    COLOR_WINDOW = 5,
    COLOR_WINDOWTEXT = 8,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_BTNHIGHLIGHT = 20,
};

// The non-client parts of a window, in pixels: a window is created with its
// outer size, and its client area is what the caption and frame leave.
inline constexpr int kCaptionHeight = 18;
inline constexpr int kBorderWidth = 1;
inline constexpr int kDialogFrameWidth = 3;

}  // namespace tansy
