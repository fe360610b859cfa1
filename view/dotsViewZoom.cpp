// The zoom: its four commands, the zoomed picture that painting copies, the
// scroll extent, and the conversions between window, drawing and picture
// coordinates.
#include "view/dotsView.h"

#include "platform/core/MulDiv.h"
#include "platform/framework/ControlBars.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/WaitCursor.h"
#include "view/ZoomedPicture.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

using namespace tansy;

namespace {

bool IsZoomStep(int zoom)
{
    return zoom == 25 || zoom == 50 || zoom == 100 || zoom == 200 || zoom == 400;
}

int SnapToStep(int zoom)
{
    if (zoom < 37) {
        return 25;
    }
    if (zoom < 75) {
        return 50;
    }
    if (zoom < 150) {
        return 100;
    }
    return zoom < 300 ? 200 : 400;
}

// Whether the picture at zoom is a stretch of it, not the picture itself.
bool StretchesPicture(const CdotsDoc* doc, int zoom)
{
    if (doc == nullptr || doc->m_pPicture == nullptr) {
        return false;
    }
    const SIZE size = ZoomedPictureSize(*doc, zoom);
    return size.cx != doc->m_pPicture->Width() || size.cy != doc->m_pPicture->Height();
}

}  // namespace

bool CdotsView::SetZoom(int command)
{
    return ApplyZoom(command, true);
}

bool CdotsView::ApplyZoom(int command, bool renderNow)
{
    const int oldZoom = m_zoom;
    m_zoom = ZoomForCommand(command);
    if (m_zoom == oldZoom && command > 0) {
        return false;
    }
    if (!m_perfectFit && !IsZoomStep(m_zoom)) {
        m_zoom = SnapToStep(m_zoom);
    }
    bool rendered = false;
    {
        CdotsDoc* doc = GetDocument();
        // Rows still on their way are not waited for here: the paint that
        // shows the picture renders it once they are there.
        renderNow = renderNow && (doc == nullptr || !doc->PictureRowsPending());
        // Only a stretch made now takes long enough to wait for; making the
        // wait cursor alone takes longer than the rest.
        std::optional<CWaitCursor> wait;
        if (renderNow && StretchesPicture(doc, m_zoom)) {
            wait.emplace();
        }
        m_zoomedPicturePending = !renderNow && doc != nullptr && doc->m_pPicture != nullptr;
        if (m_zoomedPicturePending) {
            // The picture at the old zoom goes, so that nothing can show it
            // at the wrong size before the render.
            doc->m_pZoomedPicture.reset();
        } else {
            rendered = doc != nullptr && ::RenderZoomedPicture(*doc, m_zoom);
        }
        if (m_zoom != oldZoom || command == -1) {
            SetScrollSizes(MM_TEXT, DrawingExtent());
        }
        if (command > 0) {
            Invalidate(true);
        }
        ShowZoomInStatusBar();
    }
    return rendered;
}

int CdotsView::ZoomForCommand(int command) const
{
    switch (command) {
    case ID_VIEW_ZOOMIN:
        return m_zoom < kMaxZoom ? m_zoom * 2 : m_zoom;
    case ID_VIEW_ZOOMOUT:
        return m_zoom > kMinZoom ? m_zoom / 2 : m_zoom;
    case ID_VIEW_ACTUALSIZE:
        return 100;
    case ID_VIEW_FITINWINDOW:
        return FitZoom();
    default:
        return m_zoom;
    }
}

