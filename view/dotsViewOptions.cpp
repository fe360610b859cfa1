// The Options command: the sheet shows copies of the view's, the drawing's
// and the application's settings, and the view takes them back on OK and
// whenever the sheet's Apply button sends WM_APPLYOPTIONS.
//
// When the values take effect: labels, highlight, line width, font and
// background at the repaint that follows; the threshold at the next click;
// the sounds at the next click or tick; a new hint delay the next time the
// hint timer starts; perfect fit at the next Fit in Window or new picture
// (the zoom does not change now).
#include "dialogs/Options.h"
#include "view/dotsView.h"

using namespace tansy;

void CdotsView::OnEditOptions()
{
    m_pOptionsSheet = std::make_unique<COptions>();
    OptionValues values;
    values.global.patternBack = m_patternBack;
    values.global.highlightNext = m_highlightNext;
    values.global.perfectFit = m_perfectFit;
    values.global.labelType = m_labelType;
    FillApplicationOptions(AppSettings(), values);
    values.document = DocumentOptionsOf(*GetDocument());
    m_pOptionsSheet->SetValues(values);
    if (m_pOptionsSheet->DoModal() == IDOK) {
        ApplyOptions();
    }
    m_pOptionsSheet.reset();
}

LRESULT CdotsView::ApplyOptions()
{
    if (!m_pOptionsSheet) {
        return 0;
    }
    const OptionValues values = m_pOptionsSheet->Values();
    m_patternBack = values.global.patternBack;
    m_perfectFit = values.global.perfectFit;
    m_highlightNext = values.global.highlightNext;
    m_labelType = values.global.labelType;
    ApplyApplicationOptions(AppSettings(), values);
    CdotsDoc* doc = GetDocument();
    ApplyDocumentOptions(*doc, values.document);
    doc->UpdateAllViews(kHintDotsChanged);
    return 0;
}
