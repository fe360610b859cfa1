#pragma once
// The drawing selector: a small window of its own class, "filesel", that
// shows the drawings of the current directory six at a time as previews of
// their dots, pages through them with Prev and Next or the keys, and opens
// the chosen one. The main window is disabled while it is open.

#include "platform/ui/WinUser.h"
#include "selector/SelectorPaging.h"

#include <memory>
#include <string>

namespace tansy {
class CBitmap;
}

// Registers the window class "filesel" (once, at start-up).
bool RegisterSelectorClass();

// Opens the selector on the current directory, or says why it cannot.
void ShowDrawingSelector();

tansy::LRESULT SelectorWndProc(tansy::HWND hwnd, unsigned message, tansy::WPARAM wParam, tansy::LPARAM lParam);
void SelectorKeyDown(tansy::HWND hwnd, unsigned virtualKey, unsigned keyFlags);
void PaintSelector(tansy::HWND hwnd);

// A new 128 x 128 monochrome bitmap with one black pixel per dot of the
// drawing, white where the drawing cannot be read (the error says why).
std::unique_ptr<tansy::CBitmap> MakeDrawingPreview(const std::string& path, std::string& error);

// The selector window while it is open (none when closed), and its pages.
tansy::HWND SelectorWindow();
const CSelectorPaging& SelectorPages();
// The buttons: 0 Prev, 1 Next, 2 OK, 3 Cancel.
tansy::HWND SelectorButton(int index);
