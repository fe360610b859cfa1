#include "platform/gdi/SmoothRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tansy {

CSmoothRaster::CSmoothRaster(QImage& image, const QRegion* clip) : m_image(image), m_clip(clip), m_bounds(image.rect())
{
    if (clip != nullptr) {
        m_bounds &= clip->boundingRect();
        m_complexClip = clip->rectCount() > 1;
    }
    m_stride = static_cast<std::uint32_t>(image.bytesPerLine() / 4);
    m_bits = image.bits();
}

bool CSmoothRaster::BeginFigure(const QRect& area)
{
    // The figure's coverage is kept compactly at the start of the buffer,
    // where it stays in the cache.
    m_figure = area;
    if (area.isEmpty()) {
        return false;
    }
    const auto rows = static_cast<std::size_t>(area.height());
    // Coverage is kept only for the largest figure so far, not for the whole
    // image: a repaint draws many small figures, and a buffer the size of
    // the window would cost a fresh, zeroed allocation on every repaint.
    // Blend leaves every cell it was given at zero again.
    const std::size_t cells = rows * static_cast<std::size_t>(area.width());
    if (m_coverage.size() < cells) {
        m_coverage.resize(cells, 0);
    }
    m_rowFirst.assign(rows, std::numeric_limits<int>::max());
    m_rowLast.assign(rows, -1);
    return true;
}

void CSmoothRaster::Blend(std::uint32_t color)
{
    const std::uint32_t r = (color >> 16) & 0xFF;
    const std::uint32_t g = (color >> 8) & 0xFF;
    const std::uint32_t b = color & 0xFF;
    const auto width = static_cast<std::size_t>(m_figure.width());
    const std::size_t rows = m_rowFirst.size();
    constexpr std::size_t kAhead = 4;
    for (std::size_t row = 0; row < rows; ++row) {
        const int first = m_rowFirst[row];
        const int last = m_rowLast[row];
        // The image has just been filled by the picture and is mostly out of
        // the cache; asking for the rows ahead lets their loads overlap
        // rather than wait one after another.
        if (row + kAhead < rows && m_rowFirst[row + kAhead] <= m_rowLast[row + kAhead]) {
            const auto* ahead = reinterpret_cast<const std::uint32_t*>(m_bits) +
                                static_cast<std::size_t>(m_figure.top() + static_cast<int>(row + kAhead)) * m_stride +
                                static_cast<std::size_t>(m_figure.left());
            __builtin_prefetch(ahead + m_rowFirst[row + kAhead], 1);
            __builtin_prefetch(ahead + m_rowLast[row + kAhead], 1);
        }
        if (first > last) {
            continue;
        }
        std::uint8_t* coverage = m_coverage.data() + row * width;
        auto* line = reinterpret_cast<std::uint32_t*>(m_bits) +
                     static_cast<std::size_t>(m_figure.top() + static_cast<int>(row)) * m_stride +
                     static_cast<std::size_t>(m_figure.left());
        for (int x = first; x <= last; ++x) {
            const std::uint32_t a = coverage[x];
            if (a == 0) {
                continue;
            }
            coverage[x] = 0;
            std::uint32_t& p = line[x];
            if (a == 255) {
                p = color | 0xFF000000U;
                continue;
            }
            const std::uint32_t d = p;
            const auto mix = [a](std::uint32_t s, std::uint32_t t) { return (s * a + t * (255 - a) + 127) / 255; };
            p = 0xFF000000U | mix(r, (d >> 16) & 0xFF) << 16 | mix(g, (d >> 8) & 0xFF) << 8 | mix(b, d & 0xFF);
        }
    }
}

