#include "platform/ui/Cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QString>

namespace tansy {

HCURSOR CreateCursorFromResource(const char* qtResourcePath, POINT hotSpot, double devicePixelRatio)
{
    const QString path = QString::fromLatin1(qtResourcePath);
    if (devicePixelRatio <= 0 && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        devicePixelRatio = qGuiApp->devicePixelRatio();
    }
    if (devicePixelRatio > 1.25 && path.endsWith(QLatin1String(".png"))) {
        QString doubled = path;
        doubled.insert(doubled.size() - 4, QLatin1String("@2x"));
        QPixmap large(doubled);
        if (!large.isNull()) {
            // The hot spot stays in the pixels of the plain image.
            large.setDevicePixelRatio(2);
            return std::make_shared<const QCursor>(large, hotSpot.x, hotSpot.y);
        }
    }
    const QPixmap image(path);
    if (image.isNull()) {
        return nullptr;
    }
    return std::make_shared<const QCursor>(image, hotSpot.x, hotSpot.y);
}

bool GetCursorPos(POINT* point)
{
    if (!point) {
        return false;
    }
    const QPoint p = QCursor::pos();
    *point = POINT{p.x(), p.y()};
    return true;
}

bool SetCursorPos(int x, int y)
{
    QCursor::setPos(x, y);
    return true;
}

}  // namespace tansy
