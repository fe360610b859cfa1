#pragma once
// A window of the framework: a thin handle around the Qt widget that stands
// for the platform's window. It offers the window services that the game's
// classes call by their platform names (client rectangle, invalidation,
// timers, message boxes) so that the game's own code never reaches for Qt itself.

#include "platform/core/WinTypes.h"
#include "platform/ui/MessageBox.h"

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

protected:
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
