#include "platform/gdi/SmoothRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace tansy {

CSmoothRaster::CSmoothRaster(QImage& image, const QRegion* clip) : m_clip(clip), m_bounds(image.rect())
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

namespace {

// (s * a + t * (255 - a) + 127) / 255 for red and blue at once, each in
// its own 16 bits: no lane exceeds 65,407 on the way, so none carries into
// the other, and y + 1 + (y >> 8) >> 8 is y / 255 exactly for every y that
// can occur here.
inline std::uint32_t MixRedBlue(std::uint32_t source, std::uint32_t target, std::uint32_t a)
{
    constexpr std::uint32_t kLanes = 0x00FF00FFU;
    const std::uint32_t y = (source & kLanes) * a + (target & kLanes) * (255 - a) + 0x007F007FU;
    return ((y + 0x00010001U + ((y >> 8) & kLanes)) >> 8) & kLanes;
}

inline std::uint32_t MixGreen(std::uint32_t source, std::uint32_t target, std::uint32_t a)
{
    const std::uint32_t y = ((source >> 8) & 0xFF) * a + ((target >> 8) & 0xFF) * (255 - a) + 127;
    return ((y + 1 + (y >> 8)) >> 8) << 8;
}

// Mixes one pixel by its coverage and clears the coverage.
inline void MixPixel(std::uint8_t& cell, std::uint32_t& pixel, std::uint32_t color)
{
    const std::uint32_t a = cell;
    cell = 0;
    if (a == 255) {
        pixel = color | 0xFF000000U;
        return;
    }
    const std::uint32_t d = pixel;
    pixel = 0xFF000000U | MixRedBlue(color, d, a) | MixGreen(color, d, a);
}

}  // namespace

