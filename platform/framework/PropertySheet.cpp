/*
 * Runs a modal dialog that shows one page at a time behind a row of tabs, with OK, Cancel and
 * Apply below. CSheetWindow holds the widgets and hands clicks, keys and close requests to
 * CPropertySheet, which keeps the state and calls the pages' OnSetActive, OnKillActive, OnApply
 * and OnCancel. DoModal creates the window, and m_window is set only during that call, so methods
 * used outside it test the pointer first. A page's place in m_pages is also its tab's index, and
 * m_active holds that number or -1.
 */
#include "platform/framework/PropertySheet.h"

#include "platform/framework/FrameWnd.h"
#include "platform/framework/WinApp.h"
#include "platform/ui/DialogUnits.h"

#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tansy {
namespace {

// One hook serves every sheet; while it is empty, DoModal schedules no call.
PropertySheetShownHook g_shownHook;

// The sheet's measures, in dialog units of its pages' font.
constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

}  // namespace

// The sheet's window: the tabs over the pages, and the three buttons.
// Closing it in any way the window system offers is the user's Cancel.
class CSheetWindow final : public QDialog {
public:
    CSheetWindow(CPropertySheet* sheet, QWidget* parent, const QFont& pageFont);

    // QDialog calls this for Escape. The base version is not called: EndSheet closes the window
    // through done(), after the pages have heard OnCancel.
    void reject() override
    {
        if (m_sheet->IsRunning()) {
            m_sheet->OnCancelButton();
        }
    }

    QTabBar* m_tabs;
    // Holds only the pages shown so far, in the order they were first shown, so its indexes differ
    // from those of m_pages; select by widget, not by number.
    QStackedWidget* m_stack;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_apply;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Ignored so that the window does not close by itself; OnCancelButton ends the run
        // instead.
        event->ignore();
        if (isVisible() && m_sheet->IsRunning()) {
            m_sheet->OnCancelButton();
        }
    }

    // Ctrl+Tab and Ctrl+Page Down go to the next page, with Shift or Page Up
    // to the one before, as in every sheet of the desktop.
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool control = event->modifiers() & Qt::ControlModifier;
        const int key = event->key();
        const int count = m_sheet->GetPageCount();
        if (control && count > 0 &&
            (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_PageDown || key == Qt::Key_PageUp)) {
            // Qt usually reports Shift+Tab as Key_Backtab, so that key and the Shift modifier both
            // mean backwards.
            const bool back =
                key == Qt::Key_Backtab || key == Qt::Key_PageUp || (event->modifiers() & Qt::ShiftModifier);
            // Adding count - 1 steps back without a negative remainder: of 3 pages, back from 0
            // gives (0 + 2) % 3 = 2, and forward from 2 gives 0.
            const int next = (m_sheet->GetActiveIndex() + (back ? count - 1 : 1)) % count;
            if (m_sheet->SetActivePage(next)) {
                m_sheet->FocusFirstControl();
            }
            // The key is used up even when the current page refuses to be left.
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    QPushButton* AddButton(QHBoxLayout* row, const char* text, int id, const CDialogUnits& du);

    // Not owned. The window is local to the sheet's DoModal, so the sheet outlives it.
    CPropertySheet* m_sheet;
};

CSheetWindow::CSheetWindow(CPropertySheet* sheet, QWidget* parent, const QFont& pageFont)
    : QDialog(parent), m_sheet(sheet)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(pageFont);
    const CDialogUnits du(pageFont);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(du.X(kMargin), du.Y(kMargin), du.X(kMargin), du.Y(kMargin));
    column->setSpacing(0);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("sheetTabs"));
    m_tabs->setDrawBase(true);
    m_stack = new QStackedWidget(this);
    m_stack->setFrameShape(QFrame::StyledPanel);
    column->addWidget(m_tabs);
    column->addWidget(m_stack);
    column->addSpacing(du.Y(kMargin));
    auto* row = new QHBoxLayout;
    row->setSpacing(du.X(kButtonGap));
    row->addStretch(1);
    m_ok = AddButton(row, "OK", IDOK, du);
    m_cancel = AddButton(row, "Cancel", IDCANCEL, du);
    m_apply = AddButton(row, "&Apply", ID_APPLY_NOW, du);
    m_ok->setDefault(true);
    column->addLayout(row);
    // Turns a user's tab click into a page change. The tab bar reports -1 when its last tab goes,
    // and code that moves tabs itself blocks the signal so as not to come back here.
    QObject::connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && index != m_sheet->GetActiveIndex() && m_sheet->SetActivePage(index)) {
            m_sheet->FocusFirstControl();
        }
    });
}

