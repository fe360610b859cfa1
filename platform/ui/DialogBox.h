#pragma once
// A dialog made from a template, with real Qt controls placed in dialog
// units. Controls are found by their template id; what the user does to them
// comes back as (id, notification code) commands, the way a dialog procedure
// receives WM_COMMAND: a button click, a new selection in a list, a change of
// an edit's text. Enter presses the default button, and Escape or the close
// box send IDCANCEL: the owner decides what closing means (it may ask first).
//
// A dialog runs modally (RunModal returns the result given to EndDialog) or
// modelessly (ShowModeless). A child template (WS_CHILD) makes a page that
// another window embeds instead of a window of its own.

#include "platform/ui/DialogCodes.h"
#include "platform/ui/DialogTemplate.h"

#include <QDialog>
#include <QPointer>
#include <QValidator>
#include <QWidget>

#include <functional>
#include <map>


namespace tansy {

// The standard buttons' ids.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

class CDialogBox {
public:
    using CommandHandler = std::function<void(int id, unsigned code)>;

    // Builds the dialog and its controls, owned by parent's window when
    // there is one. The dialog is hidden until it is run or shown.
    CDialogBox(const DialogTemplate& dialogTemplate, QWidget* parent);
    ~CDialogBox();
    CDialogBox(const CDialogBox&) = delete;
    CDialogBox& operator=(const CDialogBox&) = delete;

    const DialogTemplate& Template() const { return m_template; }
    // The dialog window, or the page widget of a child template.
    QWidget* Widget() const { return m_widget; }
    // The control with the id (null for an unknown id or IDC_STATIC).
    QWidget* GetDlgItem(int id) const;
    // The id of the control that has the keyboard focus, 0 for none.
    int GetFocusId() const;

    // Gives the focus to the first enabled control that is a tab stop.
    void FocusFirstTabStop();

    // Receives every command of the controls, including IDOK from Enter
    // and IDCANCEL from Escape and the close box.
    void SetCommandHandler(CommandHandler handler) { m_onCommand = std::move(handler); }
    void SendCommand(int id, unsigned code);

    // Shows the dialog and waits until EndDialog; returns its result.
    int RunModal();
    void ShowModeless();
    // Ends a modal run with result, or hides a modeless dialog.
    void EndDialog(int result);
    bool IsRunningModal() const { return m_runningModal; }

    // Commands are held back while the dialog fills its own controls, so
    // that setting a value is not taken for the user's change.
    void SetNotificationsHeld(bool held) { m_held = held; }
    bool NotificationsHeld() const { return m_held; }

private:
    void BuildControls(QWidget* parent);
    QWidget* MakeControl(const DialogItem& item, QWidget* parent);
    void ConnectControl(const DialogItem& item, QWidget* control);

    DialogTemplate m_template;
    QPointer<QWidget> m_widget;
    // The dialog window (none for a page); gone with m_widget.
    QPointer<QDialog> m_dialog;
    std::map<int, QWidget*> m_controls;
    CommandHandler m_onCommand;
    bool m_runningModal = false;
    bool m_held = false;
};

// What an edit field lets the user type: digits only (ES_NUMBER) and up to
// its limit of characters. Like the platform's edits, these rules hold for
// typing only; text set by the program is taken whole.
class CEditRules final : public QValidator {
public:
    CEditRules(bool digitsOnly, QObject* parent);
    State validate(QString& input, int& pos) const override;
    void SetMaxChars(int maxChars) { m_maxChars = maxChars; }

private:
    bool m_digitsOnly;
    int m_maxChars = -1;
};

// Tests answer modal dialogs without a screen: the hook sees each dialog
// once it is showing inside its modal run, and may press its buttons.
// An empty hook restores plain runs. Returns the old hook.
using DialogShownHook = std::function<void(CDialogBox&)>;
DialogShownHook SetDialogShownHook(DialogShownHook hook);

}  // namespace tansy
