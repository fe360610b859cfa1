#include "platform/ui/Cursor.h"

#include "platform/ui/DoubledArt.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace tansy {

HCURSOR CreateCursorFromResource(const char* qtResourcePath, POINT hotSpot, double devicePixelRatio)
{
    // The hot spot stays in the pixels of the plain image, on any screen.
    const QImage image = LoadArtImage(QString::fromLatin1(qtResourcePath), devicePixelRatio);
    if (image.isNull()) {
        return nullptr;
    }
    return std::make_shared<const QCursor>(QPixmap::fromImage(image), hotSpot.x, hotSpot.y);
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
