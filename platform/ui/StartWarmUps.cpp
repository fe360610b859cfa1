#include "platform/ui/StartWarmUps.h"

#include "platform/core/BackgroundThread.h"

#include <QDBusConnection>
#include <QFontMetrics>
#include <QGuiApplication>

#ifdef PW_HAVE_X11
#include <X11/Xlib.h>
#include <dlfcn.h>
#endif

#ifdef PW_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace tansy {

std::jthread LoadFontConfigurationEarly()
{
#ifdef PW_HAVE_FONTCONFIG
    // The library keeps one default configuration for the process and
    // makes it safely from any thread: the toolkit's later call finds it
    // made, or makes it itself if this thread has not finished, so nobody
    // waits for this thread. Beside the toolkit's start, the same work at
    // normal priority made that start about 1.5 ms slower than at the
    // lowest, in waiting, not in work.
    return StartBackgroundThread([] { FcInit(); });
#else
    return {};
#endif
}

std::jthread ConnectSessionBusEarly()
{
    // The toolkit keeps the session connection for the whole process and
    // makes it once, whichever thread asks first; a later ask waits for it.
    return std::jthread([] { QDBusConnection::sessionBus(); });
}

std::jthread FindApplicationFontEarly()
{
    // The font list and the fallbacks are shared by all threads, under the
    // toolkit's own lock; the font engine made here is this thread's and
    // goes with it.
    return std::jthread([] { (void)QFontMetrics(QGuiApplication::font()).height(); });
}

std::jthread LoadCursorSettingsEarly()
{
#ifdef PW_HAVE_X11
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) {
        return {};
    }
    return std::jthread([display] {
        // The toolkit loads the cursor library by this name at its first
        // cursor, and then finds it loaded; it stays loaded for the process.
        void* library = ::dlopen("libXcursor.so.1", RTLD_LAZY);
        if (library == nullptr) {
            return;
        }
        using DefaultSize = int (*)(Display*);
        if (auto* defaultSize = reinterpret_cast<DefaultSize>(::dlsym(library, "XcursorGetDefaultSize"))) {
            (void)defaultSize(display);
        }
    });
#else
    return {};
#endif
}

}  // namespace tansy
