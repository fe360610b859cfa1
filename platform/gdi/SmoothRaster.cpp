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

// A segment in its own terms: along its major axis u, across it v. The
// coverage of a cell is the reach less the distance from its centre to the
// segment: across the line where the centre lies between the ends, else to
// the nearer end. Each segment so covers its whole capsule, round ends and
// all, and the union of the capsules is the polyline with round joins,
// free of the notches and corners that bands cut square would leave at
// every join. Where two segments meet, the cells beyond the joining point
// are as far from it for both, so only the first segment's end cap is
// covered there, and the second starts square at its start.
// How far along the axis beyond b the segment's cells reach. Alone, its
// end cap reaches the whole reach. Where a next segment starts at b and
// runs on the same way along the axis, the cells beyond b that are not the
// next segment's own lie in the wedge between the two square ends, which
// reaches no further than the farther of them.
double CSmoothRaster::EndReach(const SegmentCells& s, double length, const QPointF* next)
{
    if (next == nullptr) {
        return s.reach;
    }
    const double nu = (s.xMajor ? next->x() : next->y()) - s.bu;
    const double nv = (s.xMajor ? next->y() : next->x()) - s.bv;
    const double nextLength = std::sqrt(nu * nu + nv * nv);
    if (nextLength == 0 || nu == 0 || (nu > 0) != (s.du > 0)) {
        return s.reach;
    }
    return s.reach * std::max(std::abs(s.dv) / length, std::abs(nv) / nextLength) + 0.01;
}

CSmoothRaster::SegmentCells CSmoothRaster::Segment(QPointF a, QPointF b, double reach, bool startCap,
                                                   const QPointF* next) const
{
    SegmentCells s;
    s.startCap = startCap;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    s.xMajor = std::abs(dx) >= std::abs(dy);
    s.au = s.xMajor ? a.x() : a.y();
    s.av = s.xMajor ? a.y() : a.x();
    s.bu = s.xMajor ? b.x() : b.y();
    s.bv = s.xMajor ? b.y() : b.x();
    s.du = s.xMajor ? dx : dy;
    s.dv = s.xMajor ? dy : dx;
    s.length2 = dx * dx + dy * dy;
    const double length = std::sqrt(s.length2);
    s.slope = s.dv / s.du;
    s.cosine = std::abs(s.du) / length;
    s.across = reach / s.cosine;
    s.reach = reach;
    s.reach2 = reach * reach;
    const QRect& bounds = m_figure;
    const int uLow = s.xMajor ? bounds.left() : bounds.top();
    const int uHigh = s.xMajor ? bounds.right() : bounds.bottom();
    s.vLow = s.xMajor ? bounds.top() : bounds.left();
    s.vHigh = s.xMajor ? bounds.bottom() : bounds.right();
    // Kept to the figure and a pixel beyond, the ends convert to int safely
    // and clamp to the same columns as they would unclamped.
    // Without its start cap a segment begins at the square end through a,
    // which reaches reach x sine along the axis (and a hair more, against
    // rounding; the cells beyond it get no coverage).
    const double startReach = startCap ? reach : reach * std::abs(s.dv) / length + 0.01;
    const double endReach = EndReach(s, length, next);
    const double u0 = s.du > 0 ? s.au - startReach : s.bu - endReach;
    const double u1 = s.du > 0 ? s.bu + endReach : s.au + startReach;
    s.first = std::max(CeilToInt(std::clamp(u0 - 0.5, uLow - 1.0, uHigh + 1.0)), uLow);
    s.last = std::min(FloorToInt(std::clamp(u1 - 0.5, uLow - 1.0, uHigh + 1.0)), uHigh);
    return s;
}

// The coverage of the cell whose centre is (cu, cv) in the segment's terms.
// The fast loops work out the very same expressions, so that every path
// gives the same value to the last bit.
__attribute__((always_inline)) inline double CSmoothRaster::CapsuleCoverage(const SegmentCells& s, double cu, double cv)
{
    const double pu = cu - s.au;
    const double pv = cv - s.av;
    const double along = pu * s.du + pv * s.dv;
    // Beyond an end only the cells within reach of it need a root: the
    // others would get none, and a root is most of what such a cell costs.
    if (along < 0) {
        if (!s.startCap) {
            return 0.0;
        }
        const double d2 = pu * pu + pv * pv;
        return d2 < s.reach2 ? s.reach - std::sqrt(d2) : 0.0;
    }
    if (along > s.length2) {
        const double qu = cu - s.bu;
        const double qv = cv - s.bv;
        const double d2 = qu * qu + qv * qv;
        return d2 < s.reach2 ? s.reach - std::sqrt(d2) : 0.0;
    }
    return s.reach - std::abs(cv - (s.av + pu * s.slope)) * s.cosine;
}

