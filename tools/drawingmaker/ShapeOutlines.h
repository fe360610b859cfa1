#pragma once
// The outlines to put dots along on a picture: the outer outline of each
// shape, and inside a shape the outline of each hole (the inside of an O,
// of a ring) and of each area of another colour (a face's eyes, a house's
// window). No Qt, so that it is tested and timed alone.

#include "tools/drawingmaker/Mask.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pwmaker {

struct CColourPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB, width * height, row by row
};

struct CTraceRules {
    // Shapes, holes and inner areas of fewer pixels are specks, not outlines.
    std::size_t minArea = 1;
    std::size_t maxOutlines = 8;
    // An inner area loses what is thinner than twice this plus one, as the
    // shapes have lost their thin lines.
    int thinLine = 3;
    // An inner outline keeps at least this many pixels from every outline
    // kept before it, or it is left out: the inside of a shape's border, or
    // a second line beside one, would give two chains a child cannot tell
    // apart, with dots too near each other.
    int innerMargin = 12;
    // Neighbouring pixels that differ by more than this in some channel
    // belong to areas of different colours.
    int colourDifference = 48;
};

struct COutline {
    std::vector<CPixel> pixels;  // clockwise, the last a neighbour of the first
    bool inner = false;
};

// The outlines of the shapes (the set pixels of the mask, 8-connected) on
// the picture of the same size: the largest shapes first, each shape's outer
// outline followed by its inner ones, the widest first, at most
// rules.maxOutlines in all. An inner area is one of the colour areas that
// the picture's background does not reach: it touches neither the
// background around the shapes nor the picture's edge.
std::vector<COutline> TraceShapeOutlines(const CMask& shapes, const CColourPixels& picture, const CTraceRules& rules);

}  // namespace pwmaker
