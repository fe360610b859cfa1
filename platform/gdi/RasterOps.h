#pragma once
// Exact pixel work on a device image (0xFFRRGGBB): the binary raster
// operations and the lines, fills and masks drawn with them. Everything
// here is aliased and depends only on device coordinates, never on the
// clip, so that drawing the same figure twice with an inverting operation
// (R2_NOT, R2_NOTXORPEN, R2_XORPEN) restores every pixel, whichever parts of
// the window each drawing was clipped to.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <functional>

namespace tansy {

// The result of a binary raster operation (R2_*) of a pen or brush pixel
// over a device pixel; the alpha byte stays opaque.
std::uint32_t ApplyRop2(int rop, std::uint32_t source, std::uint32_t dest);

// Where a figure may draw: inside the image and, when one is given, the clip.
class CPixelClip {
public:
    CPixelClip(const QImage& image, const QRegion* clip);
    bool Contains(int x, int y) const;
    // The rectangles of the drawable area that meet the given one.
    QRegion Within(const QRect& rect) const;

private:
    QRect m_bounds;
    const QRegion* m_clip;
};

// A line of one pixel width from a to b, leaving out b as the platform
// does, so that the pixel where two joined lines meet is drawn once. With a
// dash period, pixels are drawn in runs of `dash` on and `dash` off.
void RopLine(QImage& image, const CPixelClip& clip, QPoint a, QPoint b, int rop, std::uint32_t pixel, int dash);

// Fills the rectangle (device pixels) with one pixel value.
void RopFillRect(QImage& image, const CPixelClip& clip, const QRect& rect, int rop, std::uint32_t pixel);

// Fills the rectangle with an 8 x 8 tile whose top-left pixel sits on origin.
void RopFillPattern(QImage& image, const CPixelClip& clip, const QRect& rect, int rop, const QImage& tile,
                    QPoint origin);

// Figures that are not lines or rectangles (wide lines, ellipses) are
// rendered aliased into a mask over their device bounding box first; then
// each mask pixel of value 1 takes the brush and each of value 2 the pen.
// `render` draws with colour 1 for the fill and 2 for the outline on a
// painter whose origin is the box's top-left corner.
void RopMasked(QImage& image, const CPixelClip& clip, const QRect& box, int rop, std::uint32_t brushPixel,
               std::uint32_t penPixel, const std::function<void(class QPainter&)>& render);

}  // namespace tansy