QPushButton* CSheetWindow::AddButton(QHBoxLayout* row, const char* text, int id, const CDialogUnits& du)
{
    auto* button = new QPushButton(QString::fromLatin1(text), this);
    // The id makes the name unique and findable: Apply is "sheetButton12321".
    button->setObjectName(QStringLiteral("sheetButton%1").arg(id));
    button->setFixedSize(du.X(kButtonWidth), du.Y(kButtonHeight));
    // An auto-default button would take over Enter when focused; without it OK stays the default.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, this, [this, id] { m_sheet->PressButton(id); });
    row->addWidget(button);
    return button;
}

CPropertyPage::CPropertyPage(DialogTemplate dialogTemplate) : CDialog(std::move(dialogTemplate))
{
}

CPropertyPage::~CPropertyPage()
{
    // The sheet holds a plain pointer to the page, which would dangle if it stayed in m_pages.
    if (m_sheet) {
        m_sheet->RemovePage(this);
    }
}

void CPropertyPage::SetModified(bool changed)
{
    m_changed = changed;
    if (m_sheet) {
        m_sheet->UpdateApplyButton();
    }
}

// m_shownBefore is cleared by each DoModal, because the page's controls are made anew for each
// run.
bool CPropertyPage::OnSetActive()
{
    if (m_shownBefore) {
        UpdateData(false);
    }
    m_shownBefore = true;
    return true;
}

bool CPropertyPage::OnKillActive()
{
    return UpdateData(true);
}

bool CPropertyPage::OnApply()
{
    // OnOK is empty here; a page stores its values by overriding it, and overrides OnApply when it
    // must be able to refuse.
    OnOK();
    return true;
}

bool CPropertyPage::OnControlCommand(int id, unsigned code)
{
    // The page's own handlers come first, so a page can keep a button with one of these ids for
    // itself.
    if (CDialog::OnControlCommand(id, code)) {
        return true;
    }
    if (m_sheet && code == BN_CLICKED && (id == IDOK || id == IDCANCEL)) {
        m_sheet->PressButton(id);
        return true;
    }
    return false;
}

CPropertySheet::CPropertySheet(std::string caption, CWnd* parent, int selectPage)
    : m_caption(std::move(caption)), m_pParentWnd(parent), m_startPage(selectPage)
{
}

CPropertySheet::~CPropertySheet()
{
    // Pages may outlive the sheet; a stale m_sheet would make their destructor call into a dead
    // object.
    for (CPropertyPage* page : m_pages) {
        page->m_sheet = nullptr;
    }
}

// The page must not be null and stays the caller's. Tabs are made from the list when DoModal
// starts, so add pages before that.
void CPropertySheet::AddPage(CPropertyPage* page)
{
    page->m_sheet = this;
    m_pages.push_back(page);
}

void CPropertySheet::RemovePage(CPropertyPage* page)
{
    const auto at = std::find(m_pages.begin(), m_pages.end(), page);
    if (at == m_pages.end()) {
        return;
    }
    const int index = static_cast<int>(at - m_pages.begin());
    page->DestroyWindow();
    page->m_sheet = nullptr;
    m_pages.erase(at);
    if (m_window) {
        // Removing a tab can make the tab bar select another one; unblocked, that would activate a
        // page while the indexes are still being put right.
        const QSignalBlocker quiet(m_window->m_tabs);
        m_window->m_tabs->removeTab(index);
    }
    // Keeps m_active on the same page: with page 2 active, removing page 0 makes it 1. Removing
    // the active page itself leaves none active.
    if (m_active == index) {
        m_active = -1;
    } else if (m_active > index) {
        --m_active;
    }
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    if (index < 0 || index >= GetPageCount()) {
        return nullptr;
    }
    return m_pages[static_cast<std::size_t>(index)];
}

