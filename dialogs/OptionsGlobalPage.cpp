// The Global page: the view's background, highlight, perfect fit and label
// kind, and the application's click distance.
#include "dialogs/OptionsPages.h"
#include "dialogs/OptionsTemplates.h"
#include "platform/framework/DataExchange.h"

using namespace tansy;

CGlobalOpt::CGlobalOpt() : COptionsPage(GlobalOptTemplate())
{
    NotifyPageChanged(BN_CLICKED, {IDC_PATTERNBACK, IDC_HIGHLIGHTNEXT, IDC_NUMBERS, IDC_LETTERS});
}

void CGlobalOpt::DoDataExchange(CDataExchange* dx)
{
    DDX_Check(dx, IDC_PATTERNBACK, m_patternBack);
    DDX_Text(dx, IDC_MAXDISTANCE, m_maxDistance);
    DDX_Check(dx, IDC_HIGHLIGHTNEXT, m_highlightNext);
    DDX_Check(dx, IDC_PERFECTFIT, m_perfectFit);
    DDX_Radio(dx, IDC_NUMBERS, m_labelType);
}
