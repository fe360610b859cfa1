#pragma once
// What the window layer asks of the toolkit's SVG library, behind one
// table. The library is linked only into the SVG module, which is loaded at
// the first SVG picture pasted: linked into the program, mapping and
// binding it cost every start about half a millisecond.

#include <functional>

class QByteArray;
class QPainter;
class QRectF;

namespace tansy {

// Paints a picture scaled into a rectangle.
using SvgDrawing = std::function<void(QPainter& painter, const QRectF& target)>;

struct SvgSupportServices {
    // The picture of the SVG document svg; empty when it cannot be read.
    SvgDrawing (*readDrawing)(const QByteArray& svg);
};

}  // namespace tansy

// The module's one entry, by this name.
#define PW_SVG_SUPPORT_ENTRY "PwSvgSupportServices"

// The module's file, carried by the programs that link pw_svg_support_bytes.
extern "C" const unsigned char kSvgSupportModuleBegin[];
extern "C" const unsigned char kSvgSupportModuleEnd[];
