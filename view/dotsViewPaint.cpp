// Erasing and painting the window: the view hands its members to the
// painting code that the off-screen render shares.
#include "view/dotsView.h"

using namespace tansy;

CPaintState CdotsView::PaintState() const
{
    CPaintState state;
    state.zoom = m_zoom;
    state.labelType = m_labelType;
    state.highlightNext = m_highlightNext;
    state.showCompleted = m_showCompleted;
    state.currentDot = m_currentDot;
    state.rubberEnd = m_rubberEnd;
    state.extent = GetTotalSize();
    return state;
}

bool CdotsView::OnEraseBkgnd(CDC* dc)
{
    const SIZE extent = GetTotalSize();
    EraseBackground(*dc, GetClientRect(), m_patternBack, DrawingToWindow(RECT{0, 0, extent.cx, extent.cy}));
    return true;
}

void CdotsView::OnDraw(CDC* dc)
{
    CdotsDoc* doc = GetDocument();
    if (doc == nullptr) {
        return;
    }
    RenderPendingZoomedPicture();
    if (dc->IsPrinting()) {
        OnBeginPrinting(dc, nullptr);
    }
    PaintDrawing(*dc, *doc, PaintState());
    // The window has shown the drawing: rows left for later are read now,
    // beside the game, not before its window.
    doc->BeginPictureRows();
    // A message box cannot open inside a paint; the timer opens it after.
    if (doc->HasPictureLossToTell()) {
        SetTimer(kPictureLossTimer, 0);
    }
}

void CdotsView::TellOfPictureLoss()
{
    CdotsDoc* doc = GetDocument();
    const std::string text = doc != nullptr ? doc->TakePictureLossMessage() : std::string();
    if (!text.empty()) {
        MessageBox(text, {}, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CdotsView::DrawDots(CDC* dc, CdotsDoc* doc)
{
    ::DrawDots(*dc, *doc, PaintState());
}

int CdotsView::NextDotToHighlight(int current) const
{
    const CdotsDoc* doc = GetDocument();
    return doc != nullptr ? ::NextDotToHighlight(*doc, current) : -1;
}
