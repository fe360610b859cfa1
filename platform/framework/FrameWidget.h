#pragma once
// The Qt window of a frame: hands closing, dropping, activation and status
// prompts to the frame, and refreshes the bars while the program is idle.

#include <QMainWindow>
#include <QTimer>

#include <string>
#include <vector>

class QMimeData;

namespace tansy {

class CFrameWnd;

class CFrameWidget final : public QMainWindow {
public:
    explicit CFrameWidget(CFrameWnd* frame);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static std::vector<std::string> LocalFiles(const QMimeData* data);

    CFrameWnd* m_frame;
    QTimer m_idle;
    bool m_closing = false;
    // A close asked for while a waiting sound plays, not yet asked again.
    bool m_closeHeld = false;
};

}  // namespace tansy