// The point after segment i of m_path, when a segment of some length
// follows it; a segment of no length is a round dot, which covers the
// whole cap.
const QPointF* CSmoothRaster::NextPoint(std::size_t i) const
{
    return i + 2 < m_path.size() && m_path[i + 2] != m_path[i + 1] ? &m_path[i + 2] : nullptr;
}

void CSmoothRaster::CoverSegment(QPointF a, QPointF b, double reach, bool startCap, const QPointF* next)
{
    if (a == b) {
        Disk(a, reach);
        return;
    }
    const SegmentCells s = Segment(a, b, reach, startCap, next);
    if (s.first > s.last) {
        return;
    }
    if (m_complexClip) {
        s.xMajor ? CoverSegmentCells<true, true>(s) : CoverSegmentCells<false, true>(s);
    } else {
        s.xMajor ? CoverSegmentCells<true, false>(s) : CoverSegmentCells<false, false>(s);
    }
}

// The segment walked column by column along its major axis (rows for a
// steep one). Only the cells within reach of the line are visited: every
// cell near the segment is near its line too. In a column whose centres
// all lie between the ends the coverage is linear in the distance across;
// the columns about the ends (a few) take each cell's nearer end into
// account. Without a clip to test, the cells are walked by pointer, which
// is most of what a segment costs; with one, each goes through Cover.
template <bool xMajor, bool clipped> void CSmoothRaster::CoverSegmentCells(const SegmentCells& s)
{
    // The members are read into locals first: every store to a coverage
    // byte could otherwise alias them and force a reload.
    const int left = m_figure.left();
    const int top = m_figure.top();
    const auto width = static_cast<std::ptrdiff_t>(m_figure.width());
    const std::ptrdiff_t cellStep = xMajor ? width : 1;
    std::uint8_t* const coverage = m_coverage.data();
    int* const rowFirst = m_rowFirst.data();
    int* const rowLast = m_rowLast.data();
    const auto* const bits = reinterpret_cast<const std::uint32_t*>(m_bits);
    const std::size_t stride = m_stride;
    const double reach = s.reach;
    const double cosine = s.cosine;
    // The ends of a column are kept to the figure, and a pixel beyond, so
    // that they convert to int safely. They are found by truncating values
    // that are then never negative: a value a hair below a whole number may
    // round up to it on the way, which moves an end by one cell whose
    // centre is the reach away from the line, and such a cell gets no
    // coverage either way.
    const double lowest = s.vLow;
    const double highest = s.vHigh + 2.0;
    const double below = 0.5 - s.across;
    const double above = 0.5 + s.across;
    // A shallow segment has a pixel in each row of a column; rather than
    // widening each row's span column by column, the rows it touched take in
    // all of its columns at the end, which Blend passes over where clear.
    int spanTop = std::numeric_limits<int>::max();
    int spanBottom = -1;
    int spanLeft = std::numeric_limits<int>::max();
    int spanRight = -1;
    for (int u = s.first; u <= s.last; ++u) {
        const double cu = u + 0.5;
        const double line = s.av + (cu - s.au) * s.slope;
        const int v0 = static_cast<int>(std::clamp(line + below, lowest, highest));
        const int v1 = std::min(static_cast<int>(std::clamp(line + above, lowest, highest)) - 1, s.vHigh);
        if (v0 > v1) {
            continue;
        }
        // How far along the segment the column's two outer centres lie: the
        // distance is linear in v, so when both lie between the ends, all do.
        const double pu = cu - s.au;
        const double alongLow = pu * s.du + (v0 + 0.5 - s.av) * s.dv;
        const double alongHigh = pu * s.du + (v1 + 0.5 - s.av) * s.dv;
        const bool between = alongLow >= 0 && alongLow <= s.length2 && alongHigh >= 0 && alongHigh <= s.length2;
        if constexpr (clipped) {
            for (int v = v0; v <= v1; ++v) {
                const double value = CapsuleCoverage(s, cu, v + 0.5);
                Cover(xMajor ? u : v, xMajor ? v : u, value);
            }
            continue;
        }
        // The image pixels under the segment are mostly out of the cache;
        // asked for now, they have arrived by the time Blend mixes into them.
        const auto middle = static_cast<std::size_t>((v0 + v1) / 2);
        const auto alongAxis = static_cast<std::size_t>(u);
        __builtin_prefetch(bits + (xMajor ? middle * stride + alongAxis : alongAxis * stride + middle), 1);
        const int x0 = (xMajor ? u : v0) - left;
        const int y0 = (xMajor ? v0 : u) - top;
        std::uint8_t* cell = coverage + y0 * width + x0;
        // The centres are half-integers, exact in a double, so stepping
        // them by one gives the very values CapsuleCoverage works from.
        double centre = v0 + 0.5;
        if (between) {
            for (int v = v0; v <= v1; ++v, cell += cellStep, centre += 1.0) {
                *cell = std::max(*cell, CoverageValue(reach - std::abs(centre - line) * cosine));
            }
        } else {
            for (int v = v0; v <= v1; ++v, cell += cellStep, centre += 1.0) {
                *cell = std::max(*cell, CoverageValue(CapsuleCoverage(s, cu, centre)));
            }
        }
        if constexpr (xMajor) {
            spanTop = std::min(spanTop, y0);
            spanBottom = std::max(spanBottom, y0 + v1 - v0);
            spanLeft = std::min(spanLeft, x0);
            spanRight = std::max(spanRight, x0);
        }
        if constexpr (!xMajor) {
            // A run of pixels in one row: its span takes in the whole run.
            rowFirst[y0] = std::min(rowFirst[y0], x0);
            rowLast[y0] = std::max(rowLast[y0], x0 + v1 - v0);
        }
    }
    for (int row = spanTop; row <= spanBottom; ++row) {
        rowFirst[row] = std::min(rowFirst[row], spanLeft);
        rowLast[row] = std::max(rowLast[row], spanRight);
    }
}

