/*
 * Combines 32-bit image pixels with a colour, a tile or a drawn figure by a binary raster
 * operation. Lines, fills and figures first ask CPixelClip which pixels may be written, then pass
 * each old pixel through ApplyRop2; copying fills skip that step and overwrite. Figures are
 * painted into a private mask first, and the mask decides which colour each image pixel gets.
 * Pixels are addressed as 32-bit words, so images and tiles must have a 32-bit format.
 */
#include "platform/gdi/RasterOps.h"

#include "platform/core/GdiObjects.h"
#include "platform/core/LineClip.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tansy {

// Modes without a case, R2_COPYPEN among them, yield the source.
std::uint32_t ApplyRop2(int rop, std::uint32_t source, std::uint32_t dest)
{
    std::uint32_t result = source;
    switch (rop) {
    case R2_BLACK:
        result = 0;
        break;
    case R2_NOT:
        result = ~dest;
        break;
    case R2_XORPEN:
        result = source ^ dest;
        break;
    case R2_NOTXORPEN:
        result = ~(source ^ dest);
        break;
    case R2_WHITE:
        result = 0xFFFFFFFFU;
        break;
    default:
        break;
    }
    // XOR of two opaque pixels clears the top byte, so it is set again. With source 0xFF0000FF,
    // 0xFF00FF00 becomes 0xFF00FFFF under R2_XORPEN, and a second pass gives 0xFF00FF00 back.
    return result | 0xFF000000U;
}

// Only the pointer to the region is kept, so the region must outlive this object. Null means no
// limit beyond the image, while an empty region shuts out every pixel.
CPixelClip::CPixelClip(const QImage& image, const QRegion* clip) : m_bounds(image.rect()), m_clip(clip)
{
}

bool CPixelClip::Contains(int x, int y) const
{
    return m_bounds.contains(x, y) && (m_clip == nullptr || m_clip->contains(QPoint(x, y)));
}

QRegion CPixelClip::Within(const QRect& rect) const
{
    const QRect inside = rect & m_bounds;
    if (inside.isEmpty()) {
        return {};
    }
    return m_clip == nullptr ? QRegion(inside) : (*m_clip & inside);
}

namespace {

// Does no bounds check: callers pass coordinates that the clip has already let through.
std::uint32_t* PixelAt(QImage& image, int x, int y)
{
    return reinterpret_cast<std::uint32_t*>(image.scanLine(y)) + x;
}

}  // namespace

void RopLine(QImage& image, const CPixelClip& clip, QPoint a, QPoint b, int rop, std::uint32_t pixel, int dash)
{
    // A line that reaches far beyond the image (a dot far off in a drawing
    // file) is first cut to a margin around it, so the walk stays short.
    // The cut depends only on the image's size, never on the clip, so the
    // line still takes itself back exactly.
    const QRect near = image.rect().adjusted(-4096, -4096, 4096, 4096);
    if (!near.contains(a) || !near.contains(b)) {
        const QRectF box(near);
        double t0 = 0;
        double t1 = 1;
        if (!ClipSegment(a.x(), a.y(), b.x(), b.y(), ClipBox{box.left(), box.top(), box.right(), box.bottom()}, t0,
                         t1)) {
            return;
        }
        // Both new ends are measured from the old a, so it is saved before either is overwritten.
        const QPointF from(a);
        const QPointF delta = QPointF(b) - from;
        b = (from + t1 * delta).toPoint();
        a = (from + t0 * delta).toPoint();
    }
    // Bresenham's walk over the major axis.
    int x = a.x();
    int y = a.y();
    const int dx = std::abs(b.x() - x);
    const int dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1;
    const int sy = y < b.y() ? 1 : -1;
    int error = dx + dy;
    // The walk stops before b, so the joint of two connected segments is not inverted twice, and a
    // line with equal ends draws nothing.
    for (int step = 0; x != b.x() || y != b.y(); ++step) {
        // With dash 2, steps 0 and 1 are drawn and 2 and 3 skipped. Clipped pixels count as steps
        // too, which keeps the pattern independent of the clip.
        const bool on = dash <= 0 || (step / dash) % 2 == 0;
        if (on && clip.Contains(x, y)) {
            std::uint32_t* p = PixelAt(image, x, y);
            *p = ApplyRop2(rop, pixel, *p);
        }
        // Both tests need the error from before this step. From (0,0) to (3,1) it starts at 2, and
        // the walk draws (0,0), (1,0) and (2,1).
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void RopFillRect(QImage& image, const CPixelClip& clip, const QRect& rect, int rop, std::uint32_t pixel)
{
    // The rectangles of a region do not overlap, so an inverting operation meets each pixel once.
    for (const QRect& part : clip.Within(rect)) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            std::uint32_t* p = PixelAt(image, part.left(), y);
            if (rop == R2_COPYPEN) {
                std::fill(p, p + part.width(), pixel | 0xFF000000U);
                continue;
            }
            for (int i = 0; i < part.width(); ++i) {
                p[i] = ApplyRop2(rop, pixel, p[i]);
            }
        }
    }
}

