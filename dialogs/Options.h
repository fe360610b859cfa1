#pragma once
// The Options sheet: the pages Global, Document and Sound, in that order.
// It only holds copies. Its Apply button hands them to the main frame's
// active view at once (WM_APPLYOPTIONS); after that Cancel is disabled and
// OK reads "Close", since applied values cannot be taken back.

#include "dialogs/OptionsPages.h"
#include "model/OptionValues.h"
#include "platform/framework/PropertySheet.h"
#include "platform/ui/WinUser.h"

// The view's answer to Apply: take every value from the open sheet.
inline constexpr unsigned WM_APPLYOPTIONS = tansy::WM_USER + 1;

class COptions : public tansy::CPropertySheet {
public:
    explicit COptions(tansy::CWnd* parent = nullptr);

    // The pages' members, all at once.
    void SetValues(const OptionValues& values);
    OptionValues Values() const;

    CGlobalOpt m_globalPage;
    CDocOpt m_docPage;
    CSoundOpt m_soundPage;

protected:
    void OnApplyNow() override;
};
