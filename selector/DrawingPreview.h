#pragma once
// The preview of a drawing: every dot one pixel of a 128 x 128 square, the
// picture scaled to fit the square and centred in the other direction.
// The picture itself is not shown.

#include "platform/core/WinTypes.h"

#include <string>
#include <vector>

class CdotsDoc;

struct PreviewFit {
    // Percent, as a zoom of the drawing.
    int zoom = 0;
    int xOffset = 0;
    int yOffset = 0;
};

// The zoom that fits a width x height picture into the square, and the
// offsets that centre it; a 640 x 480 picture gives zoom 20 and y offset 16.
PreviewFit FitPreview(int width, int height);

// The preview pixels of the drawing's dots, in dot order; those that fall
// outside the square are left out.
std::vector<tansy::POINT> PreviewPixels(CdotsDoc& doc);

struct DrawingPreviewResult {
    std::vector<tansy::POINT> pixels;
    // Why the drawing could not be read, as the open reports it; empty when it was.
    std::string error;
};

// Opens the drawing file as a drawing of its own and returns its preview
// pixels. The shared picture palette is left as it was: a preview is not
// the current picture.
DrawingPreviewResult ReadDrawingPreview(const std::string& path);
