/*
 * Maps resource numbers to the paths of embedded images and loads the tile, icons and cursors
 * through those paths. The path functions return string literals, which the callers need not free.
 * FirstWindowArt only lists paths and loads nothing itself, while PatternTile keeps its bitmap for
 * the life of the program.
 */
#include "resources/art/Art.h"

#include "platform/ui/DoubledArt.h"
#include "platform/ui/NamedFormatIcons.h"

namespace pwart {
namespace {

// The 16 x 16 form of an icon: NAME_16.png beside NAME.png.
QString SmallIconPath(QString path)
{
    // A path without ".png" comes back unchanged.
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
    // The window's icon goes to the desktop at every size it has.
    const QString program = QString::fromLatin1(IconPath(IDI_PROGRAM));
    // Adds four paths: the icon and its 16 x 16 form, each followed by its doubled one.
    for (const QString& icon : {program, SmallIconPath(program)}) {
        paths.push_back(icon);
        paths.push_back(tansy::DoubledArtPath(icon));
    }
    // The toolbar keeps its plain strip on every screen; it and the pencils
    // show the detail of this screen only.
    const QString toolbar = QString::fromLatin1(BitmapPath(IDB_TOOLBAR));
    paths.push_back(toolbar);
    for (const char* art : {BitmapPath(IDB_TOOLBAR), CursorPath(IDC_PENCIL), CursorPath(IDC_PENCIL_MIRRORED)}) {
        const QString forScreen = tansy::ArtPathForScreen(QString::fromLatin1(art));
        // Where the screen takes the plain toolbar strip, that path is already in the list and is
        // not added twice.
        if (forScreen != toolbar) {
            paths.push_back(forScreen);
        }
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
        // Bounded by the image as well as by 8, so a null image copies no pixel and a larger one
        // gives only its top left corner.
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
    // With the small drawing registered at its size, QIcon can use it for small requests instead
    // of shrinking the large one.
    icon.addFile(SmallIconPath(path), QSize(16, 16));
    return icon;
}

tansy::HCURSOR LoadCursor(unsigned id, double devicePixelRatio)
{
    return tansy::CreateCursorFromResource(CursorPath(id), tansy::POINT{id == IDC_PENCIL_MIRRORED ? 14 : 4, 2},
                                           devicePixelRatio);
}

}  // namespace pwart
