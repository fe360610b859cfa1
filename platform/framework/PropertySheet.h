#pragma once
// The property sheet: pages of settings behind tabs, with OK, Cancel and
// Apply beneath them. Each page is a dialog of its own, made from a child
// template the first time it is shown. Leaving a page validates it (a page
// that fails keeps the sheet where it is); showing a page again fills its
// controls from its members. Apply is enabled while any page says it was
// modified, and starts disabled. OK and Apply validate the current page and
// tell every page made so far to apply; Cancel tells them to forget.

#include "platform/framework/Dialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tansy {

class CPropertySheet;
class CSheetWindow;

// The id of the sheet's Apply button.
inline constexpr int ID_APPLY_NOW = 12321;

class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(DialogTemplate dialogTemplate);
    // A page that goes before its sheet leaves the sheet.
    ~CPropertyPage() override;

    // Marks the page as changed (Apply enabled) or not; the sheet's Apply
    // stays enabled while any page is marked.
    void SetModified(bool changed = true);
    bool IsModified() const { return m_changed; }
    CPropertySheet* GetSheet() const { return m_sheet; }

    // The page is about to be shown: the second and later times its
    // controls are filled again from its members.
    virtual bool OnSetActive();
    // The page is about to be left, or its sheet to apply: reads and
    // validates the controls. False keeps the page showing.
    virtual bool OnKillActive();
    // The sheet applies (OK or Apply): calls OnOK. False keeps the sheet open.
    virtual bool OnApply();
    // A page's OK and Cancel only hear of the sheet's; they close nothing.
    void OnOK() override {}
    void OnCancel() override {}

protected:
    // Enter and Escape inside a page press the sheet's OK and Cancel.
    bool OnControlCommand(int id, unsigned code) override;

private:
    friend class CPropertySheet;
    CPropertySheet* m_sheet = nullptr;
    bool m_changed = false;
    bool m_shownBefore = false;
};

class CPropertySheet : public CWnd {
public:
    // caption: the sheet's title; parent: the owner (none: the main window).
    explicit CPropertySheet(std::string caption, CWnd* parent = nullptr, int selectPage = 0);
    ~CPropertySheet() override;

    // Pages are not owned. A page may go first (a sheet's own members go
    // before the sheet does): it then leaves the sheet.
    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetActiveIndex() const { return m_active; }
    CPropertyPage* GetActivePage() const { return GetPage(m_active); }
    // Leaves the current page for another; false when the current page
    // failed its validation (it stays).
    bool SetActivePage(int index);

    // Runs the sheet modally: IDOK after OK, IDCANCEL after Cancel.
    int DoModal();

    // Presses OK (IDOK), Cancel (IDCANCEL) or Apply (ID_APPLY_NOW) as the
    // user would; a disabled button does nothing.
    void PressButton(int id);
    bool IsButtonEnabled(int id) const;
    std::string GetButtonText(int id) const;

    // After values were applied for good: Cancel is disabled and OK reads "Close".
    void CancelToClose();

    // Whether the sheet shows and has not been closed yet.
    bool IsRunning() const { return m_window != nullptr && !m_ended; }

protected:
    // The Apply button's handler. The standard processing is ApplyNow.
    virtual void OnApplyNow();
    // Validates the current page and applies every page made so far; false
    // when a page refused, which stays in front.
    bool ApplyNow();

private:
    friend class CPropertyPage;
    friend class CSheetWindow;
    bool ActivatePage(int index);
    // A page the user turned to gets the focus on its first control.
    void FocusFirstControl();
    void OnOkButton();
    void OnCancelButton();
    void UpdateApplyButton();
    void EndSheet(int result);

    std::string m_caption;
    CWnd* m_pParentWnd;
    int m_startPage;
    std::vector<CPropertyPage*> m_pages;
    int m_active = -1;
    CSheetWindow* m_window = nullptr;
    bool m_cancelToClose = false;
    // Closed by OK or Cancel; the modal run ends with the next event.
    bool m_ended = false;
    int m_result = IDCANCEL;
};

// Tests answer a modal sheet without a screen: the hook sees each sheet once
// it is showing inside its modal run. An empty hook restores plain runs.
// Returns the old hook.
using PropertySheetShownHook = std::function<void(CPropertySheet&)>;
PropertySheetShownHook SetPropertySheetShownHook(PropertySheetShownHook hook);

}  // namespace tansy
