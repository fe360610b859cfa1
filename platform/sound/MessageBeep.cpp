#include "platform/sound/MessageBeep.h"

#include "platform/core/Sound.h"

#include <QApplication>

namespace tansy {
namespace {

void RingDesktopBell()
{
    // The bell belongs to the windowing system; a program without windows
    // (a tool, a test without an application) has none to ring.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::beep();
    }
}

}  // namespace

bool MessageBeep(unsigned type)
{
    if (!GetSoundDevice()->Beep(type)) {
        RingDesktopBell();
    }
    return true;
}

}  // namespace tansy
