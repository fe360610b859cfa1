#pragma once
// Images read as the kind their name says, without guessing.
//
// Reading an image by file name alone makes the toolkit ask every image
// plug-in it has whether it reads that kind: the first such read loads all
// of them (and their libraries) before the built-in PNG reader is tried.
// The programs' own art and the style's tool-bar arrows are PNG and BMP
// files of known names, so they are read directly, and a start loads no
// image plug-in at all.

#include <QImage>
#include <QString>

#include <thread>
#include <vector>

namespace tansy {

// The image at path, read with the format its suffix names. A file whose
// name says no format, or one it is not, is read by guessing, as before.
QImage ReadImageOfNamedFormat(const QString& path);

// Reads the images at paths on a thread of its own while the first window
// is built, each costing a fraction of a millisecond. ReadImageOfNamedFormat
// then hands out the images read here, and waits for one still to be read. Only once the application object exists: the toolkit's image
// reader needs it, and reading before it races with the toolkit's start.
std::jthread ReadArtEarly(std::vector<QString> paths);

// Gives the application a style that hands out the tool-bar extension
// arrows read by ReadImageOfNamedFormat, in place of its style's own
// reading of the same files. Called once the application object exists,
// before the first window is made.
void UseNamedFormatStyleIcons();

}  // namespace tansy