// The tile must have at least eight rows and columns; origin is in image pixels.
void RopFillPattern(QImage& image, const CPixelClip& clip, const QRect& rect, int rop, const QImage& tile,
                    QPoint origin)
{
    const QRegion parts = clip.Within(rect);
    if (parts.isEmpty()) {
        return;
    }
    // Each of the eight tile rows laid out once across the widest part,
    // starting at a tile column of 0; a row of a part is then one copy
    // from the right offset.
    const QRect box = parts.boundingRect();
    // The eight spare pixels leave room for a starting column of up to 7.
    const int width = box.width() + 8;
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(width) * 8);
    for (int r = 0; r < 8; ++r) {
        const auto* tileRow = reinterpret_cast<const std::uint32_t*>(tile.constScanLine(r));
        for (int i = 0; i < width; ++i) {
            rows[static_cast<std::size_t>(r) * static_cast<std::size_t>(width) + static_cast<std::size_t>(i)] =
                tileRow[i & 7];
        }
    }
    for (const QRect& part : parts) {
        // The mask also wraps negative distances: left 3 with origin 5 gives -2, which becomes
        // column 6.
        const int column = (part.left() - origin.x()) & 7;
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const std::uint32_t* source =
                rows.data() + static_cast<std::ptrdiff_t>(((y - origin.y()) & 7) * width + column);
            std::uint32_t* p = PixelAt(image, part.left(), y);
            if (rop == R2_COPYPEN) {
                std::memcpy(p, source, static_cast<std::size_t>(part.width()) * sizeof(std::uint32_t));
                continue;
            }
            for (int i = 0; i < part.width(); ++i) {
                p[i] = ApplyRop2(rop, source[i], p[i]);
            }
        }
    }
}

// The callback must paint brush areas with low byte 1 and pen areas with low byte 2. A pen drawn
// over the brush replaces its mark, so each pixel is combined once, with one colour.
void RopMasked(QImage& image, const CPixelClip& clip, const QRect& box, int rop, std::uint32_t brushPixel,
               std::uint32_t penPixel, const std::function<void(QPainter&)>& render)
{
    // The mask covers the whole figure, not only its visible part, so that
    // the figure's pixels never depend on the clip.
    const QRect limited = box & image.rect().adjusted(-2, -2, 2, 2);
    if (limited.isEmpty()) {
        return;
    }
    QImage mask(limited.size(), QImage::Format_RGB32);
    // Low byte 0 marks pixels the figure leaves alone.
    mask.fill(0xFF000000U);
    {
        QPainter painter(&mask);
        // Smoothed edges would blend the marks into other values.
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Moves image coordinates onto the mask; the callback must add its own transform to this
        // one, not replace it.
        painter.translate(-limited.topLeft());
        render(painter);
    }
    for (const QRect& part : clip.Within(limited)) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const auto* m = reinterpret_cast<const std::uint32_t*>(mask.constScanLine(y - limited.top())) +
                            (part.left() - limited.left());
            std::uint32_t* p = PixelAt(image, part.left(), y);
            for (int i = 0; i < part.width(); ++i) {
                const std::uint32_t value = m[i] & 0xFF;
                if (value == 1) {
                    p[i] = ApplyRop2(rop, brushPixel, p[i]);
                } else if (value == 2) {
                    p[i] = ApplyRop2(rop, penPixel, p[i]);
                }
            }
        }
    }
}

}  // namespace tansy
