#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowObject.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tansy {
namespace {

unsigned MouseKeysOf(const QMouseEvent* event)
{
    unsigned keys = 0;
    if ((event->buttons() & Qt::LeftButton) != 0) {
        keys |= 0x01;
    }
    if ((event->buttons() & Qt::RightButton) != 0) {
        keys |= 0x02;
    }
    if ((event->modifiers() & Qt::ShiftModifier) != 0) {
        keys |= 0x04;
    }
    if ((event->modifiers() & Qt::ControlModifier) != 0) {
        keys |= 0x08;
    }
    return keys;
}

}  // namespace

unsigned VirtualKeyOf(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return static_cast<unsigned>('A' + (qtKey - Qt::Key_A));
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return static_cast<unsigned>('0' + (qtKey - Qt::Key_0));
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        return VK_F1 + static_cast<unsigned>(qtKey - Qt::Key_F1);
    }
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
        return VK_TAB;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    default:
        return 0;
    }
}

CClientWidget::CClientWidget(HWND hwnd, QWidget* parent) : CSurfaceWidget(parent), m_hwnd(hwnd)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Erasing and painting are the window procedure's WM_ERASEBKGND and WM_PAINT.
    Surface().SetEraseHandler([hwnd](CDC& dc) {
        return IsWindow(hwnd) && SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc), 0) != 0;
    });
    Surface().SetPaintHandler([hwnd](CDC& dc) {
        if (!IsWindow(hwnd)) {
            return;
        }
        CDC* outer = std::exchange(hwnd->m_paintDC, &dc);
        SendMessage(hwnd, WM_PAINT, 0, 0);
        if (IsWindow(hwnd)) {
            hwnd->m_paintDC = outer;
        }
    });
}

// Keys with Alt held are system keys, as the platform sends them; the
// context bit (29) and the repeat bit (30) are set as it sets them.
void CClientWidget::PostKey(QKeyEvent* event, bool down)
{
    const unsigned key = VirtualKeyOf(event->key());
    if (key == 0) {
        event->ignore();
        return;
    }
    const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
    unsigned flags = alt ? KF_ALTDOWN : 0;
    if (event->isAutoRepeat() || !down) {
        flags |= KF_REPEAT;
    }
    if (!down) {
        flags |= KF_UP;
    }
    const unsigned message = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    PostMessage(m_hwnd, message, key, MAKELPARAM(1, static_cast<int>(flags)));
    event->accept();
}

void CClientWidget::PostMouse(QMouseEvent* event, unsigned leftMessage, unsigned rightMessage)
{
    const QPoint p = event->position().toPoint();
    const LPARAM where = MAKELPARAM(p.x(), p.y());
    if (event->button() == Qt::LeftButton) {
        PostMessage(m_hwnd, leftMessage, MouseKeysOf(event), where);
    } else if (event->button() == Qt::RightButton) {
        PostMessage(m_hwnd, rightMessage, MouseKeysOf(event), where);
    }
    event->accept();
}

void CClientWidget::keyPressEvent(QKeyEvent* event)
{
    PostKey(event, true);
}

void CClientWidget::keyReleaseEvent(QKeyEvent* event)
{
    PostKey(event, false);
}

// A double click is a second press of the same button soon after the
// first and close to it, by the wall clock: Qt's own double-click events
// differ between versions in which presses come with them.
bool CClientWidget::IsSecondClick(const QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const bool second = m_lastButton == event->button() && m_lastPress.isValid() &&
                        m_lastPress.elapsed() <= QApplication::doubleClickInterval() &&
                        (at - m_lastPressAt).manhattanLength() <= 4;
    if (second) {
        m_lastButton = Qt::NoButton;
    } else {
        m_lastButton = event->button();
        m_lastPressAt = at;
        m_lastPress.start();
    }
    return second;
}

// Without CS_DBLCLKS in its class a window hears a second press instead.
void CClientWidget::mousePressEvent(QMouseEvent* event)
{
    const bool doubleClick = IsSecondClick(event) && (m_hwnd->m_classStyle & CS_DBLCLKS) != 0;
    m_doubleSent = doubleClick;
    if (doubleClick) {
        PostMouse(event, WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK);
    } else {
        PostMouse(event, WM_LBUTTONDOWN, WM_RBUTTONDOWN);
    }
}

void CClientWidget::mouseReleaseEvent(QMouseEvent* event)
{
    PostMouse(event, WM_LBUTTONUP, WM_RBUTTONUP);
}

// Qt's double-click event stands for the second press when no press came
// with it; otherwise that press already said what it was.
void CClientWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_doubleSent || m_lastButton == Qt::NoButton) {
        m_doubleSent = false;
        event->accept();
        return;
    }
    m_lastButton = Qt::NoButton;
    m_doubleSent = (m_hwnd->m_classStyle & CS_DBLCLKS) != 0;
    if (m_doubleSent) {
        PostMouse(event, WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK);
    } else {
        PostMouse(event, WM_LBUTTONDOWN, WM_RBUTTONDOWN);
    }
}

void CClientWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    PostMessage(m_hwnd, WM_MOUSEMOVE, MouseKeysOf(event), MAKELPARAM(p.x(), p.y()));
    event->accept();
}

void CClientWidget::focusInEvent(QFocusEvent* event)
{
    CSurfaceWidget::focusInEvent(event);
    if (IsWindow(m_hwnd)) {
        SendMessage(m_hwnd, WM_SETFOCUS, 0, 0);
    }
}

void CClientWidget::focusOutEvent(QFocusEvent* event)
{
    CSurfaceWidget::focusOutEvent(event);
    if (IsWindow(m_hwnd)) {
        SendMessage(m_hwnd, WM_KILLFOCUS, 0, 0);
    }
}

// The desktop's close button asks the window procedure, which decides
// whether the window goes (DefWindowProc destroys it).
void CClientWidget::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (IsWindow(m_hwnd)) {
        SendMessage(m_hwnd, WM_CLOSE, 0, 0);
    }
}

void CFramelessWidget::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (IsWindow(m_hwnd)) {
        SendMessage(m_hwnd, WM_CLOSE, 0, 0);
    }
}

bool CClientWidget::event(QEvent* event)
{
    // Tab belongs to the window procedure, not to Qt's focus chain.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return CSurfaceWidget::event(event);
}

}  // namespace tansy
