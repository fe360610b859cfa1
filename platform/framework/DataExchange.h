#pragma once
// Dialog data exchange and validation: each DDX_ routine moves one value
// between a control and a member, in the direction the exchange runs; each
// DDV_ routine checks the value just exchanged. A failure shows the
// framework's message, puts the focus back on the control (with an edit's
// text selected) and ends the exchange; UpdateData then returns false.
// A member whose text could not be read keeps its previous value.

#include <string>

namespace tansy {

class CDialog;

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    // Names the control the following exchange and validation are for.
    void PrepareCtrl(int id);
    void PrepareEditCtrl(int id);
    // Reports the failure of the last prepared control and ends the exchange.
    [[noreturn]] void Fail();

    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate;
    int m_idLastControl = 0;
    bool m_bEditLastControl = false;
};

// What Fail throws; UpdateData catches it.
struct CDataExchangeFailure {};

void DDX_Check(CDataExchange* dx, int id, int& value);
// The checked radio button of a group, counted from id (-1 for none).
void DDX_Radio(CDataExchange* dx, int id, int& value);
// The selection index of a drop-down list (-1 for none).
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, std::string& value);

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
// Also limits the edit to count characters when the controls are filled.
void DDV_MaxChars(CDataExchange* dx, const std::string& value, int count);

// Reads a whole signed decimal number, blanks around it allowed, as an
// integer field must hold one. False for anything else, an empty text
// included, and for a number outside the int range.
bool ParseDialogInteger(const std::string& text, int& value);

}  // namespace tansy
