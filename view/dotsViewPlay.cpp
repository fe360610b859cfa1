// Play mode: the game itself. The child clicks the dots in order; a correct
// click draws the line from the previous dot and says the dot's label, a
// wrong one beeps. A rubber band follows the mouse from the current dot, the
// next dot can be highlighted, a spoken hint repeats after a pause, and the
// picture appears with the prize sound when every chain is joined.
#include "view/dotsView.h"

#include "applogic/AppSettings.h"
#include "applogic/Cues.h"
#include "model/PlayRules.h"
#include "platform/core/CommandIds.h"
#include "platform/gdi/MeasuringDC.h"
#include "platform/sound/MessageBeep.h"
#include "platform/ui/SystemMetrics.h"
#include "resources/art/Art.h"

#include <algorithm>
#include <string>

using namespace tansy;

namespace {

RECT Inflate(RECT r, int by)
{
    return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// Widens r so that it holds the point p.
RECT IncludePoint(RECT r, POINT p)
{
    return RECT{std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x + 1), std::max(r.bottom, p.y + 1)};
}

}  // namespace

void CdotsView::OnLButtonDown(unsigned flags, POINT point)
{
    m_leftDown = true;
    CancelPendingDotProps();
    CScrollView::OnLButtonDown(flags, point);
}

void CdotsView::OnLButtonUp(unsigned flags, POINT point)
{
    CdotsDoc* doc = GetDocument();
    if (!m_leftDown || !doc) {
        return;
    }
    m_leftDown = false;
    if (doc->m_mode == kModePlaying) {
        OnPlayClick(WindowToDrawing(point));
    } else if (doc->m_mode == kModeDotLayout) {
        OnLayoutClick(WindowToDrawing(point));
    } else if (doc->m_mode == kModeConnectingLines) {
        OnLinesClick(WindowToDrawing(point));
    }
    CScrollView::OnLButtonUp(flags, point);
}

RECT CdotsView::DotBoundsInWindow(CDC& dc, CDot& dot)
{
    RECT r;
    dot.GetBoundingRect(dc, m_labelType, m_zoom, r);
    return DrawingToWindow(r);
}

// The highlight doubles the dot's radius, beyond its bounds.
void CdotsView::InvalidateHighlightOf(CDC& dc, int index)
{
    CdotsDoc* doc = GetDocument();
    if (CDot* dot = doc->GetDot(index)) {
        const RECT r = Inflate(DotBoundsInWindow(dc, *dot), 4 * doc->m_lineWidth);
        InvalidateRect(&r);
    }
}

// The click's rectangles are measured while its label may still be spoken,
// and the window paints meanwhile: a context that does not hold the window's
// pixels lets it.
std::unique_ptr<CPainterDC> CdotsView::GetMeasuringDC()
{
    auto dc = std::make_unique<CMeasuringDC>();
    dc->SelectObject(GetDocument()->CreateLabelFont(m_zoom));
    return dc;
}

void CdotsView::OnPlayClick(POINT p)
{
    CdotsDoc* doc = GetDocument();
    if (m_currentDot == kDrawingDone) {
        MessageBeep(MB_ICONASTERISK);
        return;
    }
    PlayClick click = JudgePlayClick(*doc, m_currentDot, doc->FindDotAt(p, m_zoom));
    if (!click.Accepted()) {
        MessageBeep(MB_ICONASTERISK);
        return;
    }

    auto dc = GetMeasuringDC();
    InvalidateChainStartHighlight(*dc, click);
    SayConnectedDot(*doc->GetDot(click.dot));
    JoinPlayClick(*doc, click);
    InvalidateClick(*dc, click.dot, click.previous);
    m_rubberEnd = POINT{-1, -1};

    if (click.complete) {
        const std::string& prize = doc->m_prizeSound;
        PlayCue(prize.empty() ? "WIN" : prize.c_str(), kCueAsync);
        m_showCompleted = true;
        Invalidate();
        m_currentDot = kDrawingDone;
        return;
    }
    m_currentDot = click.dot;
    if (m_highlightNext) {
        InvalidateHighlightOf(*dc, NextDotToHighlight(click.dot));
    }
}

void CdotsView::InvalidateChainStartHighlight(CDC& dc, const PlayClick& click)
{
    if (click.verdict != PlayVerdict::chainStart || !m_highlightNext) {
        return;
    }
    CdotsDoc* doc = GetDocument();
    if (CDot* following = doc->GetDot(click.dot + 1)) {
        const RECT r = DotBoundsInWindow(dc, *following);
        InvalidateRect(&r);
    }
    // The dot highlighted until now was not the one clicked, and may lie
    // outside every rectangle of the click: it is repainted without its ring.
    InvalidateHighlightOf(dc, NextDotToHighlight(click.previous));
}

void CdotsView::SayConnectedDot(const CDot& dot)
{
    const CAppSettings& settings = AppSettings();
    std::string label;
    dot.GetLabel(m_labelType, label);
    KillTimer(kFindTimer);
    if (settings.m_soundDot) {
        PlayCue(label.c_str(), kCueAsync);
    }
    if (settings.m_soundFind) {
        SetTimer(kFindTimer, static_cast<unsigned>(settings.m_findDelay) * 1000U);
    }
}

