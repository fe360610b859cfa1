#include "resources/art/Art.h"

#include "platform/ui/DoubledArt.h"
#include "platform/ui/NamedFormatIcons.h"

namespace pwart {
namespace {

// The 16 x 16 form of an icon: NAME_16.png beside NAME.png.
QString SmallIconPath(QString path)
{
    return path.replace(QLatin1String(".png"), QLatin1String("_16.png"));
}

}  // namespace

const char* BitmapPath(unsigned id)
{
    switch (id) {
    case IDB_TOOLBAR:
        return ":/pipwik/bitmap128.png";
    case IDB_TILE:
        return ":/pipwik/bitmap135.png";
    default:
        return "";
    }
}

const char* IconPath(unsigned id)
{
    switch (id) {
    case IDI_PROGRAM:
        return ":/pipwik/icon128.png";
    case IDI_DOCUMENT:
        return ":/pipwik/icon129.png";
    default:
        return "";
    }
}

const char* CursorPath(unsigned id)
{
    switch (id) {
    case IDC_PENCIL:
        return ":/pipwik/cursor3005.png";
    case IDC_PENCIL_MIRRORED:
        return ":/pipwik/cursor3007.png";
    default:
        return "";
    }
}

std::vector<QString> FirstWindowArt()
{
    std::vector<QString> paths;
    const QString program = QString::fromLatin1(IconPath(IDI_PROGRAM));
    const QString plainArt[] = {program, SmallIconPath(program), QString::fromLatin1(BitmapPath(IDB_TOOLBAR)),
                                QString::fromLatin1(CursorPath(IDC_PENCIL)),
                                QString::fromLatin1(CursorPath(IDC_PENCIL_MIRRORED))};
    for (const QString& path : plainArt) {
        paths.push_back(path);
        paths.push_back(tansy::DoubledArtPath(path));
    }
    paths.push_back(QString::fromLatin1(BitmapPath(IDB_TILE)));
    return paths;
}

std::shared_ptr<const tansy::CBitmap> PatternTile()
{
    // Read once; every erase of every window shares it.
    static const std::shared_ptr<const tansy::CBitmap> tile = [] {
        const QImage image =
            tansy::ReadImageOfNamedFormat(QString::fromLatin1(BitmapPath(IDB_TILE))).convertToFormat(QImage::Format_RGB32);
        auto bitmap = std::make_shared<tansy::CBitmap>(8, 8, 0xFFFFFFFFU);
        for (int y = 0; y < 8 && y < image.height(); ++y) {
            for (int x = 0; x < 8 && x < image.width(); ++x) {
                bitmap->SetPixel(x, y, image.pixel(x, y));
            }
        }
        return bitmap;
    }();
    return tile;
}

QIcon LoadIcon(unsigned id)
{
    const QString path = QString::fromLatin1(IconPath(id));
    if (path.isEmpty()) {
        return {};
    }
    QIcon icon(path);
    icon.addFile(SmallIconPath(path), QSize(16, 16));
    return icon;
}

tansy::HCURSOR LoadCursor(unsigned id, double devicePixelRatio)
{
    return tansy::CreateCursorFromResource(CursorPath(id), tansy::POINT{id == IDC_PENCIL_MIRRORED ? 14 : 4, 2},
                                           devicePixelRatio);
}

}  // namespace pwart
