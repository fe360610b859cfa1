// Construction and destruction, the window surface the view paints on, the
// document's notifications and the routing of the view's commands.
#include "view/dotsView.h"

#include "dialogs/DotPropsDlg.h"
#include "dialogs/Options.h"
#include "platform/gdi/SurfaceWidget.h"
#include "platform/ui/Clipboard.h"

using namespace tansy;

CdotsView::CdotsView()
{
    ReadSettings();
    SetScrollSizes(MM_TEXT, SIZE{100, 100});
}

CdotsView::~CdotsView()
{
    WriteSettings();
    if (m_surfaceWidget) {
        // The widget outlives this part of the view for a moment; it must
        // not paint through it any more.
        m_surfaceWidget->Surface().SetEraseHandler({});
        m_surfaceWidget->Surface().SetPaintHandler({});
    }
}

CdotsDoc* CdotsView::GetDocument() const
{
    return static_cast<CdotsDoc*>(CScrollView::GetDocument());
}

QWidget* CdotsView::CreateClientWidget(QWidget* parent)
{
    m_surfaceWidget = new CSurfaceWidget(parent);
    CWindowSurface& surface = m_surfaceWidget->Surface();
    surface.SetEraseHandler([this](CDC& dc) { return OnEraseBkgnd(&dc); });
    surface.SetPaintHandler([this](CDC& dc) {
        OnPrepareDC(&dc);
        OnDraw(&dc);
    });
    return m_surfaceWidget;
}

CWindowSurface* CdotsView::GetSurface() const
{
    return m_surfaceWidget ? &m_surfaceWidget->Surface() : nullptr;
}

void CdotsView::InvalidateRect(const RECT* rect, bool erase)
{
    if (CWindowSurface* surface = GetSurface()) {
        surface->InvalidateRect(rect, erase);
    }
}

void CdotsView::UpdateWindow()
{
    if (CWindowSurface* surface = GetSurface()) {
        surface->UpdateWindow();
    }
}

std::unique_ptr<CPainterDC> CdotsView::GetClientDC()
{
    if (CWindowSurface* surface = GetSurface()) {
        return surface->GetClientDC();
    }
    // Before the window exists a context still measures text; it draws nothing.
    return std::make_unique<CPainterDC>(m_noSurface);
}

void CdotsView::OnUpdate(long hint)
{
    if (hint == kHintNewPicture) {
        m_zoom = 100;
        SetZoom(-1);
        // Fitted, a large picture takes a while to render; the window, its
        // title and the zoom are set up first, the picture at the first paint.
        if (m_perfectFit) {
            ApplyZoom(ID_VIEW_FITINWINDOW, false);
        }
    }
    SetScrollSizes(MM_TEXT, DrawingExtent());
    if (hint == kHintModeChanged) {
        m_currentDot = kNoDot;
        m_dragHandle = 0;
        CancelPendingDotProps();
        UpdatePlayCursor();
    }
    CScrollView::OnUpdate(hint);
}

void CdotsView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    // The document enables Paste; what the clipboard holds is the platform's to say.
    if (CdotsDoc* doc = GetDocument()) {
        doc->m_clipboardOffersPicture = [] { return Clipboard().OffersPicture(); };
    }
    m_showCompleted = false;
    m_currentDot = kNoDot;
    m_rubberEnd = POINT{-1, -1};
    UpdatePlayCursor();
}

const CommandEntry<CdotsView> CdotsView::kMessageMap[] = {
    // The zoom (dotsViewZoom.cpp).
    {ID_VIEW_FITINWINDOW, &CdotsView::OnViewFitInWindow, &CdotsView::OnUpdateAlwaysEnabled},
    {ID_VIEW_ACTUALSIZE, &CdotsView::OnViewActualSize, &CdotsView::OnUpdateAlwaysEnabled},
    {ID_VIEW_ZOOMIN, &CdotsView::OnViewZoomIn, &CdotsView::OnUpdateViewZoomIn},
    {ID_VIEW_ZOOMOUT, &CdotsView::OnViewZoomOut, &CdotsView::OnUpdateViewZoomOut},
    // Play mode (dotsViewPlay.cpp). Undo is enabled by the document.
    {ID_EDIT_SHOWCOMPLETED, &CdotsView::OnShowCompleted, &CdotsView::OnUpdateAlwaysEnabled},
    {ID_EDIT_CLEAR, &CdotsView::OnEditClear, &CdotsView::OnUpdateAlwaysEnabled},
    {ID_EDIT_UNDO, &CdotsView::OnEditUndo},
    // The label toggles (dotsViewLabels.cpp).
    {ID_VIEW_NUMBERDOTS, &CdotsView::OnViewNumberDots, &CdotsView::OnUpdateViewNumberDots},
    {ID_VIEW_LETTERDOTS, &CdotsView::OnViewLetterDots, &CdotsView::OnUpdateViewLetterDots},
    {ID_VIEW_HIGHLIGHTNEXT, &CdotsView::OnViewHighlightNext, &CdotsView::OnUpdateViewHighlightNext},
    // The Options sheet (dotsViewOptions.cpp).
    {ID_EDIT_OPTIONS, &CdotsView::OnEditOptions, &CdotsView::OnUpdateAlwaysEnabled},
    // The clipboard (dotsViewClipboard.cpp). The document enables Paste.
    {ID_EDIT_COPY, &CdotsView::OnEditCopy, &CdotsView::OnUpdateEditCopy},
    {ID_EDIT_PASTE, &CdotsView::OnEditPaste},
    // Printing (dotsViewPrint.cpp).
    {ID_FILE_PRINT, &CdotsView::OnFilePrint, &CdotsView::OnUpdateAlwaysEnabled},
    {ID_FILE_PRINT_DIRECT, &CdotsView::OnFilePrintDirect, &CdotsView::OnUpdateAlwaysEnabled},
    {ID_FILE_PRINT_PREVIEW, &CdotsView::OnFilePrintPreview, &CdotsView::OnUpdateAlwaysEnabled},
};

bool CdotsView::OnCmdMsg(CCommandMsg& msg)
{
    return DispatchCommand(*this, kMessageMap, msg) || CScrollView::OnCmdMsg(msg);
}

void CdotsView::OnUpdateAlwaysEnabled(CCmdUI& ui)
{
    ui.Enable(true);
}

// The option dialogs' Apply buttons send their values here, at once.
LRESULT CdotsView::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_APPLYOPTIONS:
        return ApplyOptions();
    case WM_APPLYDOTPROPS:
        return ApplyDotProps();
    default:
        return CScrollView::WindowProc(message, wParam, lParam);
    }
}
