// The Dot Properties dialog on one dot: the view fills it from the dot, runs
// it modally, and takes its values into the dot on OK and whenever its Apply
// button sends WM_APPLYDOTPROPS (answered in dotsView.cpp).
#include "view/dotsView.h"

#include "dialogs/DotPropsDlg.h"
#include "model/CreateRules.h"

using namespace tansy;

bool CdotsView::EditDotProperties(CDot* dot)
{
    m_pDotPropsDlg = std::make_unique<CDotPropsDlg>();
    CDotPropsDlg& dialog = *m_pDotPropsDlg;
    const DotProps props = DotPropsOf(*dot);
    dialog.m_firstInChain = props.firstInChain ? 1 : 0;
    dialog.m_labelLocation = props.labelLocation;
    dialog.m_colorIndex = props.colorIndex;
    dialog.m_pDot = dot;
    const bool ok = dialog.DoModal() == IDOK;
    if (ok) {
        ApplyDotProps();
    }
    m_pDotPropsDlg.reset();
    return ok;
}

LRESULT CdotsView::ApplyDotProps()
{
    CdotsDoc* doc = GetDocument();
    const CDotPropsDlg* dialog = m_pDotPropsDlg.get();
    if (!dialog || !doc || doc->GetDot(m_currentDot) != dialog->m_pDot) {
        return 0;
    }
    const DotProps props{dialog->m_firstInChain != 0, dialog->m_labelLocation, dialog->m_colorIndex};
    ::ApplyDotProps(*doc, m_currentDot, props);
    doc->SetModifiedFlag();
    Invalidate();
    return 0;
}
