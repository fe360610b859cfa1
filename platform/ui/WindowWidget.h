#pragma once
// Where window handles meet Qt: the framework's widgets take part as
// windows (to be disabled, to own a window, to be a point of reference),
// and tests reach a window's widget to send it input and read its surface.

#include "platform/ui/WinUser.h"

class QImage;
class QWidget;

namespace tansy {

// The handle of a framework widget's window (made on first use, and
// forgotten when the widget goes). Its client area is the part below a
// main window's menu bar.
HWND WindowFromWidget(QWidget* widget);
// The widget that stands for the window (the outer one of a top-level window).
QWidget* WidgetOfWindow(HWND hwnd);
// The widget that takes a window's keys and clicks.
QWidget* ClientWidgetOfWindow(HWND hwnd);
// The pixels of one of our windows' client area, or none.
const QImage* WindowSurfaceImage(HWND hwnd);

}  // namespace tansy
