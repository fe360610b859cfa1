#pragma once
// Artwork for screens of more than one device pixel per pixel. Beside each
// image "NAME.png" in Qt's resource system the artwork may hold the same
// picture drawn at twice the detail, "NAME@2x.png"; on a doubled screen it
// is shown in the place of the plain image, at the plain image's size, so
// that it stays sharp instead of being an enlarged copy.

#include <QImage>
#include <QString>

namespace tansy {

// The device pixel ratio of the application's screen; 1 without a GUI.
double ApplicationPixelRatio();

// "NAME@2x.png" for "NAME.png"; empty for a path of another form.
QString DoubledArtPath(const QString& path);

// The file LoadArtImage reads first for a screen of devicePixelRatio (0:
// the application's): the doubled one on a screen above 1.25 when the path
// has that form, else path itself.
QString ArtPathForScreen(const QString& path, double devicePixelRatio = 0);

// The image for a screen of devicePixelRatio (0: the application's): the
// doubled image with devicePixelRatio 2 on a screen above 1.25 when there is
// one, else the plain image (null when that cannot be read either).
QImage LoadArtImage(const QString& path, double devicePixelRatio = 0);

}  // namespace tansy
