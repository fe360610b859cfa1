/*
 * Moves option values between one OptionValues and the three pages of the sheet, and carries out
 * Apply. SetValues spreads the values over the pages' members and Values gathers them again. On
 * Apply the pages are validated first, then the active view is told to fetch the values, and last
 * the sheet is marked as unchanged.
 */
#include "dialogs/Options.h"

#include "dialogs/OptionsTemplates.h"

#include "platform/framework/FrameWnd.h"
#include "platform/framework/Resources.h"
#include "platform/framework/View.h"
#include "platform/framework/WinApp.h"

using namespace tansy;

COptions::COptions(CWnd* parent) : CPropertySheet(LoadString(IDS_OPTIONS), parent, 0)
{
    // The sheet gets pointers to its own members, so the pages live as long as the COptions
    // object.
    AddPage(&m_globalPage);
    AddPage(&m_docPage);
    AddPage(&m_soundPage);
}

// Sets members only and touches no control, so call it before the pages are shown.
void COptions::SetValues(const OptionValues& values)
{
    m_globalPage.m_patternBack = values.global.patternBack;
    m_globalPage.m_maxDistance = values.global.maxDistance;
    m_globalPage.m_highlightNext = values.global.highlightNext;
    m_globalPage.m_perfectFit = values.global.perfectFit;
    m_globalPage.m_labelType = values.global.labelType;
    m_docPage.m_labelFont = values.document.labelFont;
    m_docPage.m_lineWidth = values.document.lineWidth;
    m_docPage.m_prizeSound = values.document.prizeSound;
    m_soundPage.m_findDelay = values.sound.findDelay;
    m_soundPage.m_soundDot = values.sound.soundDot;
    m_soundPage.m_soundFind = values.sound.soundFind;
}

OptionValues COptions::Values() const
{
    OptionValues values;
    // Filled by position: the order must match the fields of the struct, and as these page members
    // are all int, a swap would compile unnoticed.
    values.global = {m_globalPage.m_patternBack, m_globalPage.m_maxDistance, m_globalPage.m_highlightNext,
                     m_globalPage.m_perfectFit, m_globalPage.m_labelType};
    values.document.labelFont = m_docPage.m_labelFont;
    values.document.lineWidth = m_docPage.m_lineWidth;
    values.document.prizeSound = m_docPage.m_prizeSound;
    values.sound = {m_soundPage.m_findDelay, m_soundPage.m_soundDot, m_soundPage.m_soundFind};
    return values;
}

void COptions::OnApplyNow()
{
    // A page that failed its validation keeps the sheet as it was: nothing
    // of it may reach the view, and Cancel must still be possible.
    if (!ApplyNow()) {
        return;
    }
    CFrameWnd* frame = AfxGetMainWnd();
    // The message carries no values; the view reads them from the sheet, which is still open.
    if (CView* view = frame ? frame->GetActiveView() : nullptr) {
        view->SendMessage(WM_APPLYOPTIONS, 0, 0);
    }
    m_globalPage.SetModified(false);
    m_docPage.SetModified(false);
    m_soundPage.SetModified(false);
    CancelToClose();
}
