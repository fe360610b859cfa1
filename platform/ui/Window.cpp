/*
 * Keeps the list of live windows and implements the window services on top of Qt widgets.
 * CreateWindowEx fills a CWindow from its class, enters it in the list, builds a client widget,
 * frameless frame or push button, and then sends WM_CREATE. The services below look a handle up in
 * that list before they touch its widgets, so a stale handle gets a neutral answer. DestroyWindow
 * takes a window and its dependants out again, and Bury moves the object to a graveyard instead of
 * freeing it. Widgets of the framework join the same list through WindowFromWidget, but their
 * lifetime stays with the framework.
 */
#include "platform/ui/Window.h"

#include "platform/ui/MessageQueue.h"
#include "platform/ui/WindowObject.h"
#include "platform/ui/WindowWidget.h"
#include "platform/ui/WndClass.h"

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <memory>

namespace tansy {
namespace {

std::vector<HWND>& Live()
{
    // Plain pointers in creation order; ownership passes to the graveyard when Bury takes a window
    // out.
    static std::vector<HWND> windows;
    return windows;
}

// Windows that went: kept so that a stale handle never points at freed
// memory, and so that IsWindow can answer for it.
std::vector<std::unique_ptr<CWindow>>& Graveyard()
{
    // Since the storage is not released, a new window cannot receive the address of an old one,
    // and a stale handle cannot come to mean another window.
    static std::vector<std::unique_ptr<CWindow>> windows;
    return windows;
}

struct NonClient {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What the caption and frame of a top-level window take of its outer size.
// A captioned window gets the desktop's own decoration; the numbers keep its
// client area the size it has on the platform the programs were made for.
NonClient NonClientOf(std::uint32_t style)
{
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be compared, and before
    // the single-bit tests below. A test for non-zero would take a plain border for a caption.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        return {kBorderWidth, kBorderWidth + kCaptionHeight, kBorderWidth, kBorderWidth};
    }
    if ((style & WS_DLGFRAME) != 0) {
        return {kDialogFrameWidth, kDialogFrameWidth, kDialogFrameWidth, kDialogFrameWidth};
    }
    if ((style & WS_BORDER) != 0) {
        return {kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth};
    }
    return {};
}

bool IsTopLevel(std::uint32_t style)
{
    return (style & WS_CHILD) == 0;
}

bool HasDecoration(std::uint32_t style)
{
    return (style & WS_CAPTION) == WS_CAPTION;
}

Qt::CursorShape CursorShapeOf(int cursor)
{
    switch (cursor) {
    case IDC_WAIT:
        return Qt::WaitCursor;
    case IDC_IBEAM:
        return Qt::IBeamCursor;
    case IDC_CROSS:
        return Qt::CrossCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Children go into the client widget where there is one, so that their coordinates count from the
// client area and not from the frame. Wrapped framework windows have only the outer widget.
QWidget* ParentWidget(HWND parent)
{
    if (parent == nullptr || !IsLive(parent)) {
        return nullptr;
    }
    return parent->m_client ? static_cast<QWidget*>(parent->m_client) : parent->m_outer.data();
}

QPushButton* MakeButton(HWND hwnd, const std::string& title, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromLatin1(title.c_str()), parent);
    // A plain window's buttons show their mnemonic but do not act on it: the
    // window procedure decides what Alt and a letter do.
    button->setShortcut(QKeySequence());
    // Inside a QDialog an auto-default button would be pressed by Enter, which is a key the window
    // procedure should see.
    button->setAutoDefault(false);
    // The button is deleted later than its window is buried, so a click may still arrive in
    // between; IsLive stops it. The parent gets the control id in the low word, the notification
    // in the high word and the button's handle as the long parameter.
    QObject::connect(button, &QPushButton::clicked, button, [hwnd] {
        if (IsLive(hwnd) && hwnd->m_parent != nullptr) {
            SendMessage(hwnd->m_parent, WM_COMMAND, MAKEWPARAM(hwnd->m_id, BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
        }
    });
    return button;
}

// The top-level widget: decorated by the desktop when captioned; otherwise
// frameless, with the frame drawn in the button face around the client.
QWidget* MakeTopLevel(HWND hwnd, const std::string& title, int x, int y, int width, int height)
{
    const NonClient nc = NonClientOf(hwnd->m_style);
    // A captioned window of 200 by 100 leaves a client of 198 by 80: one pixel each side, 19 above
    // and 1 below. With only a dialog frame it is 194 by 94. Sizes smaller than the frame give an
    // empty client, not a negative one.
    const int clientWidth = std::max(0, width - nc.left - nc.right);
    const int clientHeight = std::max(0, height - nc.top - nc.bottom);
    QWidget* outer = nullptr;
    if (HasDecoration(hwnd->m_style)) {
        auto* client = new CClientWidget(hwnd, nullptr);
        // CustomizeWindowHint switches off the default title bar buttons, so the close button
        // appears just when WS_SYSMENU asks for it. Qt::Widget is zero here and adds no flag.
        client->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               ((hwnd->m_style & WS_SYSMENU) != 0 ? Qt::WindowCloseButtonHint : Qt::Widget));
        client->resize(clientWidth, clientHeight);
        hwnd->m_client = client;
        outer = client;
    } else {
        outer = new CFramelessWidget(hwnd);
        outer->setAutoFillBackground(true);
        QPalette palette = outer->palette();
        palette.setColor(QPalette::Window, (hwnd->m_style & WS_DLGFRAME) != 0 ? QColor(192, 192, 192) : Qt::black);
        outer->setPalette(palette);
        // The outer widget has the full size and the client is inset by the frame, so the palette
        // colour shows only in the strip around it.
        outer->resize(width, height);
        auto* client = new CClientWidget(hwnd, outer);
        client->setGeometry(nc.left, nc.top, clientWidth, clientHeight);
        hwnd->m_client = client;
    }
    outer->setWindowTitle(QString::fromLatin1(title.c_str()));
    // Closing must not delete the widget: its close event becomes WM_CLOSE, and Bury does the
    // deleting.
    outer->setAttribute(Qt::WA_DeleteOnClose, false);
    outer->move(x, y);
    if (hwnd->m_owner != nullptr && hwnd->m_owner->m_outer) {
        // Owned, not parented: a disabled owner must not disable this window.
        outer->winId();
        QWidget* ownerWindow = hwnd->m_owner->m_outer->window();
        // windowHandle() is null until a widget has a native window. The winId() call creates one
        // for this window; the owner is linked only if it already has its own.
        if (outer->windowHandle() != nullptr && ownerWindow->windowHandle() != nullptr) {
            outer->windowHandle()->setTransientParent(ownerWindow->windowHandle());
        }
    }
    return outer;
}

QWidget* MakeChild(HWND hwnd, const std::string& title, int x, int y, int width, int height)
{
    QWidget* parent = ParentWidget(hwnd->m_parent);
    QWidget* outer = nullptr;
    // A class without a window procedure cannot paint or handle input itself, so its child windows
    // become push buttons too.
    if (hwnd->m_className == "BUTTON" || FindWindowClass(hwnd->m_className)->lpfnWndProc == nullptr) {
        hwnd->m_button = MakeButton(hwnd, title, parent);
        outer = hwnd->m_button;
    } else {
        auto* client = new CClientWidget(hwnd, parent);
        hwnd->m_client = client;
        outer = client;
    }
    outer->setGeometry(x, y, std::max(0, width), std::max(0, height));
    return outer;
}

// Ends a window's life, for DestroyWindow and for the destroyed signal of a wrapped widget. A
// handle no longer in the list is left alone, so a second call does nothing.
void Bury(HWND hwnd)
{
    auto& live = Live();
    const auto it = std::find(live.begin(), live.end(), hwnd);
    if (it == live.end()) {
        return;
    }
    // This comes before hide(), which can cause focus events: the client widget's handlers ask
    // IsWindow first and so send nothing to a window that is going.
    live.erase(it);
    ForgetWindowMessages(hwnd);
    if (hwnd->m_outer && !hwnd->m_foreign) {
        hwnd->m_outer->hide();
        // Deletion waits for the event loop, because DestroyWindow may be running inside this
        // widget's own close event.
        hwnd->m_outer->deleteLater();
    }
    Graveyard().emplace_back(hwnd);
}

}  // namespace

// For a captioned window the client and outer widget are the same; for a frameless one the client
// sits inside the frame and takes the keys. Buttons and wrapped windows fall back to the outer
// widget.
QWidget* CWindow::InputWidget() const
{
    if (m_client) {
        return m_client;
    }
    return m_outer;
}

const std::vector<HWND>& LiveWindows()
{
    return Live();
}

bool IsLive(HWND hwnd)
{
    if (hwnd == nullptr || hwnd == HWND_BROADCAST) {
        return false;
    }
    const auto& live = Live();
    // Compares pointer values only and never follows the handle, so any value may be asked about.
    return std::find(live.begin(), live.end(), hwnd) != live.end();
}

// Matches the widget itself, not its ancestors; GetFocus does the climbing. The widget must not be
// null, since an unset client or button pointer would compare equal to it.
HWND FindWindowOfWidget(const QWidget* widget)
{
    for (HWND hwnd : Live()) {
        if (hwnd->m_outer == widget || hwnd->m_client == widget || hwnd->m_button == widget) {
            return hwnd;
        }
    }
    return nullptr;
}

HWND CreateWindowEx(std::uint32_t /*exStyle*/, const std::string& className, const std::string& title,
                    std::uint32_t style, int x, int y, int width, int height, HWND parentOrOwner, int id)
{
    const WNDCLASS* windowClass = FindWindowClass(className);
    if (windowClass == nullptr || QApplication::instance() == nullptr) {
        return nullptr;
    }
    if (!IsTopLevel(style) && !IsLive(parentOrOwner)) {
        return nullptr;
    }
    auto* hwnd = new CWindow;
    hwnd->m_className = windowClass->lpszClassName;
    hwnd->m_proc = windowClass->lpfnWndProc;
    hwnd->m_classStyle = windowClass->style;
    hwnd->m_background = windowClass->hbrBackground;
    hwnd->m_style = style;
    hwnd->m_id = id;
    if (IsTopLevel(style)) {
        // An owner that is gone is dropped and the window is still made, whereas a child without a
        // live parent was refused above.
        hwnd->m_owner = IsLive(parentOrOwner) ? parentOrOwner : nullptr;
    } else {
        hwnd->m_parent = parentOrOwner;
    }
    // The window must be in the list before its procedure runs, or the services it calls from
    // WM_CREATE would reject the handle.
    Live().push_back(hwnd);
    hwnd->m_outer = IsTopLevel(style) ? MakeTopLevel(hwnd, title, x, y, width, height)
                                      : MakeChild(hwnd, title, x, y, width, height);
    hwnd->m_outer->setCursor(CursorShapeOf(windowClass->hCursor));
    if ((style & WS_DISABLED) != 0) {
        hwnd->m_outer->setEnabled(false);
    }
    // Buttons get no WM_CREATE. A procedure that answers -1 refuses the window, which then goes
    // the normal way through DestroyWindow, WM_DESTROY included.
    if (hwnd->m_button == nullptr && SendMessage(hwnd, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // Shown only after WM_CREATE, so the procedure has set up its state before the first paint.
    if ((style & WS_VISIBLE) != 0) {
        hwnd->m_outer->show();
    }
    return hwnd;
}

bool DestroyWindow(HWND hwnd)
{
    if (!IsLive(hwnd) || hwnd->m_foreign) {
        return false;
    }
    // Sent while the children still exist, so the procedure can still reach them, for example
    // through GetDlgItem.
    if (hwnd->HasProcedure() && hwnd->m_button == nullptr) {
        SendMessage(hwnd, WM_DESTROY, 0, 0);
    }
    // Children and owned windows go with it; the list changes as they do.
    for (bool found = true; found;) {
        found = false;
        for (HWND other : Live()) {
            if (other->m_parent == hwnd || other->m_owner == hwnd) {
                DestroyWindow(other);
                found = true;
                // The nested call erased entries from the list and made this loop's iterators
                // invalid, so the search starts again from the front until a full pass finds no
                // dependant.
                break;
            }
        }
    }
    Bury(hwnd);
    return true;
}

bool IsWindow(HWND hwnd)
{
    return IsLive(hwnd);
}

LRESULT DefWindowProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_ERASEBKGND:
        // The client widget's erase handler passes its device context in wParam. The result 1
        // reports the background as filled; 0 reports that nothing was erased.
        if (hwnd->m_background && wParam != 0) {
            auto* dc = reinterpret_cast<CDC*>(wParam);
            dc->FillRect(GetClientRect(hwnd), *hwnd->m_background);
            return 1;
        }
        return 0;
    case WM_PAINT:
        ValidateRect(hwnd, nullptr);
        return 0;
    case WM_SYSKEYDOWN:
        // PostKey sends WM_SYSKEYDOWN only with Alt held, so F4 here is Alt+F4. It goes through
        // WM_CLOSE and not straight to DestroyWindow, so the window procedure can still decline.
        if (wParam == VK_F4) {
            SendMessage(hwnd, WM_CLOSE, 0, 0);
        }
        return 0;
    default:
        (void)lParam;
        return 0;
    }
}

bool ShowWindow(HWND hwnd, int command)
{
    if (!IsLive(hwnd) || !hwnd->m_outer) {
        return false;
    }
    QWidget* widget = hwnd->m_outer;
    const bool wasVisible = widget->isVisible();
    switch (command) {
    case SW_HIDE:
        widget->hide();
        break;
    case SW_SHOWMAXIMIZED:
        widget->showMaximized();
        break;
    case SW_RESTORE:
        widget->showNormal();
        break;
    default:
        widget->show();
        // A child is only shown; raising and activating are for top-level windows.
        if (widget->isWindow()) {
            // The offscreen platform (tests) has no stacking to change.
            if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
                widget->raise();
            }
            widget->activateWindow();
        }
        break;
    }
    return wasVisible;
}

bool IsWindowVisible(HWND hwnd)
{
    return IsLive(hwnd) && hwnd->m_outer && hwnd->m_outer->isVisible();
}

bool EnableWindow(HWND hwnd, bool enable)
{
    if (!IsLive(hwnd) || !hwnd->m_outer) {
        return false;
    }
    const bool wasDisabled = !hwnd->m_outer->isEnabled();
    hwnd->m_outer->setEnabled(enable);
    // Equal values mean the state changed: disabled before and enabling now, or enabled before and
    // disabling now. WM_ENABLE is not sent when nothing changes.
    if (wasDisabled == enable && hwnd->HasProcedure()) {
        SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    }
    return wasDisabled;
}

bool IsWindowEnabled(HWND hwnd)
{
    return IsLive(hwnd) && hwnd->m_outer && hwnd->m_outer->isEnabled();
}

HWND GetFocus()
{
    QWidget* focus = QApplication::focusWidget();
    // The focus may be on a widget deep inside a wrapped window, so the nearest ancestor with a
    // handle answers for it.
    while (focus != nullptr) {
        if (HWND hwnd = FindWindowOfWidget(focus)) {
            return hwnd;
        }
        focus = focus->parentWidget();
    }
    return nullptr;
}

HWND SetFocus(HWND hwnd)
{
    const HWND previous = GetFocus();
    if (!IsLive(hwnd)) {
        return previous;
    }
    QWidget* widget = hwnd->InputWidget();
    if (widget == nullptr) {
        return previous;
    }
    // The policy is only ever raised: NoFocus becomes ClickFocus, while the client widgets'
    // StrongFocus has a higher value and stays.
    widget->setFocusPolicy(std::max(widget->focusPolicy(), Qt::ClickFocus));
    // Qt gives a widget the keyboard only once its window is active, so the window is activated
    // first.
    if (widget->window() != QApplication::activeWindow()) {
        widget->window()->activateWindow();
    }
    widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

RECT GetClientRect(HWND hwnd)
{
    if (!IsLive(hwnd)) {
        return {};
    }
    if (hwnd->m_client) {
        return hwnd->m_client->Surface().GetClientRect();
    }
    QWidget* widget = hwnd->m_outer;
    if (widget == nullptr) {
        return {};
    }
    int top = 0;
    // A main window's client area starts below its visible menu bar. At 480 pixels high with a 20
    // pixel menu, 460 remain; ClientToScreen adds the same height, and the two must stay in step.
    if (auto* main = qobject_cast<QMainWindow*>(widget); main != nullptr && main->menuWidget() != nullptr) {
        top = main->menuWidget()->isVisible() ? main->menuWidget()->height() : 0;
    }
    return RECT{0, 0, widget->width(), std::max(0, widget->height() - top)};
}

POINT ClientToScreen(HWND hwnd, POINT point)
{
    if (!IsLive(hwnd) || !hwnd->m_outer) {
        return point;
    }
    QWidget* widget = hwnd->m_client ? static_cast<QWidget*>(hwnd->m_client) : hwnd->m_outer.data();
    QPoint local(point.x, point.y);
    if (auto* main = qobject_cast<QMainWindow*>(widget); main != nullptr && main->menuWidget() != nullptr) {
        local.ry() += main->menuWidget()->isVisible() ? main->menuWidget()->height() : 0;
    }
    const QPoint global = widget->mapToGlobal(local);
    return POINT{global.x(), global.y()};
}

POINT ScreenToClient(HWND hwnd, POINT point)
{
    // Maps the client origin to the screen and subtracts it: with the origin at (100, 50), the
    // point (130, 70) becomes (30, 20). For a dead handle the origin stays (0, 0) and the point
    // comes back unchanged.
    const POINT origin = ClientToScreen(hwnd, POINT{0, 0});
    return POINT{point.x - origin.x, point.y - origin.y};
}

RECT GetWindowRect(HWND hwnd)
{
    if (!IsLive(hwnd) || !hwnd->m_outer) {
        return {};
    }
    QWidget* widget = hwnd->m_outer;
    if (widget->isWindow() && hwnd->m_client == widget) {
        // A decorated window: the outer rectangle the style gives it.
        const NonClient nc = NonClientOf(hwnd->m_style);
        // Adds the style's frame back to the client size, whatever decoration the desktop draws. A
        // 198 by 80 client at (10, 20) gives (10, 20, 210, 120), the 200 by 100 it was created
        // with.
        const QPoint origin = widget->pos();
        return RECT{origin.x(), origin.y(), origin.x() + nc.left + widget->width() + nc.right,
                    origin.y() + nc.top + widget->height() + nc.bottom};
    }
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    return RECT{origin.x(), origin.y(), origin.x() + widget->width(), origin.y() + widget->height()};
}

bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint)
{
    if (!IsLive(hwnd) || !hwnd->m_outer || hwnd->m_foreign) {
        return false;
    }
    QWidget* widget = hwnd->m_outer;
    if (!widget->isWindow()) {
        // A child has no frame of its own, so the numbers are its place in the parent's client
        // widget.
        widget->setGeometry(x, y, width, height);
    } else {
        const NonClient nc = NonClientOf(hwnd->m_style);
        widget->move(x, y);
        // When the client is the window itself, only the client size is set and the desktop adds
        // its decoration. Otherwise the outer widget takes the full size and the client is fitted
        // inside the frame again.
        if (hwnd->m_client == widget) {
            widget->resize(std::max(0, width - nc.left - nc.right), std::max(0, height - nc.top - nc.bottom));
        } else {
            widget->resize(width, height);
            hwnd->m_client->setGeometry(nc.left, nc.top, std::max(0, width - nc.left - nc.right),
                                        std::max(0, height - nc.top - nc.bottom));
        }
    }
    if (repaint) {
        InvalidateRect(hwnd, nullptr, true);
    }
    return true;
}

bool SetWindowText(HWND hwnd, const std::string& text)
{
    if (!IsLive(hwnd) || !hwnd->m_outer) {
        return false;
    }
    const QString qtext = QString::fromLatin1(text.c_str());
    if (hwnd->m_button) {
        hwnd->m_button->setText(qtext);
        // Setting a text with an ampersand makes Qt create a shortcut from it, so it must be
        // cleared after each change, as in MakeButton.
        hwnd->m_button->setShortcut(QKeySequence());
    } else {
        hwnd->m_outer->setWindowTitle(qtext);
    }
    return true;
}

std::string GetWindowText(HWND hwnd)
{
    if (!IsLive(hwnd) || !hwnd->m_outer) {
        return {};
    }
    const QString text = hwnd->m_button ? hwnd->m_button->text() : hwnd->m_outer->windowTitle();
    return text.toLatin1().toStdString();
}

HWND GetParent(HWND hwnd)
{
    if (!IsLive(hwnd)) {
        return nullptr;
    }
    // A child answers with its parent, a top-level window with its owner, and a wrapped window
    // with null because neither is set.
    return hwnd->m_parent != nullptr ? hwnd->m_parent : hwnd->m_owner;
}

int GetDlgCtrlID(HWND hwnd)
{
    return IsLive(hwnd) ? hwnd->m_id : 0;
}

HWND GetDlgItem(HWND parent, int id)
{
    // Looks at direct children only; with duplicate ids the one created first is found.
    for (HWND hwnd : Live()) {
        if (hwnd->m_parent == parent && hwnd->m_id == id) {
            return hwnd;
        }
    }
    return nullptr;
}

bool InvalidateRect(HWND hwnd, const RECT* rect, bool erase)
{
    if (!IsLive(hwnd)) {
        return false;
    }
    if (hwnd->m_client) {
        hwnd->m_client->Surface().InvalidateRect(rect, erase);
    } else if (hwnd->m_outer) {
        // Without a surface there is no update region to add to, so Qt repaints the whole widget
        // and both the rectangle and the erase flag are ignored.
        hwnd->m_outer->update();
    }
    return true;
}

bool ValidateRect(HWND hwnd, const RECT* rect)
{
    if (!IsLive(hwnd) || !hwnd->m_client) {
        return false;
    }
    hwnd->m_client->Surface().ValidateRect(rect);
    return true;
}

bool GetUpdateRect(HWND hwnd, RECT& rect)
{
    // Cleared first, so the caller holds an empty rectangle when there is no surface to ask.
    rect = RECT{};
    return IsLive(hwnd) && hwnd->m_client && hwnd->m_client->Surface().GetUpdateRect(rect);
}

bool UpdateWindow(HWND hwnd)
{
    if (!IsLive(hwnd)) {
        return false;
    }
    if (hwnd->m_client) {
        hwnd->m_client->Surface().UpdateWindow();
    }
    return true;
}

SIZE GetScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return SIZE{640, 480};
    }
    const QSize size = screen->geometry().size();
    return SIZE{size.width(), size.height()};
}

