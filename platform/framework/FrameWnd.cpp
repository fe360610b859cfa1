#include "platform/framework/FrameWnd.h"

#include "platform/framework/CommandIds.h"
#include "platform/framework/ControlBars.h"
#include "platform/framework/Resources.h"
#include "platform/framework/View.h"
#include "platform/framework/WinApp.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWhatsThis>

namespace tansy {

// The Qt window of a frame: hands closing, dropping, activation and status
// prompts to the frame.
class CFrameWidget final : public QMainWindow {
public:
    explicit CFrameWidget(CFrameWnd* frame) : m_frame(frame)
    {
        m_idle.setInterval(200);
        QObject::connect(&m_idle, &QTimer::timeout, this, [this] { m_frame->OnIdleUpdate(); });
        m_idle.start();
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::StatusTip) {
            if (CStatusBar* bar = m_frame->GetMessageBar()) {
                bar->SetMessage(static_cast<QStatusTipEvent*>(event)->tip().toStdString());
            }
            return true;
        }
        if (event->type() == QEvent::WindowActivate) {
            m_frame->OnQueryNewPalette();
        }
        return QMainWindow::event(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        if (m_closing) {
            event->accept();
            return;
        }
        if (!m_frame->OnClose()) {
            event->ignore();
            return;
        }
        m_closing = true;
        event->accept();
        m_idle.stop();
        // The frame is taken down after this event has been handled.
        QTimer::singleShot(0, qApp, [] {
            if (CWinApp* app = AfxGetApp()) {
                app->OnMainFrameClosed();
            }
        });
    }

    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (acceptDrops() && !LocalFiles(event->mimeData()).empty()) {
            event->acceptProposedAction();
        }
    }

    void dropEvent(QDropEvent* event) override
    {
        const auto files = LocalFiles(event->mimeData());
        if (files.empty()) {
            return;
        }
        event->acceptProposedAction();
        m_frame->OnDropFiles(files);
    }

private:
    static std::vector<std::string> LocalFiles(const QMimeData* data)
    {
        std::vector<std::string> files;
        if (!data || !data->hasUrls()) {
            return files;
        }
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile()) {
                files.push_back(url.toLocalFile().toStdString());
            }
        }
        return files;
    }

    CFrameWnd* m_frame;
    QTimer m_idle;
    bool m_closing = false;
};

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
    m_windowTitle = docString.substr(0, docString.find('\n'));
    m_frame->setWindowTitle(QString::fromStdString(m_windowTitle));
    QIcon icon;
    for (ImageKind kind : {ImageKind::icon, ImageKind::smallIcon}) {
        const QImage image = LoadImage(kind, resourceId);
        if (!image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    if (!icon.isNull()) {
        m_frame->setWindowIcon(icon);
    }
    if (const auto* menu = LoadMenu(resourceId)) {
        for (const MenuItem& popup : *menu) {
            QMenu* qmenu = m_frame->menuBar()->addMenu(QString::fromStdString(popup.text));
            BuildMenu(qmenu, popup.popup);
            if (!m_fileMenu) {
                m_fileMenu = qmenu;
            }
        }
    }
    BuildAccelerators(resourceId);
    return OnCreate() == 0;
}

void CFrameWnd::BuildMenu(QMenu* menu, const std::vector<MenuItem>& items)
{
    QObject::connect(menu, &QMenu::aboutToShow, m_frame, [this, menu] { UpdateMenu(menu); });
    for (const MenuItem& item : items) {
        if (item.IsSeparator()) {
            menu->addSeparator();
            continue;
        }
        if (!item.popup.empty()) {
            BuildMenu(menu->addMenu(QString::fromStdString(item.text)), item.popup);
            continue;
        }
        QAction* action = menu->addAction(QString::fromStdString(item.text));
        const unsigned id = item.id;
        action->setData(id);
        action->setStatusTip(QString::fromStdString(PromptStatusText(id)));
        action->setWhatsThis(action->statusTip());
        if (id == ID_FILE_MRU_FILE1) {
            m_recentPlaceholder = action;
            continue;
        }
        QObject::connect(action, &QAction::triggered, m_frame, [this, id] { RouteCommand(id); });
    }
}

void CFrameWnd::BuildAccelerators(unsigned resourceId)
{
    const auto* table = LoadAccelerators(resourceId);
    if (!table) {
        return;
    }
    for (const Accelerator& accel : *table) {
        int key = accel.key;
        if (accel.flags & FCONTROL) {
            key |= Qt::ControlModifier;
        }
        if (accel.flags & FSHIFT) {
            key |= Qt::ShiftModifier;
        }
        if (accel.flags & FALT) {
            key |= Qt::AltModifier;
        }
        // Key actions are never disabled themselves: the command's update
        // handler is asked when the key is pressed.
        auto* action = new QAction(m_frame);
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WindowShortcut);
        const unsigned id = accel.id;
        QObject::connect(action, &QAction::triggered, m_frame, [this, id] { RouteCommand(id); });
        m_frame->addAction(action);
    }
}

void CFrameWnd::UpdateMenu(QMenu* menu)
{
    if (menu == m_fileMenu) {
        UpdateRecentFileMenu();
    }
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->menu() || !action->data().isValid()) {
            continue;
        }
        const unsigned id = action->data().toUInt();
        if (action == m_recentPlaceholder) {
            action->setEnabled(false);
            continue;
        }
        const CCmdUI state = GetCommandState(id);
        action->setEnabled(state.m_enabled);
        if (state.m_checked != 0) {
            action->setCheckable(true);
        }
        if (action->isCheckable()) {
            action->setChecked(state.m_checked != 0);
        }
    }
}

