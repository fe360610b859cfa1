/*
 * Holds one view in a Qt main window and passes commands to whichever target wants them. LoadFrame
 * must come first, since it makes the window that most other methods check for before acting. A
 * command from a menu or key enters RouteCommand, which asks GetCommandState whether it is enabled
 * and then offers it to the targets from RouteTargets in turn. Afterwards, and on each tick of the
 * widget's idle timer, OnIdleUpdate brings the toolbar and title up to date. The active document
 * is not stored but read from the view, so replacing the view changes both.
 */
#include "platform/framework/FrameWnd.h"

#include "platform/core/CommandIds.h"
#include "platform/framework/ControlBars.h"
#include "platform/framework/FrameWidget.h"
#include "platform/framework/Resources.h"
#include "platform/framework/View.h"
#include "platform/framework/WinApp.h"

#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QWhatsThis>

#include <algorithm>

namespace tansy {

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    DestroyView();
}

QMainWindow* CFrameWnd::GetMainWindow() const
{
    return m_frame;
}

bool CFrameWnd::LoadFrame(unsigned resourceId)
{
    if (!PreCreateWindow()) {
        return false;
    }
    m_resourceId = resourceId;
    m_frame = new CFrameWidget(this);
    AttachWidget(m_frame);
    const std::string docString = LoadString(resourceId);
    // Only the first line of the string is the title: "Paint\nPicture" gives "Paint". Without a
    // newline find returns npos and the whole string is used.
    m_windowTitle = docString.substr(0, docString.find('\n'));
    m_frame->setWindowTitle(QString::fromStdString(m_windowTitle));
    const QIcon icon = LoadIconForScreens(resourceId);
    if (!icon.isNull()) {
        m_frame->setWindowIcon(icon);
    }
    if (const auto* menu = LoadMenu(resourceId)) {
        for (const MenuItem& popup : *menu) {
            QMenu* qmenu = m_frame->menuBar()->addMenu(QString::fromStdString(popup.text));
            BuildMenu(qmenu, popup.popup);
            // The first popup of the menu bar counts as the File menu, whatever its text;
            // UpdateRecentFileMenu puts its entries there.
            if (!m_fileMenu) {
                m_fileMenu = qmenu;
            }
        }
    }
    BuildAccelerators(resourceId);
    // Runs last, so that an override finds the window, menu and keys in place. Any result but 0
    // makes loading fail.
    return OnCreate() == 0;
}

void CFrameWnd::SetView(std::unique_ptr<CView> view)
{
    // The old view is gone before the new one is placed. A null view simply leaves the client area
    // empty.
    DestroyView();
    m_view = std::move(view);
    if (m_view && m_frame) {
        m_frame->setCentralWidget(m_view->GetOuterWidget());
    }
}

void CFrameWnd::DestroyView()
{
    if (m_frame && m_view) {
        // Takes the widget out of the window without deleting it, so that the window no longer
        // holds it when the view is destroyed.
        m_frame->takeCentralWidget();
    }
    m_view.reset();
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_view ? m_view->GetDocument() : nullptr;
}

// The framework's order: the view that has the frame's attention first, then
// its document, then the frame itself, then the application.
std::vector<CCmdTarget*> CFrameWnd::RouteTargets()
{
    // The pointers are not owned and the list is built anew for each use, because a command can
    // replace the view or its document.
    std::vector<CCmdTarget*> targets;
    if (m_view) {
        targets.push_back(m_view.get());
    }
    if (CDocument* doc = GetActiveDocument()) {
        targets.push_back(doc);
    }
    targets.push_back(this);
    if (CWinApp* app = AfxGetApp()) {
        targets.push_back(app);
    }
    return targets;
}

CCmdUI CFrameWnd::GetCommandState(unsigned id)
{
    CCmdUI state(id);
    const std::vector<CCmdTarget*> targets = RouteTargets();
    for (CCmdTarget* target : targets) {
        // The first target with an update handler settles the state, even if it disables the
        // command; targets after it are not asked.
        if (target->OnUpdateCommand(state)) {
            return state;
        }
    }
    // Without an update handler a command is on when some target handles it;
    // one that nothing handles yet is shown greyed rather than doing nothing.
    state.Enable(
        std::any_of(targets.begin(), targets.end(), [id](CCmdTarget* target) { return target->HasCommand(id); }));
    return state;
}