void CdotsView::InvalidateClick(CDC& dc, int k, int cur)
{
    CdotsDoc* doc = GetDocument();
    CDot* dotK = doc->GetDot(k);
    CDot* dotCur = doc->GetDot(cur);
    RECT r;
    dotK->GetBoundingRect(dc, m_labelType, m_zoom, r);
    if (dotCur) {
        RECT curBounds;
        dotCur->GetBoundingRect(dc, m_labelType, m_zoom, curBounds);
        r = UnionRect(r, curBounds);
    }
    // The rubber band's end is (-1, -1) when none is showing, which stretches
    // the rectangle to the drawing's corner: more than needed, never less.
    r = Inflate(DrawingToWindow(IncludePoint(r, m_rubberEnd)), m_invalidateMargin * doc->m_lineWidth);
    InvalidateRect(&r);
    if (dotCur) {
        RECT segment;
        dotCur->GetSegmentRect(dotK->GetScaledPos(m_zoom), m_zoom, segment);
        // Widened by the pen, which the box of the points does not hold.
        const RECT s = Inflate(DrawingToWindow(segment), doc->m_lineWidth + 1);
        InvalidateRect(&s);
    }
}

void CdotsView::OnMouseMove(unsigned flags, POINT point)
{
    CdotsDoc* doc = GetDocument();
    if (doc && doc->m_mode == kModePlaying) {
        MoveRubberBand(point);
    } else if (doc && doc->m_mode == kModeDotLayout) {
        OnLayoutMouseMove(flags, WindowToDrawing(point));
    } else if (doc && doc->m_mode == kModeConnectingLines) {
        OnLinesMouseMove(WindowToDrawing(point));
    }
    CScrollView::OnMouseMove(flags, point);
}

void CdotsView::MoveRubberBand(POINT point)
{
    CdotsDoc* doc = GetDocument();
    CDot* current = m_currentDot >= 0 ? doc->GetDot(m_currentDot) : nullptr;
    if (!current || !ChainContinuesAfter(*doc, m_currentDot)) {
        return;  // no rubber band before the first click, nor between chains
    }
    auto dc = GetClientDC();
    dc->SelectStockObject(BLACK_PEN);
    dc->SetROP2(R2_NOTXORPEN);
    const POINT scroll = GetScrollPosition();
    const POINT centre = current->GetScaledPos(m_zoom);
    const POINT from{centre.x - scroll.x, centre.y - scroll.y};
    if (m_rubberEnd.x >= 0 && m_rubberEnd.y >= 0) {
        // Drawing the old band again removes it.
        dc->MoveTo(from.x, from.y);
        dc->LineTo(m_rubberEnd.x - scroll.x, m_rubberEnd.y - scroll.y);
    }
    dc->MoveTo(from.x, from.y);
    dc->LineTo(point.x, point.y);
    m_rubberEnd = WindowToDrawing(point);
}

void CdotsView::OnTimer(unsigned id)
{
    if (id == kDotPropsTimer) {
        OpenPendingDotProps();
        return;
    }
    if (id == kPictureLossTimer) {
        KillTimer(id);
        TellOfPictureLoss();
        return;
    }
    KillTimer(id);
    CdotsDoc* doc = GetDocument();
    if (id != kFindTimer || m_currentDot < 0 || !doc || doc->m_mode != kModePlaying) {
        return;
    }
    const CDot* next = doc->GetDot(m_currentDot + 1);
    if (!next) {
        return;  // nothing left to find: the hint stops for good
    }
    std::string label;
    next->GetLabel(m_labelType, label);
    if (HasFocus() && m_labelType < kLabelNone) {
        PlayCue("FIND", kCueWait);
        PlayCue(label.c_str(), kCueAsync);
    }
    SetTimer(kFindTimer, static_cast<unsigned>(AppSettings().m_findDelay) * 1000U);
}

void CdotsView::UpdatePlayCursor()
{
    if (GetOuterWidget() && GetDocument()) {
        OnSetCursor();
    }
}

// The whole view, scroll bars included, shows the pencil in play mode; the
// mirrored one when the mouse buttons are swapped, so that it is chosen
// again each time the pointer comes in.
bool CdotsView::OnSetCursor()
{
    CdotsDoc* doc = GetDocument();
    if (doc && doc->m_mode == kModePlaying) {
        SetCursor(pwart::LoadCursor(GetSystemMetrics(SM_SWAPBUTTON) ? IDC_PENCIL_MIRRORED : IDC_PENCIL));
        return false;
    }
    return CScrollView::OnSetCursor();
}

void CdotsView::OnKeyDown(unsigned key, unsigned /*repeat*/, unsigned /*flags*/)
{
    if (!GetSafeHwnd()) {
        return;
    }
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(&p);
    switch (key) {
    case VK_LEFT:
        p.x -= 1;
        break;
    case VK_UP:
        p.y -= 1;
        break;
    case VK_RIGHT:
        p.x += 1;
        break;
    case VK_DOWN:
        p.y += 1;
        break;
    default:
        break;
    }
    // Whatever the key, the pointer ends up inside the client area.
    const RECT client = GetClientRect();
    p.x = std::clamp(p.x, client.left, client.right - 1);
    p.y = std::clamp(p.y, client.top, client.bottom - 1);
    ClientToScreen(&p);
    SetCursorPos(p.x, p.y);
}

void CdotsView::OnShowCompleted()
{
    JoinEveryChain(*GetDocument());
    m_showCompleted = true;
    m_currentDot = kDrawingDone;
    Invalidate();
}

void CdotsView::OnEditClear()
{
    m_showCompleted = false;
    m_currentDot = kNoDot;
    m_rubberEnd = POINT{-1, -1};
    GetDocument()->ClearByMode();
}

void CdotsView::OnEditUndo()
{
    m_currentDot = GetDocument()->Undo();
    m_rubberEnd = POINT{-1, -1};
    Invalidate();
}