namespace {

// Pixels whose centre is within half the width + 0.5 get some coverage.
double ReachOf(double width)
{
    return std::max(width, 1.0) / 2.0 + 0.5;
}

}  // namespace

bool CSmoothRaster::BeginPolyline(const QPointF* points, int count, double reach)
{
    if (count <= 0) {
        return false;
    }
    Simplified(points, count, m_path);
    double left = m_path[0].x();
    double right = left;
    double top = m_path[0].y();
    double bottom = top;
    for (const QPointF& p : m_path) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    const QRect box(
        QPoint(static_cast<int>(std::floor(left - reach)) - 1, static_cast<int>(std::floor(top - reach)) - 1),
        QPoint(static_cast<int>(std::ceil(right + reach)) + 1, static_cast<int>(std::ceil(bottom + reach)) + 1));
    return BeginFigure(box & m_bounds);
}

void CSmoothRaster::Polyline(const QPointF* points, int count, double width, std::uint32_t color)
{
    const double reach = ReachOf(width);
    if (!BeginPolyline(points, count, reach)) {
        return;
    }
    // The union of a capsule per segment; a lone point is a round dot.
    const std::size_t n = m_path.size();
    if (n == 1) {
        Disk(m_path[0], reach);
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        CoverSegment(m_path[i], m_path[i + 1], reach, i == 0, NextPoint(i));
    }
    Blend(color);
}

void CSmoothRaster::PolylineReference(const QPointF* points, int count, double width, std::uint32_t color)
{
    const double reach = ReachOf(width);
    if (!BeginPolyline(points, count, reach)) {
        return;
    }
    // A lone point, and each segment of no length, is a round dot.
    std::vector<SegmentCells> segments;
    std::vector<QPointF> dots;
    if (m_path.size() == 1) {
        dots.push_back(m_path[0]);
    }
    for (std::size_t i = 0; i + 1 < m_path.size(); ++i) {
        if (m_path[i] == m_path[i + 1]) {
            dots.push_back(m_path[i]);
        } else {
            segments.push_back(Segment(m_path[i], m_path[i + 1], reach, i == 0, NextPoint(i)));
        }
    }
    for (int y = m_figure.top(); y <= m_figure.bottom(); ++y) {
        for (int x = m_figure.left(); x <= m_figure.right(); ++x) {
            double best = 0;
            for (const QPointF& p : dots) {
                const double ex = x + 0.5 - p.x();
                const double ey = y + 0.5 - p.y();
                best = std::max(best, reach - std::sqrt(ex * ex + ey * ey));
            }
            for (const SegmentCells& s : segments) {
                // A segment covers its columns first..last only; the cells
                // beyond are the next segment's, at least as near to it.
                const int u = s.xMajor ? x : y;
                if (u >= s.first && u <= s.last) {
                    best = std::max(best, s.xMajor ? CapsuleCoverage(s, x + 0.5, y + 0.5)
                                                   : CapsuleCoverage(s, y + 0.5, x + 0.5));
                }
            }
            Cover(x, y, best);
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
