// The create modes' share of the mouse: each message goes to the handler of
// the mode the document is in (Dot Layout or Connecting Lines), and what
// both need (the picture's extent, a dot's repaint) lives here.
#include "view/dotsView.h"

#include "model/CreateRules.h"

using namespace tansy;

SIZE CdotsView::PictureExtent() const
{
    return ExtentAtFullSize(DrawingExtent(), m_zoom);
}

void CdotsView::InvalidateDot(CDC& dc, int index)
{
    if (CDot* dot = GetDocument()->GetDot(index)) {
        const RECT r = DotBoundsInWindow(dc, *dot);
        InvalidateRect(&r);
    }
}

void CdotsView::OnRButtonDown(unsigned flags, POINT point)
{
    CdotsDoc* doc = GetDocument();
    CancelPendingDotProps();
    if (doc && doc->m_mode == kModeDotLayout) {
        OnLayoutRButtonDown(WindowToDrawing(point));
    } else if (doc && doc->m_mode == kModeConnectingLines && !OnLinesRButtonDown(WindowToDrawing(point))) {
        return;  // no handle: the beep, and nothing else
    }
    CScrollView::OnRButtonDown(flags, point);
}

void CdotsView::OnRButtonUp(unsigned flags, POINT point)
{
    CdotsDoc* doc = GetDocument();
    if (doc && doc->m_mode == kModeDotLayout) {
        OnLayoutRButtonUp();
    } else if (doc && doc->m_mode == kModeConnectingLines) {
        OnLinesRButtonUp();
    }
    CScrollView::OnRButtonUp(flags, point);
}

void CdotsView::OnRButtonDblClk(unsigned flags, POINT point)
{
    CdotsDoc* doc = GetDocument();
    if (doc && doc->m_mode == kModeDotLayout) {
        OnLayoutRButtonDblClk(WindowToDrawing(point));
    }
    CScrollView::OnRButtonDblClk(flags, point);
}
