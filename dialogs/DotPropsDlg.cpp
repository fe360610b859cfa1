/*
 * Lays out the dot dialog once and keeps its members in step with its controls. A change in one of
 * the three fields runs OnFieldChanged, which reads the controls into the members and enables
 * Apply. OnApply then has the active view take those members; it reads no control itself, so it
 * depends on that earlier read. The index members hold positions in the two drop-down lists, so
 * the order of the lists' entries carries meaning.
 */
#include "dialogs/DotPropsDlg.h"

#include "model/Dot.h"
#include "platform/framework/DataExchange.h"

#include <string>
#include <vector>

using namespace tansy;

namespace {

template <std::size_t N>
std::vector<std::string> Names(const std::array<const char*, N>& names)
{
    return std::vector<std::string>(names.begin(), names.end());
}

// Keeps the order of DotColors, so a position in the list is also an index into that table:
// picking the fourth entry stands for DotColors[3]. Sorting the names here would make the dialog
// pick wrong colours.
std::vector<std::string> ColorNames()
{
    std::vector<std::string> names;
    names.reserve(std::size(DotColors));
    for (const CDotColor& entry : DotColors) {
        names.emplace_back(entry.name);
    }
    return names;
}

}  // namespace

const DialogTemplate& DotPropsTemplate()
{
    // Built on the first call and kept until the program ends, so the returned reference outlives
    // the dialogs made from it.
    static const DialogTemplate dialog{
        IDD_DOTPROPS,
        "Dot Properties",
        0,
        0,
        180,
        79,
        DS_MODALFRAME | WS_CAPTION | WS_SYSMENU,
        8,
        "MS Sans Serif",
        {
            {DialogItemKind::checkBox, IDC_FIRSTINCHAIN, "&First Dot in Chain", 7, 7, 69, 10, WS_TABSTOP},
            {DialogItemKind::staticText, IDC_STATIC, "Number Location", 7, 23, 55, 8},
            {DialogItemKind::dropDownList, IDC_LABELLOCATION, "", 70, 20, 63, 52, WS_VSCROLL | WS_TABSTOP,
             Names(LabelLocationNames)},
            {DialogItemKind::staticText, IDC_STATIC, "Color", 7, 41, 17, 8},
            {DialogItemKind::dropDownList, IDC_DOTCOLOR, "", 70, 39, 63, 60, WS_VSCROLL | WS_TABSTOP, ColorNames()},
            {DialogItemKind::defPushButton, IDOK, "OK", 7, 58, 50, 14, WS_TABSTOP},
            {DialogItemKind::pushButton, IDCANCEL, "Cancel", 65, 58, 50, 14, WS_TABSTOP},
            {DialogItemKind::pushButton, ID_APPLY_NOW, "Apply", 123, 58, 50, 14, WS_TABSTOP},
        },
    };
    return dialog;
}

CDotPropsDlg::CDotPropsDlg(CWnd* parent) : CDialog(DotPropsTemplate(), parent)
{
    OnNotify(IDC_FIRSTINCHAIN, BN_CLICKED, [this] { OnFieldChanged(); });
    OnNotify(IDC_LABELLOCATION, CBN_SELCHANGE, [this] { OnFieldChanged(); });
    OnNotify(IDC_DOTCOLOR, CBN_SELCHANGE, [this] { OnFieldChanged(); });
    OnNotify(ID_APPLY_NOW, BN_CLICKED, [this] { OnApply(); });
}

void CDotPropsDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Check(dx, IDC_FIRSTINCHAIN, m_firstInChain);
    DDX_CBIndex(dx, IDC_DOTCOLOR, m_colorIndex);
    DDX_CBIndex(dx, IDC_LABELLOCATION, m_labelLocation);
}

bool CDotPropsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A dot that starts a chain cannot stop starting it here.
    if (m_firstInChain) {
        EnableDlgItem(Box(), IDC_FIRSTINCHAIN, false);
    }
    return true;
}

void CDotPropsDlg::OnFieldChanged()
{
    // Read first: once Apply is enabled, the members must already hold what the controls show.
    UpdateData(true);
    EnableApply(true);
}

void CDotPropsDlg::EnableApply(bool enable)
{
    EnableDlgItem(Box(), ID_APPLY_NOW, enable);
    m_applyEnabled = enable ? 1 : 0;
}

void CDotPropsDlg::OnApply()
{
    // The view applies the values to the dot before this returns.
    SendToActiveView(WM_APPLYDOTPROPS);
    EnableApply(false);
    SetDlgItemText(Box(), IDOK, "Close");
    EnableDlgItem(Box(), IDCANCEL, false);
    // A new tick can be taken back until it is applied; from then on the box is locked, as
    // OnInitDialog does for a dot that already starts a chain.
    if (m_firstInChain) {
        EnableDlgItem(Box(), IDC_FIRSTINCHAIN, false);
    }
}
