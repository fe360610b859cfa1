// Dot Layout: a left click adds a dot; a right press picks a dot, or its
// label when that is nearer, and a drag past the threshold moves it (or puts
// the label at one of its eight places); a right click without a drag opens
// Dot Properties for the dot; a right double click removes the dot.
//
// Dot Properties waits for the time of a double click before it opens, so
// that a double click on a dot removes it instead of opening a dialog that
// would swallow the second click.
#include "view/dotsView.h"

#include "model/CreateRules.h"
#include "platform/sound/MessageBeep.h"
#include "platform/ui/SystemMetrics.h"

using namespace tansy;

void CdotsView::OnLayoutClick(POINT p)
{
    CdotsDoc* doc = GetDocument();
    auto dc = GetMeasuringDC();
    const int index = AddLayoutDot(*doc, p, m_zoom, PictureExtent());
    if (index < 0) {
        MessageBeep(MB_ICONASTERISK);  // the drawing holds the most dots a file can store
        return;
    }
    InvalidateDot(*dc, index);
}

void CdotsView::OnLayoutRButtonDown(POINT p)
{
    const DotPick pick = PickDot(*GetDocument(), p, m_zoom);
    m_currentDot = pick.dot;
    m_labelGrabbed = pick.labelGrabbed;
    m_dragging = false;
    m_dragStart = p;
}

void CdotsView::OnLayoutMouseMove(unsigned flags, POINT p)
{
    CDot* dot = GetDocument()->GetDot(m_currentDot);
    if (!(flags & MK_RBUTTON) || !dot) {
        return;
    }
    if (!m_dragging) {
        if (!PassedDragThreshold(m_dragStart, p, AppSettings().m_thresh)) {
            return;
        }
        m_dragging = true;
    }
    auto dc = GetMeasuringDC();
    InvalidateDot(*dc, m_currentDot);
    const SIZE letter = dc->GetTextExtent("X");
    DragPick(*dot, DotPick{m_currentDot, m_labelGrabbed}, DrawingToPicture(p), letter, PictureExtent());
    InvalidateDot(*dc, m_currentDot);
}

void CdotsView::OnLayoutRButtonUp()
{
    if (!m_dragging && m_currentDot >= 0) {
        m_propsPending = m_currentDot;
        SetTimer(kDotPropsTimer, GetDoubleClickTime());
    }
    m_currentDot = kNoDot;
}

void CdotsView::OnLayoutRButtonDblClk(POINT p)
{
    CancelPendingDotProps();
    if (GetDocument()->RemoveDotAt(p, m_zoom) >= 0) {
        Invalidate();
    }
}

void CdotsView::CancelPendingDotProps()
{
    KillTimer(kDotPropsTimer);
    m_propsPending = kNoDot;
}

void CdotsView::OpenPendingDotProps()
{
    const int index = m_propsPending;
    CancelPendingDotProps();
    CdotsDoc* doc = GetDocument();
    CDot* dot = doc ? doc->GetDot(index) : nullptr;
    if (!dot || doc->m_mode != kModeDotLayout || m_pDotPropsDlg) {
        return;
    }
    m_currentDot = index;
    if (EditDotProperties(dot) && dot->m_number == 1) {
        RenumberChainFrom(*doc, index);
        Invalidate();
    }
    m_currentDot = kNoDot;
}