bool CFrameWnd::RouteCommand(unsigned id)
{
    // A disabled command stops here, without reaching any OnCommand and without a refresh of the
    // bars.
    if (!GetCommandState(id).m_enabled) {
        return false;
    }
    bool handled = false;
    for (CCmdTarget* target : RouteTargets()) {
        // The loop must end at the target that handled the command: the command may have destroyed
        // the view or document, and the pointers left in the list could then be stale.
        if (target->OnCommand(id)) {
            handled = true;
            break;
        }
    }
    // A command may have closed the frame's document or changed what the
    // bars show; refresh them at once rather than at the next idle tick.
    if (m_frame) {
        OnIdleUpdate();
    }
    return handled;
}

// Both ID_HELP_FINDER and ID_DEFAULT_HELP open the help contents. Only the two bar commands name
// an update handler, which sets their check mark.
const CommandEntry<CFrameWnd> CFrameWnd::kMessageMap[] = {
    {ID_VIEW_TOOLBAR, &CFrameWnd::OnViewToolbar, &CFrameWnd::OnUpdateViewToolbar},
    {ID_VIEW_STATUS_BAR, &CFrameWnd::OnViewStatusBar, &CFrameWnd::OnUpdateViewStatusBar},
    {ID_HELP_FINDER, &CFrameWnd::OnHelpFinder},
    {ID_DEFAULT_HELP, &CFrameWnd::OnHelpFinder},
    {ID_HELP, &CFrameWnd::OnHelp},
    {ID_CONTEXT_HELP, &CFrameWnd::OnContextHelp},
};

bool CFrameWnd::OnCmdMsg(CCommandMsg& msg)
{
    // The base class is asked only when the frame's own table did not take the message.
    return DispatchCommand(*this, kMessageMap, msg) || CCmdTarget::OnCmdMsg(msg);
}

void CFrameWnd::OnViewToolbar()
{
    if (m_toolBar && m_toolBar->GetSafeBar()) {
        m_toolBar->GetSafeBar()->setVisible(!m_toolBar->GetSafeBar()->isVisible());
    }
}

void CFrameWnd::OnViewStatusBar()
{
    if (CStatusBar* bar = GetMessageBar(); bar && bar->GetSafeBar()) {
        bar->GetSafeBar()->setVisible(!bar->GetSafeBar()->isVisible());
    }
}

void CFrameWnd::OnUpdateViewToolbar(CCmdUI& ui)
{
    // isVisible is also false while the frame itself is hidden, so the check mark tells what is on
    // the screen.
    ui.SetCheck(m_toolBar && m_toolBar->GetSafeBar() && m_toolBar->GetSafeBar()->isVisible() ? 1 : 0);
}

void CFrameWnd::OnUpdateViewStatusBar(CCmdUI& ui)
{
    CStatusBar* bar = GetMessageBar();
    ui.SetCheck(bar && bar->GetSafeBar() && bar->GetSafeBar()->isVisible() ? 1 : 0);
}

void CFrameWnd::EnableDocking(unsigned sides)
{
    // Only stored here and read by DockControlBar, so it has to be called before the bar is
    // docked.
    m_dockSides = sides;
}

void CFrameWnd::DockControlBar(CToolBar* bar)
{
    if (!bar || !bar->GetSafeBar() || !m_frame) {
        return;
    }
    // The frame keeps a plain pointer to one toolbar; docking another replaces it as the bar that
    // is refreshed and toggled.
    m_toolBar = bar;
    Qt::ToolBarArea area = Qt::TopToolBarArea;
    const unsigned style = bar->GetBarStyle();
    // The first side found in the order left, right, bottom wins; a style with none of them docks
    // at the top.
    if (style & CBRS_ALIGN_LEFT) {
        area = Qt::LeftToolBarArea;
    } else if (style & CBRS_ALIGN_RIGHT) {
        area = Qt::RightToolBarArea;
    } else if (style & CBRS_ALIGN_BOTTOM) {
        area = Qt::BottomToolBarArea;
    }
    Qt::ToolBarAreas allowed;
    if (m_dockSides & CBRS_ALIGN_LEFT) {
        allowed |= Qt::LeftToolBarArea;
    }
    if (m_dockSides & CBRS_ALIGN_RIGHT) {
        allowed |= Qt::RightToolBarArea;
    }
    if (m_dockSides & CBRS_ALIGN_TOP) {
        allowed |= Qt::TopToolBarArea;
    }
    if (m_dockSides & CBRS_ALIGN_BOTTOM) {
        allowed |= Qt::BottomToolBarArea;
    }
    // The bar's starting side is allowed even when EnableDocking left it out: with no sides
    // enabled, a left-aligned bar can dock on the left only.
    bar->GetSafeBar()->setAllowedAreas(allowed | area);
    m_frame->addToolBar(area, bar->GetSafeBar());
}

