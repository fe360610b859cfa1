/*
 * Picks between a plain image and its double-detail twin by the screen's pixel ratio and loads the
 * choice, falling back to the plain one.
 */
#include "platform/ui/DoubledArt.h"

#include "platform/ui/NamedFormatIcons.h"

#include <QGuiApplication>

namespace tansy {

double ApplicationPixelRatio()
{
    // The cast fails with no application or a console one, and qGuiApp is not touched then.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return qGuiApp->devicePixelRatio();
    }
    return 1;
}

QString DoubledArtPath(const QString& path)
{
    const QLatin1String png(".png");
    if (!path.endsWith(png)) {
        return {};
    }
    QString doubled = path;
    doubled.insert(doubled.size() - png.size(), QLatin1String("@2x"));
    return doubled;
}

QString ArtPathForScreen(const QString& path, double devicePixelRatio)
{
    if (devicePixelRatio <= 0) {
        devicePixelRatio = ApplicationPixelRatio();
    }
    // Ratios up to 1.25 keep the plain pixels: a doubled image shrunk that
    // far loses more than a plain one enlarged a little.
    const QString doubled = devicePixelRatio > 1.25 ? DoubledArtPath(path) : QString();
    return doubled.isEmpty() ? path : doubled;
}

QImage LoadArtImage(const QString& path, double devicePixelRatio)
{
    const QString chosen = ArtPathForScreen(path, devicePixelRatio);
    if (chosen != path) {
        QImage large = ReadImageOfNamedFormat(chosen);
        if (!large.isNull()) {
            // With a ratio of 2, a 64 x 64 image is drawn at 32 x 32, the plain one's size.
            large.setDevicePixelRatio(2);
            return large;
        }
    }
    QImage plain = ReadImageOfNamedFormat(path);
    plain.setDevicePixelRatio(1);
    return plain;
}

}  // namespace tansy