// The members are read into locals first: every store to a coverage byte
// could otherwise alias them and force a reload on each pixel.
void CSmoothRaster::Blend(std::uint32_t color)
{
    const auto width = static_cast<std::size_t>(m_figure.width());
    const std::size_t rows = m_rowFirst.size();
    const int* const rowFirst = m_rowFirst.data();
    const int* const rowLast = m_rowLast.data();
    std::uint8_t* const coverage = m_coverage.data();
    auto* const image = reinterpret_cast<std::uint32_t*>(m_bits) + static_cast<std::size_t>(m_figure.top()) * m_stride +
                        static_cast<std::size_t>(m_figure.left());
    const std::size_t stride = m_stride;
    constexpr std::size_t kAhead = 4;
    for (std::size_t row = 0; row < rows; ++row) {
        const int first = rowFirst[row];
        const int last = rowLast[row];
        // The image has just been filled by the picture and is mostly out of
        // the cache; asking for the rows ahead lets their loads overlap
        // rather than wait one after another.
        if (row + kAhead < rows && rowFirst[row + kAhead] <= rowLast[row + kAhead]) {
            const std::uint32_t* ahead = image + (row + kAhead) * stride;
            __builtin_prefetch(ahead + rowFirst[row + kAhead], 1);
            __builtin_prefetch(ahead + rowLast[row + kAhead], 1);
        }
        if (first > last) {
            continue;
        }
        std::uint8_t* cells = coverage + row * width;
        std::uint32_t* line = image + row * stride;
        int x = first;
        // Much of a span is often bare, between the arms of a curve or at
        // the faint edges of its bands: eight cells at a time are passed
        // over while they are all clear.
        while (x + 8 <= last + 1) {
            std::uint64_t eight;
            std::memcpy(&eight, cells + x, sizeof eight);
            if (eight == 0) {
                x += 8;
                continue;
            }
            for (const int end = x + 8; x < end; ++x) {
                if (cells[x] != 0) {
                    MixPixel(cells[x], line[x], color);
                }
            }
        }
        for (; x <= last; ++x) {
            if (cells[x] != 0) {
                MixPixel(cells[x], line[x], color);
            }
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

// floor and ceil for values well within the range of int, without the
// library's care for the rest.
inline int FloorToInt(double value)
{
    const int truncated = static_cast<int>(value);
    return truncated - (value < truncated ? 1 : 0);
}

inline int CeilToInt(double value)
{
    const int truncated = static_cast<int>(value);
    return truncated + (value > truncated ? 1 : 0);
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

// Only the pixels whose centre lies within reach are visited: in each row
// the run that a root bounds, widened by one, as the test on the squared
// distance has the last word.
void CSmoothRaster::Disk(QPointF c, double reach)
{
    const double full2 = reach > 1.0 ? (reach - 1.0) * (reach - 1.0) : -1.0;
    const double reach2 = reach * reach;
    const double left = m_figure.left() - 1.0;
    const double right = m_figure.right() + 1.0;
    const int y0 = std::max(CeilToInt(std::clamp(c.y() - reach - 0.5, m_figure.top() - 1.0, m_figure.bottom() + 1.0)),
                            m_figure.top());
    const int y1 = std::min(FloorToInt(std::clamp(c.y() + reach - 0.5, m_figure.top() - 1.0, m_figure.bottom() + 1.0)),
                            m_figure.bottom());
    for (int y = y0; y <= y1; ++y) {
        const double ey = y + 0.5 - c.y();
        const double half2 = reach2 - ey * ey;
        if (half2 <= 0) {
            continue;
        }
        const double half = std::sqrt(half2);
        const int x0 = std::max(CeilToInt(std::clamp(c.x() - half - 0.5, left, right)) - 1, m_figure.left());
        const int x1 = std::min(FloorToInt(std::clamp(c.x() + half - 0.5, left, right)) + 1, m_figure.right());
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
    // Kept to the figure and a pixel beyond, the ends convert to int safely
    // and clamp to the same columns as they would unclamped.
    const int first = std::max(CeilToInt(std::clamp(u0 - 0.5, uLow - 1.0, uHigh + 1.0)), uLow);
    const int last = std::min(FloorToInt(std::clamp(u1 - 0.5, uLow - 1.0, uHigh + 1.0)), uHigh);
    if (first > last) {
        return;
    }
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
    BandCells cells;
    cells.xMajor = xMajor;
    cells.first = first;
    cells.last = last;
    cells.vLow = vLow;
    cells.vHigh = vHigh;
    cells.au = au;
    cells.av = av;
    cells.slope = slope;
    cells.cosine = cosine;
    cells.across = across;
    cells.reach = reach;
    CoverBand(cells);
}

// Without a clip to test, the cells of a column (or row) are walked by
// pointer, which is most of what a band costs. The values are those that
// Cover would give; a cell that gets none may still widen its row's span,
// which Blend passes over.
void CSmoothRaster::CoverBand(const BandCells& band)
{
    if (band.xMajor) {
        CoverBandCells<true>(band);
    } else {
        CoverBandCells<false>(band);
    }
}

// The members are read into locals first: every store to a coverage byte
// could otherwise alias them and force a reload.
template <bool xMajor> void CSmoothRaster::CoverBandCells(const BandCells& band)
{
    const int left = m_figure.left();
    const int top = m_figure.top();
    const auto width = static_cast<std::ptrdiff_t>(m_figure.width());
    const std::ptrdiff_t cellStep = xMajor ? width : 1;
    std::uint8_t* const coverage = m_coverage.data();
    int* const rowFirst = m_rowFirst.data();
    int* const rowLast = m_rowLast.data();
    const auto* const bits = reinterpret_cast<const std::uint32_t*>(m_bits);
    const std::size_t stride = m_stride;
    const double reach = band.reach;
    const double cosine = band.cosine;
    // The ends of a column are kept to the figure, and a pixel beyond, so
    // that they convert to int safely. They are found by truncating
    // values that are then never negative: a value a hair below a whole
    // number may round up to it on the way, which moves an end by one
    // cell whose centre is a band's reach away, and such a cell gets no
    // coverage either way.
    const double lowest = band.vLow;
    const double highest = band.vHigh + 2.0;
    const double below = 0.5 - band.across;
    const double above = 0.5 + band.across;
    for (int u = band.first; u <= band.last; ++u) {
        const double line = band.av + (u + 0.5 - band.au) * band.slope;
        const int v0 = static_cast<int>(std::clamp(line + below, lowest, highest));
        const int v1 = std::min(static_cast<int>(std::clamp(line + above, lowest, highest)) - 1, band.vHigh);
        if (v0 > v1) {
            continue;
        }
        // The image pixels under the band are mostly out of the cache; asked
        // for now, they have arrived by the time Blend mixes into them.
        const auto middle = static_cast<std::size_t>((v0 + v1) / 2);
        const auto along = static_cast<std::size_t>(u);
        __builtin_prefetch(bits + (xMajor ? middle * stride + along : along * stride + middle), 1);
        const int x0 = (xMajor ? u : v0) - left;
        const int y0 = (xMajor ? v0 : u) - top;
        std::uint8_t* cell = coverage + y0 * width + x0;
        // The centres are half-integers, exact in a double, so stepping
        // them by one gives the very values Cover works from.
        double centre = v0 + 0.5;
        if (xMajor) {
            // One pixel in each row: each row's span takes in this column.
            for (int row = y0; row <= y0 + v1 - v0; ++row, cell += cellStep, centre += 1.0) {
                *cell = std::max(*cell, CoverageValue(reach - std::abs(centre - line) * cosine));
                rowFirst[row] = std::min(rowFirst[row], x0);
                rowLast[row] = std::max(rowLast[row], x0);
            }
        } else {
            // A run of pixels in one row: its span takes in the whole run.
            for (int v = v0; v <= v1; ++v, cell += cellStep, centre += 1.0) {
                *cell = std::max(*cell, CoverageValue(reach - std::abs(centre - line) * cosine));
            }
            rowFirst[y0] = std::min(rowFirst[y0], x0);
            rowLast[y0] = std::max(rowLast[y0], x0 + v1 - v0);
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
            Turns(simplified[static_cast<std::size_t>(i) - 1], p, simplified[static_cast<std::size_t>(i) + 1])) {
            Disk(p, reach);
        }
        if (i + 1 < count) {
            Band(p, simplified[static_cast<std::size_t>(i) + 1], reach);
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
    // Only the rim needs a root: well inside it the coverage is at least
    // 0.999 and well outside at most 0.001, which round to full and to none.
    const double inside = 1.0 - 0.499 / scale;
    const double inside2 = inside > 0 ? inside * inside : -1.0;
    const double outside2 = (1.0 + 0.499 / scale) * (1.0 + 0.499 / scale);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const double ny = (y + 0.5 - c.y()) / ry;
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const double n2 = m_columns[static_cast<std::size_t>(x - pixels.left())] + ny * ny;
            if (n2 >= outside2) {
                continue;
            }
            // Signed distance to the outline, in pixels, near enough for a dot.
            Cover(x, y, n2 <= inside2 ? 1.0 : 0.5 - (std::sqrt(n2) - 1.0) * scale);
        }
    }
    Blend(color);
}

}  // namespace tansy
