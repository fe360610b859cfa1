// Connecting Lines: a left click selects the dot at the point and switches
// its segment between straight and curved; a right press grabs one of the
// selected segment's four handles (the dot, two control points, the next
// dot), which follows the pointer until a right release drops it.
#include "view/dotsView.h"

#include "model/CreateRules.h"
#include "platform/sound/MessageBeep.h"

using namespace tansy;

void CdotsView::OnLinesClick(POINT p)
{
    if (m_currentDot >= 0) {
        Invalidate();  // the old handles go
    }
    const SegmentClick click = ClickSegment(*GetDocument(), m_currentDot, p, m_zoom, PictureExtent());
    m_currentDot = click.selected;
    if (click.toggled) {
        m_dragHandle = 0;
        Invalidate();
    } else if (click.beep) {
        MessageBeep(MB_ICONQUESTION);
    }
}

bool CdotsView::OnLinesRButtonDown(POINT p)
{
    if (m_currentDot < 0) {
        return true;
    }
    m_dragHandle = GrabHandle(*GetDocument(), m_currentDot, p, m_zoom);
    if (m_dragHandle == 0) {
        MessageBeep(MB_ICONQUESTION);
        return false;
    }
    Invalidate();
    return true;
}

// Whatever buttons are held: a handle whose release happened outside the
// view goes on following the pointer until the next right release.
void CdotsView::OnLinesMouseMove(POINT p)
{
    if (m_currentDot < 0) {
        return;
    }
    if (DragHandle(*GetDocument(), m_currentDot, m_dragHandle, DrawingToPicture(p), PictureExtent())) {
        Invalidate();
    }
}

void CdotsView::OnLinesRButtonUp()
{
    m_dragHandle = 0;
    Invalidate();
}
