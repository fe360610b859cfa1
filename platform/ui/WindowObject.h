#pragma once
// Inside the window layer: what a window handle points to.

#include "platform/gdi/SurfaceWidget.h"
#include "platform/ui/WinUser.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

namespace tansy {

class CClientWidget;

class CWindow {
public:
    std::string m_className;
    WNDPROC m_proc = nullptr;
    unsigned m_classStyle = 0;
    std::optional<CBrush> m_background;
    std::uint32_t m_style = 0;
    HWND m_parent = nullptr;
    HWND m_owner = nullptr;
    int m_id = 0;
    // The outer widget: the top-level window, the child window or the button.
    QPointer<QWidget> m_outer;
    // Our windows' client area with its surface; none for buttons and the
    // framework's windows.
    QPointer<CClientWidget> m_client;
    QPointer<QPushButton> m_button;
    bool m_foreign = false;
    // The device context of the paint in progress, which BeginPaint hands out.
    CDC* m_paintDC = nullptr;

    bool HasProcedure() const { return m_proc != nullptr && !m_foreign; }
    QWidget* InputWidget() const;
};

// The client area of our windows: a window surface that turns Qt's input
// and paint events into messages.
class CClientWidget final : public CSurfaceWidget {
public:
    CClientWidget(HWND hwnd, QWidget* parent);
    HWND Window() const { return m_hwnd; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void PostKey(QKeyEvent* event, bool down);
    void PostMouse(QMouseEvent* event, unsigned leftMessage, unsigned rightMessage);
    bool IsSecondClick(const QMouseEvent* event);
    HWND m_hwnd;
    // The last press, by the wall clock, to tell a double click.
    QElapsedTimer m_lastPress;
    QPoint m_lastPressAt;
    Qt::MouseButton m_lastButton = Qt::NoButton;
    bool m_doubleSent = false;
};

// The outer widget of a top-level window without a caption, which draws
// its frame. A close asked by the desktop (a key of the window manager)
// goes to the window procedure as WM_CLOSE, as the captioned window's does.
class CFramelessWidget final : public QWidget {
public:
    explicit CFramelessWidget(HWND hwnd) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_hwnd(hwnd) {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    HWND m_hwnd;
};

// The live windows, in creation order.
const std::vector<HWND>& LiveWindows();
bool IsLive(HWND hwnd);
// The window of a widget (its outer widget, client or button), or none.
HWND FindWindowOfWidget(const QWidget* widget);

// The virtual key of a Qt key, 0 for keys without one.
unsigned VirtualKeyOf(int qtKey);

}  // namespace tansy
