#include "view/DrawingPainter.h"

#include "model/PlayRules.h"
#include "platform/gdi/MemoryDC.h"

#include <memory>

using namespace tansy;

namespace {

bool ShowsPicture(const CdotsDoc& doc, const CPaintState& state)
{
    // A render that failed leaves an empty bitmap, which is painted as the
    // plain fill rather than copied.
    const CBitmap* zoomed = doc.m_pZoomedPicture.get();
    return (state.showCompleted || doc.m_mode != kModePlaying) && zoomed != nullptr && zoomed->Width() > 0 &&
           zoomed->Height() > 0;
}

// The dot that dot i is joined to, or null.
CDot* JoinedDot(CdotsDoc& doc, int i)
{
    const CDot* dot = doc.GetDot(i);
    if (doc.m_mode == kModeConnectingLines) {
        CDot* next = doc.GetDot(i + 1);
        return next != nullptr && next->m_number != 1 ? next : nullptr;
    }
    return dot->m_link >= 0 ? doc.GetDot(dot->m_link) : nullptr;
}

}  // namespace

void PaintDrawing(CDC& dc, CdotsDoc& doc, const CPaintState& state)
{
    const SIZE extent = state.extent;
    if (ShowsPicture(doc, state)) {
        CMemoryDC memory;
        memory.SelectSource(doc.m_pZoomedPicture.get());
        dc.BitBlt(0, 0, extent.cx, extent.cy, &memory, 0, 0, SRCCOPY);
        memory.SelectSource(nullptr);
    } else {
        // The fill covers one row more than the drawing, as it always has.
        dc.FillRect(RECT{0, 0, extent.cx, extent.cy + 1}, CBrush::Solid(doc.m_backColor));
    }
    DrawDots(dc, doc, state);
}

void PaintCopy(CDC& dc, CdotsDoc& doc, const CPaintState& state)
{
    const SIZE extent = state.extent;
    dc.FillRect(RECT{0, 0, extent.cx, extent.cy}, StockBrush(WHITE_BRUSH));
    if (ShowsPicture(doc, state)) {
        CMemoryDC memory;
        memory.SelectSource(doc.m_pZoomedPicture.get());
        dc.BitBlt(0, 0, extent.cx, extent.cy, &memory, 0, 0, SRCCOPY);
        memory.SelectSource(nullptr);
    }
    DrawDots(dc, doc, state);
}

void DrawDots(CDC& dc, CdotsDoc& doc, const CPaintState& state)
{
    COLORREF penColor = doc.m_firstDotColor;
    CPen pen(PS_SOLID, doc.m_lineWidth, penColor);
    dc.SelectObject(pen);
    // Labels sit on boxes of the background colour in play, and straight
    // on the picture in the create modes.
    dc.SetBkMode(doc.m_mode == kModePlaying ? OPAQUE : TRANSPARENT);
    dc.SelectObject(doc.CreateLabelFont(state.zoom));

    const int highlight = NextDotToHighlight(doc, state.currentDot);
    for (int i = 0; i < doc.GetDotCount(); ++i) {
        CDot* dot = doc.GetDot(i);
        dot->Draw(dc, state.labelType, state.zoom, state.highlightNext && i == highlight);
        CDot* joined = JoinedDot(doc, i);
        if (joined == nullptr) {
            continue;
        }
        if (dot->m_color != penColor) {
            dc.SelectStockObject(BLACK_PEN);
            penColor = dot->m_color;
            pen = CPen(PS_SOLID, doc.m_lineWidth, penColor);
        }
        dc.SelectObject(pen);
        const bool handles = doc.m_mode == kModeConnectingLines && i == state.currentDot;
        dot->DrawSegment(dc, joined->GetScaledPos(state.zoom), state.zoom, handles);
    }
    dc.SelectStockObject(BLACK_PEN);

    // The rubber band of play, drawn with NOT-XOR so that drawing it again
    // takes it away; the mix mode is left as it is.
    CDot* current = doc.GetDot(state.currentDot);
    if (!dc.IsPrinting() && doc.m_mode == kModePlaying && current != nullptr && state.rubberEnd.x >= 0 &&
        state.rubberEnd.y >= 0) {
        dc.SetROP2(R2_NOTXORPEN);
        const POINT from = current->GetScaledPos(state.zoom);
        dc.MoveTo(from.x, from.y);
        dc.LineTo(state.rubberEnd.x, state.rubberEnd.y);
    }
    dc.SelectObject(CFont{});
}
