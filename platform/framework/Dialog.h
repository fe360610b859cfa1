#pragma once
// The framework's dialog: a window made from a dialog template, with the
// framework's life cycle around it. DoModal runs it modally (Create shows it
// modelessly); OnInitDialog fills the controls from the members through the
// dialog's data exchange (DoDataExchange); OK reads and validates them back
// and closes the dialog only when that succeeded; Cancel closes it.
// Notifications of the controls go to the handlers the dialog registers with
// OnNotify, one (control, code) each, like the entries of a message map.
//
// A property page reuses all of this: CreateChild builds the dialog of a
// child template inside another window and initialises it.

#include "platform/core/CmdTarget.h"
#include "platform/framework/Wnd.h"
#include "platform/ui/DialogBox.h"
#include "platform/ui/DialogControls.h"

#include <functional>
#include <memory>
#include <vector>

namespace tansy {

class CDataExchange;

class CDialog : public CWnd, public CCmdTarget {
public:
    // parent: the owner window; none means the main window.
    explicit CDialog(DialogTemplate dialogTemplate, CWnd* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally; returns IDOK, IDCANCEL or EndDialog's result.
    virtual int DoModal();
    // Shows the dialog modelessly. Returns false when OnInitDialog fails.
    bool Create();
    // Builds a child template's dialog inside parent (a property page).
    bool CreateChild(QWidget* parent);
    void DestroyWindow();
    void EndDialog(int result);

    // Standard initialisation fills the controls from the members; returns
    // true when the framework should put the focus on the first control.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // Reads the controls into the members (saveAndValidate) or fills them
    // from the members. False when a value failed validation: its message
    // was shown and the focus is back on its control.
    bool UpdateData(bool saveAndValidate = true);

    // The dialog's controls, for the operations of DialogControls.h.
    CDialogBox& Box() { return *m_box; }
    bool HasWindow() const { return m_box != nullptr; }
    QWidget* GetDlgItem(int id) const { return m_box ? m_box->GetDlgItem(id) : nullptr; }
    const DialogTemplate& Template() const { return m_template; }

protected:
    virtual void DoDataExchange(CDataExchange* /*dx*/) {}
    // A handler for the notification code of control id (BN_CLICKED, ...).
    void OnNotify(int id, unsigned code, std::function<void()> handler);
    // Every command of the controls: the registered handler, else IDOK and
    // IDCANCEL reach OnOK and OnCancel. True when something handled it.
    virtual bool OnControlCommand(int id, unsigned code);

private:
    struct CNotifyEntry {
        int id;
        unsigned code;
        std::function<void()> handler;
    };

    bool MakeWindow(QWidget* parent);

    DialogTemplate m_template;
    CWnd* m_pParentWnd;
    std::unique_ptr<CDialogBox> m_box;
    std::vector<CNotifyEntry> m_notifications;
    int m_modalResult = -1;
};

// Sends message at once to the main frame's active view, where the option
// dialogs deliver their Apply; 0 when there is no view.
LRESULT SendToActiveView(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);

}  // namespace tansy
