#pragma once
// Windows made from window classes, and the services a window procedure
// calls on them: creating and destroying, showing, enabling, focus,
// positions and invalidation. Our windows paint into a window surface; the
// framework's windows take part through WindowFromWidget.

#include "platform/ui/Cursor.h"
#include "platform/ui/WinUser.h"

#include <string>

namespace tansy {

// Creates a window of a registered class. For a top-level window the
// position and size are the outer rectangle in screen pixels, caption and
// frame included, as the style makes them; for a child (WS_CHILD) they are
// in the parent's client coordinates and id is its control identifier.
// The window procedure receives WM_CREATE before this returns; none on failure.
HWND CreateWindowEx(std::uint32_t exStyle, const std::string& className, const std::string& title, std::uint32_t style,
                    int x, int y, int width, int height, HWND parentOrOwner, int id = 0);
// Sends WM_DESTROY and removes the window, its children and the windows it owns.
bool DestroyWindow(HWND hwnd);
// True while the handle names a window that exists.
bool IsWindow(HWND hwnd);

// The default handling of a message: WM_CLOSE destroys the window,
// WM_ERASEBKGND fills the class background, WM_PAINT validates, Alt+F4 closes.
LRESULT DefWindowProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam);

// Returns whether the window was visible before.
bool ShowWindow(HWND hwnd, int command);
bool IsWindowVisible(HWND hwnd);
// Returns true when the window was disabled before.
bool EnableWindow(HWND hwnd, bool enable);
bool IsWindowEnabled(HWND hwnd);
// Gives the keyboard focus to the window; returns the window that had it.
HWND SetFocus(HWND hwnd);
HWND GetFocus();

RECT GetClientRect(HWND hwnd);
// The outer rectangle in screen pixels.
RECT GetWindowRect(HWND hwnd);
bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint = true);
POINT ClientToScreen(HWND hwnd, POINT point);
POINT ScreenToClient(HWND hwnd, POINT point);

bool SetWindowText(HWND hwnd, const std::string& text);
std::string GetWindowText(HWND hwnd);
HWND GetParent(HWND hwnd);
int GetDlgCtrlID(HWND hwnd);
// The child with that control identifier, or none.
HWND GetDlgItem(HWND parent, int id);

// Adds the rectangle (client coordinates, null for all) to the update region.
bool InvalidateRect(HWND hwnd, const RECT* rect, bool erase);
bool ValidateRect(HWND hwnd, const RECT* rect);
// False when nothing is waiting to be painted.
bool GetUpdateRect(HWND hwnd, RECT& rect);
// Paints the update region now (WM_ERASEBKGND when asked for, then WM_PAINT).
bool UpdateWindow(HWND hwnd);

// Screen pixels of the desktop (the primary screen).
SIZE GetScreenSize();

}  // namespace tansy
