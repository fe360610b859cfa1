// The Global page: the view's background, highlight, perfect fit and label
// kind, and the application's click distance.
#include "dialogs/OptionsPages.h"
#include "dialogs/OptionsTemplates.h"
#include "platform/framework/DataExchange.h"

using namespace tansy;

CGlobalOpt::CGlobalOpt() : CPropertyPage(GlobalOptTemplate())
{
    for (const int id : {IDC_PATTERNBACK, IDC_HIGHLIGHTNEXT, IDC_NUMBERS, IDC_LETTERS}) {
        OnNotify(id, BN_CLICKED, [this] { OnPageChanged(); });
    }
}

void CGlobalOpt::DoDataExchange(CDataExchange* dx)
{
    DDX_Check(dx, IDC_PATTERNBACK, m_patternBack);
    DDX_Text(dx, IDC_MAXDISTANCE, m_maxDistance);
    DDX_Check(dx, IDC_HIGHLIGHTNEXT, m_highlightNext);
    DDX_Check(dx, IDC_PERFECTFIT, m_perfectFit);
    DDX_Radio(dx, IDC_NUMBERS, m_labelType);
}

void CGlobalOpt::OnPageChanged()
{
    // The page is read whole on every change; Apply is enabled even when
    // a field failed (its message has been shown).
    UpdateData(true);
    SetModified(true);
}
