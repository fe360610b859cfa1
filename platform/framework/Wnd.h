#pragma once
// A window of the framework: a thin handle around the Qt widget that stands
// for the platform's window. It offers the window services that the game's
// classes call by their platform names (client rectangle, invalidation,
// timers, message boxes) so that the game's own code never reaches for Qt itself.

#include "platform/core/WinTypes.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/VirtualKeys.h"

#include <map>
#include <memory>
#include <string>

class QWidget;

namespace tansy {

// Mouse message flags.
enum MouseKeys : unsigned { MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08 };

class CTimerRelay;

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The widget that stands for this window (null before it is created).
    QWidget* GetSafeHwnd() const { return m_widget; }

    // The client area in client coordinates: (0, 0) to its size.
    RECT GetClientRect() const;

    // Adds the rectangle (client coordinates; null for the whole client
    // area) to the update region; the next paint erases it first when erase
    // is set. Windows that keep their own surface override this.
    virtual void InvalidateRect(const RECT* rect, bool erase = true);
    void Invalidate(bool erase = true) { InvalidateRect(nullptr, erase); }
    // Paints the pending update region now.
    virtual void UpdateWindow();

    // Timer id fires OnTimer every elapse milliseconds until KillTimer;
    // setting an existing id restarts it.
    unsigned SetTimer(unsigned id, unsigned elapseMs);
    bool KillTimer(unsigned id);
    // The period of timer id in milliseconds, or 0 when it is not running.
    unsigned GetTimerElapse(unsigned id) const;
    virtual void OnTimer(unsigned /*id*/) {}

    // Sends a message to this window and returns its answer once it has
    // been handled (the programs' private messages, WM_USER and above).
    LRESULT SendMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return WindowProc(message, wParam, lParam);
    }
    // A message sent to the window; the default answers 0.
    virtual LRESULT WindowProc(unsigned /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return 0; }

    // A modal message box owned by this window; returns IDOK, IDYES, ...
    int MessageBox(const std::string& text, const std::string& caption = {}, unsigned style = MB_OK);

    // A key was pressed while this window has the focus: its virtual key
    // code (0 for keys without one here), the repeat count and flags.
    virtual void OnKeyDown(unsigned /*key*/, unsigned /*repeat*/, unsigned /*flags*/) {}
    // The pointer came over the window: the window sets its cursor. The
    // default shows the window class's arrow; returns true when it did.
    virtual bool OnSetCursor();
    // The cursor shown over the whole window (null: the class's arrow).
    void SetCursor(const HCURSOR& cursor);
    // Whether the keyboard focus is in this window.
    bool HasFocus() const;

    // Between screen and client coordinates.
    void ScreenToClient(POINT* point) const;
    void ClientToScreen(POINT* point) const;

protected:
    // The widget that the window covers on the screen, which cursor and
    // focus refer to: the client widget, or more where the window has
    // parts outside its client area (a view's scroll bars).
    virtual QWidget* GetWindowArea() const { return m_widget; }

    // Makes widget this window's widget (the widget is owned by its Qt parent,
    // or by this window when it has none).
    void AttachWidget(QWidget* widget);

private:
    friend class CTimerRelay;
    QWidget* m_widget = nullptr;
    std::unique_ptr<CTimerRelay> m_timers;
};

// The framework's message box with the application's name as default caption.
int AfxMessageBox(const std::string& text, unsigned style = MB_OK | MB_ICONEXCLAMATION);

}  // namespace tansy
