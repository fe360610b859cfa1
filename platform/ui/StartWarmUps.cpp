#include "platform/ui/StartWarmUps.h"

#include "platform/core/BackgroundThread.h"

#include <QDBusConnection>
#include <QFontMetrics>
#include <QGuiApplication>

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

}  // namespace tansy
