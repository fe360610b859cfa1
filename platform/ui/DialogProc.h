#pragma once
// Modal dialogs run by a dialog procedure, for the programs written as
// window procedures: the procedure sees WM_INITDIALOG once the controls
// exist and WM_COMMAND for each control's command (Enter gives IDOK,
// Escape and the close box IDCANCEL), and ends the dialog with EndDialog.
// Nothing ends it unless the procedure does.

#include "platform/ui/DialogBox.h"
#include "platform/ui/WinUser.h"

#include <functional>
#include <optional>
#include <string>

namespace tansy {

// Returns true when it handled the message. For WM_INITDIALOG, true asks
// for the focus on the first tab stop; false means the procedure set it.
using DLGPROC = bool (*)(CDialogBox& dialog, unsigned message, WPARAM wParam, LPARAM lParam);

// Builds the dialog owned by owner (none: no owner), runs it and returns
// what the procedure gave EndDialog.
int DialogBoxParam(const DialogTemplate& dialogTemplate, HWND owner, DLGPROC procedure, LPARAM initParam = 0);
void EndDialog(CDialogBox& dialog, int result);

// The window that owns the dialog, as given to DialogBoxParam.
HWND GetDialogOwner(const CDialogBox& dialog);
// The dialog's outer rectangle on the screen, and a move that keeps its size.
RECT GetDialogRect(const CDialogBox& dialog);
void MoveDialog(CDialogBox& dialog, int x, int y);

// Offers the caption and the text of every control, labels included, to
// replace; where it answers with a text, that text is put in its place.
void ReplaceDialogTexts(CDialogBox& dialog, const std::function<std::optional<std::string>(const std::string&)>& replace);

}  // namespace tansy
