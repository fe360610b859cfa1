#include "platform/gdi/SmoothRaster.h"

#include <algorithm>
#include <cmath>

namespace tansy {

CSmoothRaster::CSmoothRaster(QImage& image, const QRegion* clip) : m_image(image), m_clip(clip), m_bounds(image.rect())
{
    if (clip != nullptr) {
        m_bounds &= clip->boundingRect();
        m_complexClip = clip->rectCount() > 1;
    }
    // Rows of the image are not padded (32 bits a pixel), so one index
    // serves the coverage and the pixels.
    m_stride = static_cast<std::size_t>(image.bytesPerLine() / 4);
    m_bits = image.bits();
    m_coverage.assign(m_stride * static_cast<std::size_t>(image.height()), 0);
}

// The callers keep to m_bounds; only a clip of several rectangles needs a
// test per pixel. Each pixel touched is listed once, for Blend.
inline void CSmoothRaster::Cover(int x, int y, double coverage)
{
    if (coverage <= 0.0 || (m_complexClip && !m_clip->contains(QPoint(x, y)))) {
        return;
    }
    const auto value = static_cast<std::uint8_t>(std::min(coverage, 1.0) * 255.0 + 0.5);
    const std::size_t index = static_cast<std::size_t>(y) * m_stride + static_cast<std::size_t>(x);
    std::uint8_t& cell = m_coverage[index];
    if (cell == 0 && value != 0) {
        m_touched.push_back(index);
    }
    cell = std::max(cell, value);
}

void CSmoothRaster::Blend(std::uint32_t color)
{
    const std::uint32_t r = (color >> 16) & 0xFF;
    const std::uint32_t g = (color >> 8) & 0xFF;
    const std::uint32_t b = color & 0xFF;
    auto* pixels = reinterpret_cast<std::uint32_t*>(m_bits);
    for (const std::size_t index : m_touched) {
        const std::uint32_t a = m_coverage[index];
        m_coverage[index] = 0;
        std::uint32_t& p = pixels[index];
        if (a == 255) {
            p = color | 0xFF000000U;
            continue;
        }
        const std::uint32_t d = p;
        const auto mix = [a](std::uint32_t s, std::uint32_t t) { return (s * a + t * (255 - a) + 127) / 255; };
        p = 0xFF000000U | mix(r, (d >> 16) & 0xFF) << 16 | mix(g, (d >> 8) & 0xFF) << 8 | mix(b, d & 0xFF);
    }
    m_touched.clear();
}

namespace {

struct CSpan {
    double low = 1e300;
    double high = -1e300;
    void Add(double a, double b)
    {
        low = std::min(low, std::min(a, b));
        high = std::max(high, std::max(a, b));
    }
};

// Where, along the row whose centre is at height yc, the capsule of radius
// reach around the segment a-b lies: a circle at each end and the band
// between them. A capsule is convex, so this is one interval.
CSpan CapsuleSpan(QPointF a, QPointF b, double reach, double yc)
{
    CSpan span;
    for (const QPointF end : {a, b}) {
        const double h = reach * reach - (yc - end.y()) * (yc - end.y());
        if (h >= 0) {
            span.Add(end.x() - std::sqrt(h), end.x() + std::sqrt(h));
        }
    }
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0 || dy == 0 || dx == 0) {
        // Axis-parallel bands: their extent along the row is that of the ends.
        if (length > 0 && dy == 0 && std::abs(yc - a.y()) <= reach) {
            span.Add(a.x(), b.x());
        }
        return span;
    }
    // Perpendicular distance at most reach...
    const double band0 = a.x() + ((yc - a.y()) * dx - reach * length) / dy;
    const double band1 = a.x() + ((yc - a.y()) * dx + reach * length) / dy;
    // ...and the foot of the perpendicular between the two ends.
    const double foot0 = a.x() - (yc - a.y()) * dy / dx;
    const double foot1 = a.x() + (length * length - (yc - a.y()) * dy) / dx;
    const double low = std::max(std::min(band0, band1), std::min(foot0, foot1));
    const double high = std::min(std::max(band0, band1), std::max(foot0, foot1));
    if (low <= high) {
        span.Add(low, high);
    }
    return span;
}

}  // namespace