void CFrameWnd::UpdateRecentFileMenu()
{
    CWinApp* app = AfxGetApp();
    if (!m_recentPlaceholder || !m_fileMenu || !app || !app->GetRecentFileList()) {
        return;
    }
    for (QAction* action : m_recentActions) {
        m_fileMenu->removeAction(action);
        delete action;
    }
    m_recentActions.clear();
    const CRecentFileList& list = *app->GetRecentFileList();
    const std::string cwd = QDir::currentPath().toStdString();
    for (unsigned i = 0; i < list.Entries().size(); ++i) {
        auto* action = new QAction(QString::fromStdString(list.GetDisplayName(i, cwd)), m_fileMenu);
        const unsigned id = ID_FILE_MRU_FILE1 + i;
        action->setData(id);
        action->setStatusTip(QString::fromStdString(PromptStatusText(id)));
        QObject::connect(action, &QAction::triggered, m_frame, [this, id] { RouteCommand(id); });
        m_fileMenu->insertAction(m_recentPlaceholder, action);
        m_recentActions.push_back(action);
    }
    // The greyed "Recent File" stands in for an empty list only.
    m_recentPlaceholder->setVisible(m_recentActions.empty());
}

void CFrameWnd::SetView(std::unique_ptr<CView> view)
{
    DestroyView();
    m_view = std::move(view);
    if (m_view && m_frame) {
        m_frame->setCentralWidget(m_view->GetOuterWidget());
    }
}

void CFrameWnd::DestroyView()
{
    if (m_frame && m_view) {
        m_frame->takeCentralWidget();
    }
    m_view.reset();
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_view ? m_view->GetDocument() : nullptr;
}

std::vector<CCmdTarget*> CFrameWnd::RouteTargets()
{
    std::vector<CCmdTarget*> targets;
    if (CWinApp* app = AfxGetApp()) {
        targets.push_back(app);
    }
    if (CDocument* doc = GetActiveDocument()) {
        targets.push_back(doc);
    }
    if (m_view) {
        targets.push_back(m_view.get());
    }
    targets.push_back(this);
    return targets;
}

CCmdUI CFrameWnd::GetCommandState(unsigned id)
{
    CCmdUI state(id);
    for (CCmdTarget* target : RouteTargets()) {
        if (target->OnUpdateCommand(state)) {
            break;
        }
    }
    return state;
}

bool CFrameWnd::RouteCommand(unsigned id)
{
    if (!GetCommandState(id).m_enabled) {
        return false;
    }
    bool handled = false;
    for (CCmdTarget* target : RouteTargets()) {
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

bool CFrameWnd::OnCommand(unsigned id)
{
    switch (id) {
    case ID_VIEW_TOOLBAR:
        if (m_toolBar && m_toolBar->GetSafeBar()) {
            m_toolBar->GetSafeBar()->setVisible(!m_toolBar->GetSafeBar()->isVisible());
        }
        return true;
    case ID_VIEW_STATUS_BAR:
        if (CStatusBar* bar = GetMessageBar(); bar && bar->GetSafeBar()) {
            bar->GetSafeBar()->setVisible(!bar->GetSafeBar()->isVisible());
        }
        return true;
    case ID_HELP_FINDER:
    case ID_DEFAULT_HELP:
        OnHelpFinder();
        return true;
    case ID_HELP:
        OnHelp();
        return true;
    case ID_CONTEXT_HELP:
        OnContextHelp();
        return true;
    default:
        return false;
    }
}

bool CFrameWnd::OnUpdateCommand(CCmdUI& ui)
{
    switch (ui.m_nID) {
    case ID_VIEW_TOOLBAR:
        ui.SetCheck(m_toolBar && m_toolBar->GetSafeBar() && m_toolBar->GetSafeBar()->isVisible() ? 1 : 0);
        return true;
    case ID_VIEW_STATUS_BAR: {
        CStatusBar* bar = GetMessageBar();
        ui.SetCheck(bar && bar->GetSafeBar() && bar->GetSafeBar()->isVisible() ? 1 : 0);
        return true;
    }
    default:
        return false;
    }
}

void CFrameWnd::EnableDocking(unsigned sides)
{
    m_dockSides = sides;
}

void CFrameWnd::DockControlBar(CToolBar* bar)
{
    if (!bar || !bar->GetSafeBar() || !m_frame) {
        return;
    }
    m_toolBar = bar;
    Qt::ToolBarArea area = Qt::TopToolBarArea;
    const unsigned style = bar->GetBarStyle();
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

void CFrameWnd::InitialUpdateFrame(CDocument* /*document*/, bool makeVisible)
{
    if (m_view) {
        m_view->OnInitialUpdate();
    }
    if (makeVisible && !m_shown) {
        m_shown = true;
        CWinApp* app = AfxGetApp();
        ShowWindow(app && app->m_pMainWnd == this ? app->m_nCmdShow : SW_SHOW);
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
    if (doc && !doc->GetTitle().empty()) {
        title = QString::fromStdString(doc->GetTitle()) + " - " + title;
    }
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
