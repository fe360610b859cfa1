#include "platform/gdi/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace tansy {

CWaitCursor::CWaitCursor()
{
    // Without an application object (a tool rendering off screen) there is
    // no cursor to change.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_shown = true;
    }
}

CWaitCursor::~CWaitCursor()
{
    if (m_shown) {
        QGuiApplication::restoreOverrideCursor();
    }
}

}  // namespace tansy
