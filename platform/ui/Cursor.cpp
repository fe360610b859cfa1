#include "platform/ui/Cursor.h"

#include <QCursor>
#include <QPixmap>
#include <QString>

namespace tansy {

HCURSOR CreateCursorFromResource(const char* qtResourcePath, POINT hotSpot)
{
    const QPixmap image(QString::fromLatin1(qtResourcePath));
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
