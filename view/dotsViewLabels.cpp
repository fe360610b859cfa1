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

bool CdotsView::IsLabelCommand(unsigned id)
{
    return id == ID_VIEW_NUMBERDOTS || id == ID_VIEW_LETTERDOTS || id == ID_VIEW_HIGHLIGHTNEXT;
}

bool CdotsView::OnLabelCommand(unsigned id)
{
    switch (id) {
    case ID_VIEW_NUMBERDOTS:
        m_labelType = ToggledLabelType(m_labelType, kLabelNumbers);
        break;
    case ID_VIEW_LETTERDOTS:
        m_labelType = ToggledLabelType(m_labelType, kLabelLetters);
        break;
    case ID_VIEW_HIGHLIGHTNEXT:
        m_highlightNext = m_highlightNext ? 0 : 1;
        break;
    default:
        return false;
    }
    Invalidate();
    return true;
}

bool CdotsView::OnUpdateLabelCommand(CCmdUI& ui) const
{
    switch (ui.m_nID) {
    case ID_VIEW_NUMBERDOTS:
        ui.SetCheck(m_labelType == kLabelNumbers ? 1 : 0);
        break;
    case ID_VIEW_LETTERDOTS:
        ui.SetCheck(m_labelType == kLabelLetters ? 1 : 0);
        break;
    case ID_VIEW_HIGHLIGHTNEXT:
        ui.SetCheck(m_highlightNext ? 1 : 0);
        break;
    default:
        return false;
    }
    ui.Enable(true);
    return true;
}
