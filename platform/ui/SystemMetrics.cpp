#include "platform/ui/SystemMetrics.h"

#include <QGuiApplication>
#include <QStyleHints>

#ifdef PW_HAVE_X11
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
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return false;
    }
    unsigned char map[16] = {};
    const int count = XGetPointerMapping(display, map, sizeof map);
    XCloseDisplay(display);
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