HWND WindowFromWidget(QWidget* widget)
{
    if (widget == nullptr) {
        return nullptr;
    }
    // One widget keeps one handle, however often it is asked for, and our own widgets return the
    // handle they were made with.
    if (HWND known = FindWindowOfWidget(widget)) {
        return known;
    }
    auto* hwnd = new CWindow;
    hwnd->m_foreign = true;
    hwnd->m_outer = widget;
    Live().push_back(hwnd);
    // The framework decides when the widget goes; this takes the handle out of the list at that
    // moment. Bury leaves the widget itself alone because m_foreign is set.
    QObject::connect(widget, &QObject::destroyed, [hwnd] { Bury(hwnd); });
    return hwnd;
}

QWidget* WidgetOfWindow(HWND hwnd)
{
    return IsLive(hwnd) ? hwnd->m_outer.data() : nullptr;
}

QWidget* ClientWidgetOfWindow(HWND hwnd)
{
    return IsLive(hwnd) ? hwnd->InputWidget() : nullptr;
}

const QImage* WindowSurfaceImage(HWND hwnd)
{
    if (!IsLive(hwnd) || !hwnd->m_client) {
        return nullptr;
    }
    // Points into the window's own surface, so it must not be kept beyond the life of the window.
    return &hwnd->m_client->Surface().Image();
}

}  // namespace tansy
