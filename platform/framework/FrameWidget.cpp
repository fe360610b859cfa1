#include "platform/framework/FrameWidget.h"

#include "platform/framework/ControlBars.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/WinApp.h"
#include "platform/sound/WaitWithoutInput.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QStatusTipEvent>
#include <QUrl>

#include <utility>

namespace tansy {

CFrameWidget::CFrameWidget(CFrameWnd* frame) : m_frame(frame)
{
    m_idle.setInterval(200);
    QObject::connect(&m_idle, &QTimer::timeout, this, [this] { m_frame->OnIdleUpdate(); });
    m_idle.start();
}

bool CFrameWidget::event(QEvent* event)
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

void CFrameWidget::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    if (IsWaitingWithoutInput()) {
        // A click is half-way through a spoken label: the frame is asked
        // again once it has finished, rather than taken from under it, and
        // once however often the close button was pressed meanwhile.
        event->ignore();
        if (!std::exchange(m_closeHeld, true)) {
            RunOutsideWaits(this, [this] {
                m_closeHeld = false;
                close();
            });
        }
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

void CFrameWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptDrops() && !LocalFiles(event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void CFrameWidget::dropEvent(QDropEvent* event)
{
    const auto files = LocalFiles(event->mimeData());
    if (files.empty()) {
        return;
    }
    event->acceptProposedAction();
    RunOutsideWaits(this, [this, files] { m_frame->OnDropFiles(files); });
}

std::vector<std::string> CFrameWidget::LocalFiles(const QMimeData* data)
{
    std::vector<std::string> files;
    if (!data || !data->hasUrls()) {
        return files;
    }
    // Only files can be opened; folders and remote places are not taken.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) {
            files.push_back(url.toLocalFile().toStdString());
        }
    }
    return files;
}

}  // namespace tansy
