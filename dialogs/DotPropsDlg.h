#pragma once
// Dot Properties (dialog 133): whether a dot starts a chain, where its
// number sits and its colour. The dialog holds copies only: the view fills
// it from the dot and writes the values back on OK, and at once when Apply
// sends it WM_APPLYDOTPROPS. After an Apply, OK reads "Close" and Cancel is
// disabled, since what was applied cannot be taken back.

#include "platform/framework/Dialog.h"
#include "platform/ui/WinUser.h"

class CDot;

inline constexpr int IDD_DOTPROPS = 133;
inline constexpr int IDC_FIRSTINCHAIN = 1005;
inline constexpr int IDC_LABELLOCATION = 1003;
inline constexpr int IDC_DOTCOLOR = 1006;
inline constexpr int ID_APPLY_NOW = 12321;

// Sent by Apply to the main frame's active view.
inline constexpr unsigned WM_APPLYDOTPROPS = tansy::WM_USER + 2;

// The template of dialog 133.
const tansy::DialogTemplate& DotPropsTemplate();

class CDotPropsDlg : public tansy::CDialog {
public:
    explicit CDotPropsDlg(tansy::CWnd* parent = nullptr);

    bool OnInitDialog() override;
    // A change of any control: the members follow it and Apply is offered.
    void OnFieldChanged();
    void EnableApply(bool enable);
    void OnApply();

    int m_firstInChain = 0;
    int m_colorIndex = -1;
    int m_labelLocation = -1;
    int m_applyEnabled = 0;
    CDot* m_pDot = nullptr;

protected:
    void DoDataExchange(tansy::CDataExchange* dx) override;
};