// Shows a page without asking the one being left; SetActivePage and ApplyNow have done that by
// then. Needs m_window. The page's window is created here on first use, and OnSetActive runs
// before the page comes to the front.
bool CPropertySheet::ActivatePage(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page) {
        return false;
    }
    if (!page->HasWindow()) {
        page->CreateChild(m_window->m_stack);
        m_window->m_stack->addWidget(page->GetSafeHwnd());
    }
    page->OnSetActive();
    m_active = index;
    m_window->m_stack->setCurrentWidget(page->GetSafeHwnd());
    page->GetSafeHwnd()->show();
    const QSignalBlocker quiet(m_window->m_tabs);
    m_window->m_tabs->setCurrentIndex(index);
    return true;
}

bool CPropertySheet::SetActivePage(int index)
{
    if (!m_window) {
        // Before the run this only picks the opening page; DoModal brings the number into range.
        m_startPage = index;
        return true;
    }
    if (index == m_active) {
        return true;
    }
    if (GetActivePage() && !GetActivePage()->OnKillActive()) {
        // The page that failed keeps its tab too.
        const QSignalBlocker quiet(m_window->m_tabs);
        m_window->m_tabs->setCurrentIndex(m_active);
        return false;
    }
    return ActivatePage(index);
}

int CPropertySheet::DoModal()
{
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    QWidget* ownerWidget = owner && owner->GetSafeHwnd() ? owner->GetSafeHwnd()->window() : nullptr;
    // The first page's font sets the size of margins and buttons, since dialog units depend on it.
    const DialogTemplate* first = m_pages.empty() ? nullptr : &m_pages.front()->Template();
    const QFont pageFont = first ? DialogFont(first->pointSize, first->face.c_str()) : QFont();
    auto window = std::make_unique<CSheetWindow>(this, ownerWidget, pageFont);
    window->setWindowTitle(QString::fromStdString(m_caption));
    m_window = window.get();
    AttachWidget(m_window);
    // Stays the answer if the run ends without EndSheet.
    m_result = IDCANCEL;
    m_cancelToClose = false;
    m_ended = false;
    m_active = -1;
    for (CPropertyPage* page : m_pages) {
        page->m_sheet = this;
        page->m_changed = false;
        page->m_shownBefore = false;
        // The first tab added becomes current, and its signal would activate a page before the
        // start page is chosen.
        const QSignalBlocker quiet(m_window->m_tabs);
        m_window->m_tabs->addTab(QString::fromStdString(page->Template().caption));
    }
    // With 3 pages, a start of 5 becomes 2 and -1 becomes 0. With no pages it is 0, and
    // ActivatePage finds nothing to show.
    ActivatePage(std::clamp(m_startPage, 0, std::max(0, GetPageCount() - 1)));
    UpdateApplyButton();
    m_window->setModal(true);
    if (g_shownHook) {
        // Runs inside the modal loop, once the sheet is showing.
        QTimer::singleShot(0, m_window, [this] {
            if (g_shownHook && m_window) {
                g_shownHook(*this);
            }
        });
    }
    m_window->exec();
    // The page windows sit inside the sheet's window, so they go before it is deleted at the end
    // of this function.
    for (CPropertyPage* page : m_pages) {
        page->DestroyWindow();
    }
    AttachWidget(nullptr);
    m_window = nullptr;
    m_active = -1;
    return m_result;
}

