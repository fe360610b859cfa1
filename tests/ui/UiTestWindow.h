#pragma once
// A window class for tests of the window layer: its procedure records every
// message it is given, paints a black square at (10, 10)-(20, 20) and leaves
// the rest to the default procedure.

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Paint.h"
#include "platform/ui/Window.h"
#include "platform/ui/WndClass.h"

#include <QCoreApplication>

#include <string>
#include <vector>

namespace uitest {

using namespace tansy;

inline std::vector<MSG>& Received()
{
    static std::vector<MSG> messages;
    return messages;
}

inline int& PaintCount()
{
    static int count = 0;
    return count;
}

inline LRESULT RecordingProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam)
{
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    Received().push_back(msg);
    if (message == WM_PAINT) {
        ++PaintCount();
        PAINTSTRUCT ps;
        if (CDC* dc = BeginPaint(hwnd, ps)) {
            dc->FillRect(RECT{10, 10, 20, 20}, CBrush::Solid(RGB(0, 0, 0)));
        }
        EndPaint(hwnd, ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Registers the classes "uitest" (double clicks) and "uitest-single" once.
inline void RegisterTestClasses()
{
    static const bool done = [] {
        WNDCLASS wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &RecordingProc;
        wc.hCursor = IDC_ARROW;
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = "uitest";
        RegisterClass(wc);
        wc.style = 0;
        wc.lpszClassName = "uitest-single";
        RegisterClass(wc);
        return true;
    }();
    (void)done;
}

// The messages of one kind the window received, in order.
inline std::vector<MSG> ReceivedOf(unsigned message)
{
    std::vector<MSG> found;
    for (const MSG& m : Received()) {
        if (m.message == message) {
            found.push_back(m);
        }
    }
    return found;
}

// Lets Qt deliver what is pending, which dispatches what waits in our queue.
inline void Settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

}  // namespace uitest