namespace {

// Whether every point strictly between first and last lies within
// tolerance of the chord from first to last. The distances are compared
// squared, which spares a root and a division per point; for the whole
// device coordinates that curves arrive in the products are exact, so the
// answer is the same as comparing the distances themselves.
bool NearChord(const QPointF* points, int first, int last, double tolerance)
{
    const QPointF a = points[first];
    const double dx = points[last].x() - a.x();
    const double dy = points[last].y() - a.y();
    const double length2 = dx * dx + dy * dy;
    const double tolerance2 = tolerance * tolerance;
    const double limit = length2 > 0 ? tolerance2 * length2 : tolerance2;
    for (int k = first + 1; k < last; ++k) {
        const double px = points[k].x() - a.x();
        const double py = points[k].y() - a.y();
        const double cross = px * dy - py * dx;
        const double off2 = length2 > 0 ? cross * cross : px * px + py * py;
        if (off2 > limit) {
            return false;
        }
    }
    return true;
}

// A curve arrives as hundreds of points a pixel or so apart; runs of them
// that stay within a quarter pixel of a straight chord are drawn as that
// chord, which no eye can tell apart and which covers each pixel once.
// The result goes into out, which the raster keeps from one polyline to the
// next so that a repaint of a thousand curves does not allocate a thousand
// times.
void Simplified(const QPointF* points, int count, std::vector<QPointF>& out)
{
    constexpr double kTolerance = 0.25;
    constexpr int kLongestRun = 8;
    out.clear();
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
}

// Whether the path turns at b by more than 45 degrees. Below that the gap
// that two bands leave outside their join is a tenth of a pixel or less.
bool Turns(QPointF a, QPointF b, QPointF c)
{
    const double ux = b.x() - a.x();
    const double uy = b.y() - a.y();
    const double vx = c.x() - b.x();
    const double vy = c.y() - b.y();
    const double dot = ux * vx + uy * vy;
    const double lengths2 = (ux * ux + uy * uy) * (vx * vx + vy * vy);
    return dot <= 0 || dot * dot < 0.5 * lengths2;
}

}  // namespace

void CSmoothRaster::Disk(QPointF c, double reach)
{
    const double full2 = reach > 1.0 ? (reach - 1.0) * (reach - 1.0) : -1.0;
    const double reach2 = reach * reach;
    const int x0 = std::max(static_cast<int>(std::floor(c.x() - reach)), m_figure.left());
    const int x1 = std::min(static_cast<int>(std::ceil(c.x() + reach)), m_figure.right());
    const int y0 = std::max(static_cast<int>(std::floor(c.y() - reach)), m_figure.top());
    const int y1 = std::min(static_cast<int>(std::ceil(c.y() + reach)), m_figure.bottom());
    for (int y = y0; y <= y1; ++y) {
        const double ey = y + 0.5 - c.y();
        for (int x = x0; x <= x1; ++x) {
            const double ex = x + 0.5 - c.x();
            const double d2 = ex * ex + ey * ey;
            if (d2 < reach2) {
                Cover(x, y, d2 <= full2 ? 1.0 : reach - std::sqrt(d2));
            }
        }
    }
}

// The band of a segment between its ends, walked along its major axis: in
// each column (or row) the pixels within reach of the line, by their
// distance across it. The round ends come from Disk.
void CSmoothRaster::Band(QPointF a, QPointF b, double reach)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const double major = xMajor ? dx : dy;
    if (major == 0) {
        return;
    }
    // Along the major axis u, across it v.
    const double au = xMajor ? a.x() : a.y();
    const double av = xMajor ? a.y() : a.x();
    const double slope = (xMajor ? dy : dx) / major;
    const double cosine = std::abs(major) / std::sqrt(dx * dx + dy * dy);
    const double across = reach / cosine;
    const QRect& bounds = m_figure;
    const int uLow = xMajor ? bounds.left() : bounds.top();
    const int uHigh = xMajor ? bounds.right() : bounds.bottom();
    const int vLow = xMajor ? bounds.top() : bounds.left();
    const int vHigh = xMajor ? bounds.bottom() : bounds.right();
    const double u0 = std::min(au, au + major);
    const double u1 = std::max(au, au + major);
    const int first = std::max(static_cast<int>(std::ceil(u0 - 0.5)), uLow);
    const int last = std::min(static_cast<int>(std::floor(u1 - 0.5)), uHigh);
    if (m_complexClip) {
        for (int u = first; u <= last; ++u) {
            const double line = av + (u + 0.5 - au) * slope;
            const int v0 = std::max(static_cast<int>(std::ceil(line - across - 0.5)), vLow);
            const int v1 = std::min(static_cast<int>(std::floor(line + across - 0.5)), vHigh);
            for (int v = v0; v <= v1; ++v) {
                const double coverage = reach - std::abs(v + 0.5 - line) * cosine;
                if (xMajor) {
                    Cover(u, v, coverage);
                } else {
                    Cover(v, u, coverage);
                }
            }
        }
        return;
    }
    // Without a clip to test, the cells of a column (or row) are walked by
    // pointer, which is most of what a band costs. The values are those
    // that Cover would give.
    const auto width = static_cast<std::ptrdiff_t>(m_figure.width());
    const std::ptrdiff_t cellStep = xMajor ? width : 1;
    for (int u = first; u <= last; ++u) {
        const double line = av + (u + 0.5 - au) * slope;
        const int v0 = std::max(static_cast<int>(std::ceil(line - across - 0.5)), vLow);
        const int v1 = std::min(static_cast<int>(std::floor(line + across - 0.5)), vHigh);
        if (v0 > v1) {
            continue;
        }
        const int x0 = (xMajor ? u : v0) - m_figure.left();
        const int y0 = (xMajor ? v0 : u) - m_figure.top();
        // The image pixels under the band are mostly out of the cache; asked
        // for now, they have arrived by the time Blend mixes into them.
        const int middle = std::clamp(static_cast<int>(line), v0, v1);
        __builtin_prefetch(reinterpret_cast<const std::uint32_t*>(m_bits) +
                               (xMajor ? static_cast<std::size_t>(middle) * m_stride + static_cast<std::size_t>(u)
                                       : static_cast<std::size_t>(u) * m_stride + static_cast<std::size_t>(middle)),
                           1);
        std::uint8_t* cell = m_coverage.data() + y0 * width + x0;
        if (xMajor) {
            // One pixel in each row: each row's span takes in this column.
            int* rowFirst = m_rowFirst.data() + y0;
            int* rowLast = m_rowLast.data() + y0;
            for (int v = v0; v <= v1; ++v, cell += cellStep, ++rowFirst, ++rowLast) {
                const std::uint8_t value = CoverageValue(reach - std::abs(v + 0.5 - line) * cosine);
                if (value != 0) {
                    *cell = std::max(*cell, value);
                    *rowFirst = std::min(*rowFirst, x0);
                    *rowLast = std::max(*rowLast, x0);
                }
            }
        } else {
            // A run of pixels in one row: its span takes in the outermost
            // that got any coverage.
            int low = std::numeric_limits<int>::max();
            int high = -1;
            for (int v = v0; v <= v1; ++v, cell += cellStep) {
                const std::uint8_t value = CoverageValue(reach - std::abs(v + 0.5 - line) * cosine);
                if (value != 0) {
                    *cell = std::max(*cell, value);
                    low = std::min(low, v);
                    high = std::max(high, v);
                }
            }
            if (high >= 0) {
                const auto row = static_cast<std::size_t>(y0);
                m_rowFirst[row] = std::min(m_rowFirst[row], low - m_figure.left());
                m_rowLast[row] = std::max(m_rowLast[row], high - m_figure.left());
            }
        }
    }
}

