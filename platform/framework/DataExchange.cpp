/*
 * Moves values between a dialog's controls and variables, in the direction m_bSaveAndValidate
 * gives, and checks them when saving. Each DDX_ function first records its control, and the DDV_
 * checks rely on that record, so a check must directly follow the exchange of its own control. A
 * refused value brings a message, then the focus returns to the recorded control and an exception
 * ends the rest of the exchange.
 */
#include "platform/framework/DataExchange.h"

#include "platform/framework/Dialog.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace tansy {
namespace {

// The framework's texts for values that fail.
constexpr char kParseInt[] = "Please enter an integer.";
constexpr char kParseIntRange[] = "Please enter an integer between %1 and %2.";
constexpr char kParseStringSize[] = "Please enter no more than %1 characters.";

// Replaces the first %1, then the first %2; a text without a marker is left as it is. Limits 1 and
// 99 give "between 1 and 99".
std::string Substitute(std::string text, const std::string& first, const std::string& second = {})
{
    if (const auto at = text.find("%1"); at != std::string::npos) {
        text.replace(at, 2, first);
    }
    if (const auto at = text.find("%2"); at != std::string::npos) {
        text.replace(at, 2, second);
    }
    return text;
}

[[noreturn]] void Refuse(CDataExchange* dx, const std::string& message)
{
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    // Fail leaves only by throwing, which [[noreturn]] depends on; callers need no return after a
    // refusal.
    dx->Fail();
}

}  // namespace

void CDataExchange::PrepareCtrl(int id)
{
    m_idLastControl = id;
    m_bEditLastControl = false;
}

void CDataExchange::PrepareEditCtrl(int id)
{
    // PrepareCtrl clears the edit flag, so the flag has to be set after it.
    PrepareCtrl(id);
    m_bEditLastControl = true;
}

void CDataExchange::Fail()
{
    // Without a recorded control or a window there is nothing to focus, but the exception is
    // thrown all the same.
    if (m_idLastControl != 0 && m_pDlgWnd->HasWindow()) {
        CDialogBox& box = m_pDlgWnd->Box();
        SetDlgItemFocus(box, m_idLastControl);
        if (m_bEditLastControl) {
            SetEditSelection(box, m_idLastControl, 0, -1);
        }
    }
    throw CDataExchangeFailure{};
}

// Accepts one signed decimal number with blanks around it: " -12 " gives -12, while "+", "12a" and
// "1 2" are refused. On failure value is left untouched.
bool ParseDialogInteger(const std::string& text, int& value)
{
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    const std::size_t start = at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        ++at;
    }
    const std::size_t digits = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    if (at == digits) {
        return false;
    }
    const std::size_t end = at;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    if (at != text.size()) {
        return false;
    }
    // strtoll reports overflow through errno and does not clear it on success, so an old ERANGE
    // would refuse a good number. A value such as 3000000000 fits long long and is caught by the
    // int limits instead.
    errno = 0;
    const long long parsed = std::strtoll(text.substr(start, end - start).c_str(), nullptr, 10);
    if (errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    dx->PrepareCtrl(id);
    CDialogBox& box = dx->m_pDlgWnd->Box();
    if (dx->m_bSaveAndValidate) {
        value = static_cast<int>(IsDlgButtonChecked(box, id));
    } else {
        // Any nonzero value shows as checked, whereas saving stores the button's state number
        // itself.
        CheckDlgButton(box, id, value ? BST_CHECKED : BST_UNCHECKED);
    }
}

void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    dx->PrepareCtrl(id);
    CDialogBox& box = dx->m_pDlgWnd->Box();
    // The group runs from id through the radio buttons that follow it in
    // the template, up to the next control that starts a group.
    const auto& items = box.Template().items;
    auto it = std::find_if(items.begin(), items.end(), [id](const DialogItem& item) { return item.id == id; });
    if (dx->m_bSaveAndValidate) {
        // Stays -1 when no button is checked or id is not in the template. In the other direction
        // -1 matches no index and clears the whole group.
        value = -1;
    }
    for (int index = 0; it != items.end() && it->kind == DialogItemKind::radioButton; ++it, ++index) {
        // The first button may carry WS_GROUP itself, so the style ends the group only from the
        // second on. If the third button has it, the group is indexes 0 and 1.
        if (index > 0 && (it->style & WS_GROUP)) {
            break;
        }
        if (dx->m_bSaveAndValidate) {
            if (IsDlgButtonChecked(box, it->id) == BST_CHECKED) {
                value = index;
            }
        } else {
            CheckDlgButton(box, it->id, index == value ? BST_CHECKED : BST_UNCHECKED);
        }
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index)
{
    dx->PrepareCtrl(id);
    CDialogBox& box = dx->m_pDlgWnd->Box();
    if (dx->m_bSaveAndValidate) {
        index = GetComboCurSel(box, id);
    } else {
        SetComboCurSel(box, id, index);
    }
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    dx->PrepareEditCtrl(id);
    CDialogBox& box = dx->m_pDlgWnd->Box();
    if (!dx->m_bSaveAndValidate) {
        SetDlgItemText(box, id, std::to_string(value));
        return;
    }
    // Parsed into a local so that a refusal, which throws, leaves the variable with its old value.
    int parsed = 0;
    if (!ParseDialogInteger(GetDlgItemText(box, id), parsed)) {
        Refuse(dx, kParseInt);
    }
    value = parsed;
}

void DDX_Text(CDataExchange* dx, int id, std::string& value)
{
    dx->PrepareEditCtrl(id);
    CDialogBox& box = dx->m_pDlgWnd->Box();
    if (dx->m_bSaveAndValidate) {
        value = GetDlgItemText(box, id);
    } else {
        SetDlgItemText(box, id, value);
    }
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue)
{
    if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue)) {
        Refuse(dx, Substitute(kParseIntRange, std::to_string(minValue), std::to_string(maxValue)));
    }
}

void DDV_MaxChars(CDataExchange* dx, const std::string& value, int count)
{
    if (!dx->m_bSaveAndValidate) {
        // When filling the dialog, the limit goes to the control recorded by the preceding
        // exchange, so that typing is held to it.
        LimitEditText(dx->m_pDlgWnd->Box(), dx->m_idLastControl, count);
        return;
    }
    // Counts UTF-16 units and not the bytes of the UTF-8 string: "é" is two bytes but one
    // character here.
    if (static_cast<int>(QString::fromStdString(value).size()) > count) {
        Refuse(dx, Substitute(kParseStringSize, std::to_string(count)));
    }
}

}  // namespace tansy