int CdotsView::FitZoom() const
{
    const CdotsDoc* doc = GetDocument();
    const CBitmap* picture = doc != nullptr ? doc->m_pPicture.get() : nullptr;
    // Without a picture there is nothing to fit.
    if (picture == nullptr || picture->Width() <= 0 || picture->Height() <= 0) {
        return m_zoom;
    }
    const RECT client = GetClientRect();
    const auto w = static_cast<unsigned>(std::max(client.Width(), 0));
    const auto h = static_cast<unsigned>(std::max(client.Height(), 0));
    // A window that has no size yet (not shown) has nothing to fit into.
    if (w == 0 || h == 0) {
        return m_zoom;
    }
    if (m_perfectFit) {
        const unsigned byHeight = h * 100U / static_cast<unsigned>(picture->Height());
        const unsigned byWidth = w * 100U / static_cast<unsigned>(picture->Width());
        // A window smaller than a hundredth of the picture would give 0,
        // which no picture can be shown at.
        return static_cast<int>(std::clamp(std::min(byHeight, byWidth), 1U, 100U));
    }
    int zoom = m_zoom;
    const SIZE current = ZoomedPictureSize(*doc, zoom);
    long long cw = current.cx;
    long long ch = current.cy;
    while ((ch > h || cw > w) && zoom > kMinZoom) {
        zoom /= 2;
        cw /= 2;
        ch /= 2;
    }
    while (ch < h / 2 && cw < w / 2 && zoom < kMaxZoom) {
        zoom *= 2;
        cw *= 2;
        ch *= 2;
    }
    return zoom;
}

void CdotsView::RenderPendingZoomedPicture()
{
    // A picture hidden in play mode need not wait for rows still on their
    // way: the dots are painted at once, and a later paint makes the
    // zoomed picture once the rows are there or the picture is shown.
    const CdotsDoc* shown = GetDocument();
    if (m_zoomedPicturePending && shown != nullptr && shown->PictureRowsPending() && !m_showCompleted &&
        shown->m_mode == kModePlaying) {
        return;
    }
    if (!std::exchange(m_zoomedPicturePending, false)) {
        return;
    }
    if (CdotsDoc* doc = GetDocument()) {
        const CWaitCursor wait;
        ::RenderZoomedPicture(*doc, m_zoom);
    }
}

SIZE CdotsView::DrawingExtent() const
{
    const CdotsDoc* doc = GetDocument();
    const bool pending = m_zoomedPicturePending && doc != nullptr && doc->m_pPicture;
    if (doc == nullptr || (!doc->m_pZoomedPicture && !pending)) {
        return SIZE{100, 100};
    }
    // The zoomed size, also when the render failed and the bitmap is empty.
    return ZoomedPictureSize(*doc, m_zoom);
}

void CdotsView::ShowZoomInStatusBar() const
{
    CFrameWnd* frame = GetParentFrame();
    if (CStatusBar* bar = frame != nullptr ? frame->GetMessageBar() : nullptr) {
        bar->SetPaneText(1, std::to_string(m_zoom));
    }
}

void CdotsView::OnViewFitInWindow()
{
    SetZoom(ID_VIEW_FITINWINDOW);
}

void CdotsView::OnViewActualSize()
{
    SetZoom(ID_VIEW_ACTUALSIZE);
}

void CdotsView::OnViewZoomIn()
{
    SetZoom(ID_VIEW_ZOOMIN);
}

void CdotsView::OnViewZoomOut()
{
    SetZoom(ID_VIEW_ZOOMOUT);
}

void CdotsView::OnUpdateViewZoomIn(CCmdUI& ui)
{
    ui.Enable(m_zoom < kMaxZoom);
}

void CdotsView::OnUpdateViewZoomOut(CCmdUI& ui)
{
    ui.Enable(m_zoom > kMinZoom);
}

POINT CdotsView::WindowToDrawing(POINT p) const
{
    const POINT scroll = GetScrollPosition();
    return POINT{p.x + scroll.x, p.y + scroll.y};
}

POINT CdotsView::DrawingToPicture(POINT p) const
{
    return POINT{MulDiv(p.x, 100, m_zoom), MulDiv(p.y, 100, m_zoom)};
}

POINT CdotsView::PictureToDrawing(POINT p) const
{
    return POINT{MulDiv(p.x, m_zoom, 100), MulDiv(p.y, m_zoom, 100)};
}

RECT CdotsView::DrawingToWindow(RECT r) const
{
    const POINT scroll = GetScrollPosition();
    return RECT{r.left - scroll.x, r.top - scroll.y, r.right - scroll.x, r.bottom - scroll.y};
}
