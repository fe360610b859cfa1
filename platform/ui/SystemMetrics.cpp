#include "platform/ui/SystemMetrics.h"

#include <QGuiApplication>
#include <QStyleHints>

#ifdef PW_HAVE_X11
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>
#endif

namespace tansy {
namespace {

// On X11 the buttons are swapped when the pointer mapping sends the first
// physical button to logical button 3, as desktop mouse settings do for a
// left-handed mouse. Other window systems do not tell; they count as unswapped.
bool ButtonsSwapped()
{
#ifdef PW_HAVE_X11
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return false;
    }
    // The view asks each time the pointer comes in, twice before the first
    // window's title is up: the toolkit's own connection answers in one
    // round trip, where a connection of its own took a millisecond to open.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* shared = x11 != nullptr ? x11->display() : nullptr;
    Display* display = shared != nullptr ? shared : XOpenDisplay(nullptr);
    if (!display) {
        return false;
    }
    unsigned char map[16] = {};
    const int count = XGetPointerMapping(display, map, sizeof map);
    if (display != shared) {
        XCloseDisplay(display);
    }
    return count >= 3 && map[0] == 3;
#else
    return false;
#endif
}

}  // namespace

int GetSystemMetrics(int index)
{
    if (index == SM_SWAPBUTTON) {
        return ButtonsSwapped() ? 1 : 0;
    }
    return 0;
}

unsigned GetDoubleClickTime()
{
    return static_cast<unsigned>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

}  // namespace tansy
