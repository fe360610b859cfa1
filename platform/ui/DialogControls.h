#pragma once
// The controls of a dialog by their ids, with the platform's operations on
// them: check boxes and radio buttons, drop-down lists, edit fields, any
// control's text, enable state and focus. None of these setters sends the
// control's command: only the user's own change does.

#include <string>

namespace tansy {

class CDialogBox;

// Check states of a check box.
inline constexpr unsigned BST_UNCHECKED = 0;
inline constexpr unsigned BST_CHECKED = 1;

// Check boxes and radio buttons.
void CheckDlgButton(CDialogBox& box, int id, unsigned check);
unsigned IsDlgButtonChecked(const CDialogBox& box, int id);
// Checks idCheck and clears the other radio buttons from idFirst to idLast.
void CheckRadioButton(CDialogBox& box, int idFirst, int idLast, int idCheck);

// Any control's text: an edit's contents, a button's or a label's caption.
void SetDlgItemText(CDialogBox& box, int id, const std::string& text);
std::string GetDlgItemText(const CDialogBox& box, int id);
// An edit field: the most characters it takes, and the selection
// (end -1: to the end of the text).
void LimitEditText(CDialogBox& box, int id, int maxChars);
void SetEditSelection(CDialogBox& box, int id, int start, int end);

// Drop-down lists. AddComboString appends, unsorted, and returns the new
// item's index; a selection of -1 is none.
int AddComboString(CDialogBox& box, int id, const std::string& text);
int GetComboCount(const CDialogBox& box, int id);
std::string GetComboString(const CDialogBox& box, int id, int index);
int GetComboCurSel(const CDialogBox& box, int id);
void SetComboCurSel(CDialogBox& box, int id, int index);

// Enable state and focus.
void EnableDlgItem(CDialogBox& box, int id, bool enable);
bool IsDlgItemEnabled(const CDialogBox& box, int id);
void SetDlgItemFocus(CDialogBox& box, int id);

}  // namespace tansy
