/*
 * Assembles the frame's toolbar and status bar, and passes palette and file-drop events on to the
 * base class. A failed step in OnCreate returns -1 at once, before any docking is set up.
 */
#include "app/MainFrame.h"

#include "app/PipwikResources.h"
#include "applogic/AppSettings.h"
#include "platform/core/CommandIds.h"


using namespace tansy;

int CMainFrame::OnCreate()
{
    if (CFrameWnd::OnCreate() != 0) {
        return -1;
    }
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_LEFT, AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME)) {
        return -1;
    }
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators({ID_SEPARATOR, ID_INDICATOR_ZOOM})) {
        return -1;
    }
    // Pane 0 is the separator, so index 1 is the zoom pane; it exists only once SetIndicators has
    // run.
    m_wndStatusBar.SetPaneText(1, "100");
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return 0;
}

bool CMainFrame::OnQueryNewPalette()
{
    // The display is true-colour: realising the picture's palette changes
    // no system entry, so nothing needs repainting.
    return CFrameWnd::OnQueryNewPalette();
}

void CMainFrame::OnPaletteChanged(CWnd* focusWnd)
{
    CFrameWnd::OnPaletteChanged(focusWnd);
    // The frame does not answer a change it caused itself.
    if (focusWnd != this) {
        OnQueryNewPalette();
    }
}

void CMainFrame::OnDropFiles(const std::vector<std::string>& paths)
{
    // Set before the base class handles the paths, so that a file opened there is read under this
    // kind.
    AppSettings().m_openKind = kOpenByName;
    CFrameWnd::OnDropFiles(paths);
}