void CFrameWnd::DragAcceptFiles(bool accept)
{
    if (m_frame) {
        m_frame->setAcceptDrops(accept);
    }
}

void CFrameWnd::OnDropFiles(const std::vector<std::string>& paths)
{
    if (m_frame) {
        m_frame->activateWindow();
        m_frame->raise();
    }
    // One document at a time: the first file dropped is the one opened.
    if (CWinApp* app = AfxGetApp(); app && !paths.empty()) {
        app->OpenDocumentFile(paths.front());
    }
}

void CFrameWnd::ShowWindow(int showCommand)
{
    if (!m_frame) {
        return;
    }
    switch (showCommand) {
    case SW_HIDE:
        m_frame->hide();
        break;
    case SW_SHOWMAXIMIZED:
        // Without a window manager nothing maximises a window; it is given
        // the screen's free area first so that it fills it either way.
        if (QScreen* screen = m_frame->screen()) {
            m_frame->setGeometry(screen->availableGeometry());
        }
        m_frame->showMaximized();
        break;
    default:
        m_frame->show();
        break;
    }
}

void CFrameWnd::ActivateFrame()
{
    // Later documents reuse the frame as it is, so one that was hidden or resized meanwhile is not
    // shown anew.
    if (m_shown) {
        return;
    }
    m_shown = true;
    CWinApp* app = AfxGetApp();
    // The show state given to the application applies to its main window only; any other frame is
    // shown normally.
    ShowWindow(app && app->m_pMainWnd == this ? app->m_nCmdShow : SW_SHOW);
}

void CFrameWnd::InitialUpdateFrame(CDocument* /*document*/, bool makeVisible)
{
    // The view is initialised before the frame is shown, so it does not appear with a view that is
    // not set up.
    if (m_view) {
        m_view->OnInitialUpdate();
    }
    if (makeVisible) {
        ActivateFrame();
    }
    OnUpdateFrameTitle();
}

void CFrameWnd::OnUpdateFrameTitle()
{
    if (!m_frame) {
        return;
    }
    const CDocument* doc = GetActiveDocument();
    QString title = QString::fromStdString(m_windowTitle);
    // A document titled "Flower" in a window titled "Paint" gives "Flower - Paint"; without a
    // document title only "Paint" remains.
    if (doc && !doc->GetTitle().empty()) {
        title = QString::fromStdString(doc->GetTitle()) + " - " + title;
    }
    // This runs at every idle tick, so the title is set only when it differs.
    if (m_frame->windowTitle() != title) {
        m_frame->setWindowTitle(title);
    }
}

void CFrameWnd::OnIdleUpdate()
{
    if (m_toolBar) {
        m_toolBar->UpdateButtons();
    }
    OnUpdateFrameTitle();
}

bool CFrameWnd::OnClose()
{
    // Without a document there is nothing to ask about. A false result makes closeEvent ignore the
    // close, and the frame stays.
    CDocument* doc = GetActiveDocument();
    return !doc || SaveModified(*doc);
}

void CFrameWnd::OnContextHelp()
{
    QWhatsThis::enterWhatsThisMode();
}

void CFrameWnd::OnHelp()
{
    if (CWinApp* app = AfxGetApp()) {
        // The context number is derived from the frame's resource: resource 128 gives 0x20080, for
        // which HelpPageFor would look for "20080.html".
        app->WinHelp(0x20000 + m_resourceId, HELP_CONTEXT);
    }
}

void CFrameWnd::OnHelpFinder()
{
    if (CWinApp* app = AfxGetApp()) {
        app->WinHelp(0, HELP_FINDER);
    }
}

}  // namespace tansy