void CSmoothRaster::Polyline(const QPointF* original, int originalCount, double width, std::uint32_t color)
{
    if (originalCount <= 0) {
        return;
    }
    Simplified(original, originalCount, m_path);
    const std::vector<QPointF>& simplified = m_path;
    const int count = static_cast<int>(simplified.size());
    // Pixels whose centre is within half the width + 0.5 get some coverage.
    const double reach = std::max(width, 1.0) / 2.0 + 0.5;
    double left = simplified[0].x();
    double right = left;
    double top = simplified[0].y();
    double bottom = top;
    for (const QPointF& p : simplified) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    const QRect box(
        QPoint(static_cast<int>(std::floor(left - reach)) - 1, static_cast<int>(std::floor(top - reach)) - 1),
        QPoint(static_cast<int>(std::ceil(right + reach)) + 1, static_cast<int>(std::ceil(bottom + reach)) + 1));
    if (!BeginFigure(box & m_bounds)) {
        return;
    }
    // The union of a capsule per segment: a band per segment and a disk at
    // the ends and at every join that turns, which makes them round. Where
    // a curve runs on almost straight the two bands already cover the join.
    for (int i = 0; i < count; ++i) {
        const QPointF p = simplified[static_cast<std::size_t>(i)];
        if (i == 0 || i + 1 == count ||
            Turns(simplified[static_cast<std::size_t>(i - 1)], p, simplified[static_cast<std::size_t>(i + 1)])) {
            Disk(p, reach);
        }
        if (i + 1 < count) {
            Band(p, simplified[static_cast<std::size_t>(i + 1)], reach);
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
    if (!BeginFigure(pixels)) {
        return;
    }
    // Each column's share of the distance is the same in every row, so it
    // is worked out once rather than with a division per pixel.
    m_columns.resize(static_cast<std::size_t>(pixels.width()));
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
        const double nx = (x + 0.5 - c.x()) / rx;
        m_columns[static_cast<std::size_t>(x - pixels.left())] = nx * nx;
    }
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const double ny = (y + 0.5 - c.y()) / ry;
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const double nx2 = m_columns[static_cast<std::size_t>(x - pixels.left())];
            // Signed distance to the outline, in pixels, near enough for a dot.
            Cover(x, y, 0.5 - (std::sqrt(nx2 + ny * ny) - 1.0) * scale);
        }
    }
    Blend(color);
}

}  // namespace tansy