namespace {

// Whether every point strictly between first and last lies within
// tolerance of the chord from first to last.
bool NearChord(const QPointF* points, int first, int last, double tolerance)
{
    const QPointF a = points[first];
    const double dx = points[last].x() - a.x();
    const double dy = points[last].y() - a.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    for (int k = first + 1; k < last; ++k) {
        const double px = points[k].x() - a.x();
        const double py = points[k].y() - a.y();
        const double off = length > 0 ? std::abs(px * dy - py * dx) / length : std::sqrt(px * px + py * py);
        if (off > tolerance) {
            return false;
        }
    }
    return true;
}

// A curve arrives as hundreds of points a pixel or so apart; runs of them
// that stay within a quarter pixel of a straight chord are drawn as that
// chord, which no eye can tell apart and which covers each pixel once.
std::vector<QPointF> Simplified(const QPointF* points, int count)
{
    constexpr double kTolerance = 0.25;
    constexpr int kLongestRun = 8;
    std::vector<QPointF> out;
    out.reserve(static_cast<std::size_t>(count));
    int anchor = 0;
    out.push_back(points[0]);
    while (anchor < count - 1) {
        int end = anchor + 1;
        while (end + 1 < count && end + 1 - anchor <= kLongestRun && NearChord(points, anchor, end + 1, kTolerance)) {
            ++end;
        }
        out.push_back(points[end]);
        anchor = end;
    }
    return out;
}

}  // namespace

void CSmoothRaster::Polyline(const QPointF* original, int originalCount, double width, std::uint32_t color)
{
    if (originalCount <= 0) {
        return;
    }
    const std::vector<QPointF> simplified = Simplified(original, originalCount);
    const QPointF* points = simplified.data();
    const int count = static_cast<int>(simplified.size());
    const double half = std::max(width, 1.0) / 2.0;
    // Pixels whose centre is within half + 0.5 get some coverage.
    const double reach = half + 0.5;
    for (int i = 0; i + 1 < count || (count == 1 && i == 0); ++i) {
        const QPointF a = points[i];
        const QPointF b = count == 1 ? a : points[i + 1];
        const int y0 = std::max(static_cast<int>(std::floor(std::min(a.y(), b.y()) - reach)), m_bounds.top());
        const int y1 = std::min(static_cast<int>(std::ceil(std::max(a.y(), b.y()) + reach)), m_bounds.bottom());
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        const double length2 = dx * dx + dy * dy;
        const double inverse = length2 > 0 ? 1.0 / length2 : 0.0;
        const double full2 = reach > 1.0 ? (reach - 1.0) * (reach - 1.0) : -1.0;
        const double reach2 = reach * reach;
        for (int y = y0; y <= y1; ++y) {
            const CSpan span = CapsuleSpan(a, b, reach, y + 0.5);
            const int x0 = std::max(static_cast<int>(std::ceil(span.low - 0.5)), m_bounds.left());
            const int x1 = std::min(static_cast<int>(std::floor(span.high - 0.5)), m_bounds.right());
            const double py = y + 0.5 - a.y();
            for (int x = x0; x <= x1; ++x) {
                // Distance from the pixel's centre to the segment; the
                // square root only where the edge passes.
                const double px = x + 0.5 - a.x();
                const double t = std::clamp((px * dx + py * dy) * inverse, 0.0, 1.0);
                const double ex = px - t * dx;
                const double ey = py - t * dy;
                const double d2 = ex * ex + ey * ey;
                if (d2 >= reach2) {
                    continue;
                }
                Cover(x, y, d2 <= full2 ? 1.0 : reach - std::sqrt(d2));
            }
        }
    }
    Blend(color);
}

void CSmoothRaster::FillEllipse(const QRectF& box, std::uint32_t color)
{
    const double rx = box.width() / 2.0;
    const double ry = box.height() / 2.0;
    if (rx <= 0 || ry <= 0) {
        return;
    }
    const QPointF c = box.center();
    const double scale = std::min(rx, ry);
    const QRect pixels = box.toAlignedRect() & m_bounds;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const double nx = (x + 0.5 - c.x()) / rx;
            const double ny = (y + 0.5 - c.y()) / ry;
            // Signed distance to the outline, in pixels, near enough for a dot.
            Cover(x, y, 0.5 - (std::sqrt(nx * nx + ny * ny) - 1.0) * scale);
        }
    }
    Blend(color);
}

}  // namespace tansy