// Button clicks, Enter and Escape from a page, and calls from code all come through here, so a
// disabled or ended sheet ignores them alike.
void CPropertySheet::PressButton(int id)
{
    if (!IsRunning() || !IsButtonEnabled(id)) {
        return;
    }
    switch (id) {
    case IDOK:
        OnOkButton();
        break;
    case IDCANCEL:
        OnCancelButton();
        break;
    case ID_APPLY_NOW:
        OnApplyNow();
        break;
    default:
        break;
    }
}

bool CPropertySheet::IsButtonEnabled(int id) const
{
    if (!m_window) {
        return false;
    }
    // Any id other than IDOK and IDCANCEL gets the answer for Apply; PressButton's switch then
    // ignores unknown ones.
    const QPushButton* button = id == IDOK ? m_window->m_ok : id == IDCANCEL ? m_window->m_cancel : m_window->m_apply;
    return button->isEnabled();
}

std::string CPropertySheet::GetButtonText(int id) const
{
    if (!m_window) {
        return {};
    }
    const QPushButton* button = id == IDOK ? m_window->m_ok : id == IDCANCEL ? m_window->m_cancel : m_window->m_apply;
    // The text keeps its mnemonic mark, so Apply gives "&Apply".
    return button->text().toStdString();
}

void CPropertySheet::CancelToClose()
{
    m_cancelToClose = true;
    if (m_window) {
        m_window->m_cancel->setEnabled(false);
        m_window->m_ok->setText(QStringLiteral("Close"));
    }
}

// Only the Apply button comes here; OK calls ApplyNow directly, so an override does not affect it.
void CPropertySheet::OnApplyNow()
{
    ApplyNow();
}

bool CPropertySheet::ApplyNow()
{
    CPropertyPage* current = GetActivePage();
    // Only the current page needs validating: the others were validated when the user left them.
    if (current && !current->OnKillActive()) {
        return false;
    }
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = GetPage(i);
        // A page with no window was not shown in this run and has nothing to apply. If page 1 of 3
        // refuses, page 0 has already applied, page 1 comes to the front and all the modified
        // marks stay.
        if (page->HasWindow() && !page->OnApply()) {
            if (i != m_active) {
                ActivatePage(i);
            }
            return false;
        }
    }
    // Applied values are no longer pending: Apply waits for the next change.
    for (CPropertyPage* page : m_pages) {
        page->m_changed = false;
    }
    UpdateApplyButton();
    return true;
}

void CPropertySheet::OnOkButton()
{
    if (ApplyNow()) {
        EndSheet(IDOK);
    }
}

// Skips validation, so wrong input on a page cannot hold up Cancel.
void CPropertySheet::OnCancelButton()
{
    for (CPropertyPage* page : m_pages) {
        if (page->HasWindow()) {
            page->OnCancel();
        }
    }
    EndSheet(IDCANCEL);
}

void CPropertySheet::EndSheet(int result)
{
    if (m_ended) {
        return;
    }
    // Set before done(), so a close request arriving during it finds IsRunning() false and cannot
    // cancel the sheet as well.
    m_ended = true;
    m_result = result;
    if (m_window) {
        m_window->done(result);
    }
}

void CPropertySheet::FocusFirstControl()
{
    CPropertyPage* page = GetActivePage();
    QWidget* widget = page ? page->GetSafeHwnd() : nullptr;
    if (!widget) {
        return;
    }
    // Qt's focus chain is a ring through the whole window, so widgets outside the page are passed
    // over and the walk stops on returning to the page.
    for (QWidget* w = widget->nextInFocusChain(); w && w != widget; w = w->nextInFocusChain()) {
        if (widget->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void CPropertySheet::UpdateApplyButton()
{
    if (!m_window) {
        return;
    }
    const bool pending =
        std::any_of(m_pages.begin(), m_pages.end(), [](const CPropertyPage* p) { return p->m_changed; });
    m_window->m_apply->setEnabled(pending);
}

PropertySheetShownHook SetPropertySheetShownHook(PropertySheetShownHook hook)
{
    // After the swap the parameter holds the old hook, which the caller can set again later.
    std::swap(g_shownHook, hook);
    return hook;
}

}  // namespace tansy
