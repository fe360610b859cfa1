// The toolbar's label toggles: numbers or letters on the dots (a pair that
// behaves like two radio buttons which may both be off) and the highlight of
// the dot to find next. Each repaints the whole window; the choices are kept
// with the view's other settings when it goes.
#include "view/dotsView.h"

using namespace tansy;

namespace {

// Pressing the kind that is shown takes the labels away; pressing the other
// kind, or either when none is shown, shows that kind.
int ToggledLabelType(int current, int pressed)
{
    return current == pressed ? kLabelNone : pressed;
}

}  // namespace

void CdotsView::ToggleLabelType(int pressed)
{
    m_labelType = ToggledLabelType(m_labelType, pressed);
    Invalidate();
}

void CdotsView::OnViewNumberDots()
{
    ToggleLabelType(kLabelNumbers);
}

void CdotsView::OnViewLetterDots()
{
    ToggleLabelType(kLabelLetters);
}

void CdotsView::OnViewHighlightNext()
{
    m_highlightNext = m_highlightNext ? 0 : 1;
    Invalidate();
}

void CdotsView::OnUpdateViewNumberDots(CCmdUI& ui)
{
    ui.SetCheck(m_labelType == kLabelNumbers ? 1 : 0);
    ui.Enable(true);
}

void CdotsView::OnUpdateViewLetterDots(CCmdUI& ui)
{
    ui.SetCheck(m_labelType == kLabelLetters ? 1 : 0);
    ui.Enable(true);
}

void CdotsView::OnUpdateViewHighlightNext(CCmdUI& ui)
{
    ui.SetCheck(m_highlightNext ? 1 : 0);
    ui.Enable(true);
}
