#pragma once
// Dots proposed from a picture of one's own: along the outlines of the
// shapes that stand out from the background, one chain per outline (a
// shape's outer one, and those of its holes and inner areas of another
// colour, see ShapeOutlines.h), a dot at every sharp corner and the rest
// spread evenly, each segment a curve where the outline between its dots is
// round. The picture is kept as the prize; the create mode then refines the
// dots.

#include "tools/drawingmaker/DrawingMaker.h"
#include "tools/drawingmaker/Mask.h"

#include <QImage>

#include <string>
#include <vector>

namespace pwmaker {

struct CAutoOptions {
    int dots = 30;  // in all, shared among the outlines by their length
    std::size_t maxChains = 8;
    CMakeOptions make;
};

// The pixels that differ clearly from every colour of the background: the
// colours that cover a fifth or more of the picture's edge.
CMask ForegroundMask(const QImage& picture);

// Reads a BMP, GIF, PNG or SVG picture (an SVG at its own size), on white.
bool LoadPicture(const std::string& path, QImage& picture, std::string& error);

// Fills doc with the picture and the dots proposed on it; false with a
// message when the picture is too large or has no shape to trace.
bool AutoDrawing(const QImage& picture, const CAutoOptions& options, CdotsDoc& doc, std::string& error);

}  // namespace pwmaker
