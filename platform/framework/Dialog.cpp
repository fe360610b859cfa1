/*
 * Runs a dialog from template to result. MakeWindow builds the box, routes its commands to
 * OnControlCommand and lets OnInitDialog fill the controls; the modal, modeless and child forms
 * differ only in what follows. UpdateData carries values both ways through DoDataExchange and
 * turns a thrown validation failure into false, which OnOK uses to keep the dialog open. Box,
 * controls and widget exist only between MakeWindow and DestroyWindow, while the members outlast
 * them.
 */
#include "platform/framework/Dialog.h"

#include "platform/framework/DataExchange.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/View.h"
#include "platform/framework/WinApp.h"

#include <QWidget>

namespace tansy {

CDialog::CDialog(DialogTemplate dialogTemplate, CWnd* parent)
    : m_template(std::move(dialogTemplate)), m_pParentWnd(parent)
{
}

CDialog::~CDialog()
{
    DestroyWindow();
}

bool CDialog::MakeWindow(QWidget* parent)
{
    if (!parent) {
        CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
        parent = owner ? owner->GetSafeHwnd() : nullptr;
    }
    m_box = std::make_unique<CDialogBox>(m_template, parent);
    m_box->SetCommandHandler([this](int id, unsigned code) { OnControlCommand(id, code); });
    AttachWidget(m_box->Widget());
    // Filling the controls is not the user's change: their notifications
    // wait until the dialog is initialised.
    m_box->SetNotificationsHeld(true);
    const bool focusFirst = OnInitDialog();
    m_box->SetNotificationsHeld(false);
    if (focusFirst) {
        m_box->FocusFirstTabStop();
    }
    return true;
}

int CDialog::DoModal()
{
    m_modalResult = -1;
    if (!MakeWindow(nullptr)) {
        return -1;
    }
    m_modalResult = m_box->RunModal();
    // The controls go away here, so a caller reads the outcome from the dialog's members, which
    // OnOK filled before it ended the dialog.
    DestroyWindow();
    return m_modalResult;
}

bool CDialog::Create()
{
    if (!MakeWindow(nullptr)) {
        return false;
    }
    m_box->ShowModeless();
    return true;
}

bool CDialog::CreateChild(QWidget* parent)
{
    return MakeWindow(parent);
}

void CDialog::DestroyWindow()
{
    AttachWidget(nullptr);
    m_box.reset();
}

void CDialog::EndDialog(int result)
{
    if (m_box) {
        m_box->EndDialog(result);
    }
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::OnOK()
{
    if (!UpdateData(true)) {
        return;  // the failing control has the focus and the dialog stays
    }
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

bool CDialog::UpdateData(bool saveAndValidate)
{
    if (!m_box) {
        return false;
    }
    CDataExchange dx(this, saveAndValidate);
    // The exchange sets controls' values: those are not the user's changes.
    const bool wasHeld = m_box->NotificationsHeld();
    // The earlier state is put back afterwards instead of plain false: OnInitDialog calls this
    // while MakeWindow still holds notifications, and releasing them here would let them out
    // before initialisation ends.
    m_box->SetNotificationsHeld(true);
    bool ok = true;
    try {
        // A failure leaves DoDataExchange at the failing field. Nothing is rolled back here, so
        // members exchanged before it keep their new values.
        DoDataExchange(&dx);
    } catch (const CDataExchangeFailure&) {
        ok = false;
    }
    m_box->SetNotificationsHeld(wasHeld);
    return ok;
}

void CDialog::OnNotify(int id, unsigned code, std::function<void()> handler)
{
    m_notifications.push_back(CNotifyEntry{id, code, std::move(handler)});
}

bool CDialog::OnControlCommand(int id, unsigned code)
{
    // The first matching entry wins and ends the search, so a handler registered for IDOK with
    // BN_CLICKED runs in place of OnOK.
    for (const CNotifyEntry& entry : m_notifications) {
        if (entry.id == id && entry.code == code) {
            entry.handler();
            return true;
        }
    }
    if (code != BN_CLICKED) {
        return false;
    }
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

LRESULT SendToActiveView(unsigned message, WPARAM wParam, LPARAM lParam)
{
    CFrameWnd* frame = AfxGetMainWnd();
    CView* view = frame ? frame->GetActiveView() : nullptr;
    return view ? view->SendMessage(message, wParam, lParam) : 0;
}

}  // namespace tansy
