#include "platform/gdi/SmoothRaster.h"

#include "platform/gdi/SmoothRasterCover.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Wider vectors are chosen at run time, where the processor has them.
#if defined(__x86_64__) && defined(__GNUC__)
#define PW_WIDE_VECTORS 1
#endif

namespace tansy {

namespace {

bool HasWideVectors()
{
#if defined(PW_WIDE_VECTORS)
    static const bool kHas = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return kHas;
#else
    return false;
#endif
}

bool HasWidestVectors()
{
#if defined(PW_WIDE_VECTORS)
    static const bool kHas = [] {
        __builtin_cpu_init();
        // The mixes take bytes and words (BW) in vectors of every width (VL).
        return __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0 &&
               __builtin_cpu_supports("avx512vl") != 0;
    }();
    return kHas;
#else
    return false;
#endif
}

}  // namespace

CSmoothRaster::CSmoothRaster(QImage& image, const QRegion* clip, Vectors vectors)
    : m_clip(clip), m_bounds(image.rect()), m_wide(vectors != Vectors::narrow && HasWideVectors()),
      m_widest(vectors == Vectors::widest && m_wide && HasWidestVectors())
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
    m_figure = area;
    return !area.isEmpty();
}

void CSmoothRaster::BeginCoverage()
{
    // The figure's coverage is kept compactly at the start of the buffer,
    // where it stays in the cache.
    const auto rows = static_cast<std::size_t>(m_figure.height());
    // Coverage is kept only for the largest figure so far, not for the whole
    // image: a repaint draws many small figures, and a buffer the size of
    // the window would cost a fresh, zeroed allocation on every repaint.
    // Blend leaves every cell it was given at zero again.
    const std::size_t cells = rows * static_cast<std::size_t>(m_figure.width());
    if (m_coverage.size() < cells) {
        m_coverage.resize(cells, 0);
    }
    m_rowFirst.assign(rows, std::numeric_limits<int>::max());
    m_rowLast.assign(rows, -1);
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

}  // namespace

namespace {

// Pixels whose centre is within half the width + 0.5 get some coverage.
double ReachOf(double width)
{
    return std::max(width, 1.0) / 2.0 + 0.5;
}

}  // namespace

bool CSmoothRaster::BeginPolyline(const QPointF* points, int count)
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
    const double reach = m_reach;
    const QRect box(
        QPoint(static_cast<int>(std::floor(left - reach)) - 1, static_cast<int>(std::floor(top - reach)) - 1),
        QPoint(static_cast<int>(std::ceil(right + reach)) + 1, static_cast<int>(std::ceil(bottom + reach)) + 1));
    if (!BeginFigure(box & m_bounds)) {
        return false;
    }
    // Each row has a whole number of blocks of eight cells, the last ones
    // beyond the figure, so that the cells pair up and the blocks are whole.
    m_distanceStride = static_cast<std::size_t>(m_figure.width() + 7) & ~std::size_t{7};
    const auto rows = static_cast<std::size_t>(m_figure.height());
    const std::size_t cells = m_distanceStride * rows;
    if (m_distance2.size() < cells) {
        m_distance2.resize(cells, kFar);
    }
    m_blockWords = (m_distanceStride / 8 + 63) / 64;
    if (m_rowBlocks.size() < m_blockWords * rows) {
        m_rowBlocks.resize(m_blockWords * rows, 0);
    }
    return true;
}

void CSmoothRaster::Polyline(const QPointF* points, int count, double width, std::uint32_t color)
{
    m_reach = ReachOf(width);
    if (!BeginPolyline(points, count)) {
        return;
    }
    const smooth::CoverGrid grid =
        smooth::GridOf(m_figure, m_reach, m_distance2.data(), static_cast<std::ptrdiff_t>(m_distanceStride),
                       m_rowBlocks.data(), static_cast<std::ptrdiff_t>(m_blockWords));
    const Vectors vectors = m_widest ? Vectors::widest : m_wide ? Vectors::wide : Vectors::narrow;
    smooth::CoverPath(grid, m_path.data(), m_path.size(), vectors);
    BlendDistances(color);
}

void CSmoothRaster::PolylineReference(const QPointF* points, int count, double width, std::uint32_t color)
{
    m_reach = ReachOf(width);
    if (!BeginPolyline(points, count)) {
        return;
    }
    std::vector<smooth::SegmentLine> segments;
    if (m_path.size() == 1) {
        segments.push_back(smooth::Line(m_path[0], m_path[0]));
    }
    for (std::size_t i = 0; i + 1 < m_path.size(); ++i) {
        segments.push_back(smooth::Line(m_path[i], m_path[i + 1]));
    }
    const std::size_t columns = m_distanceStride;
    for (int y = m_figure.top(); y <= m_figure.bottom(); ++y) {
        const auto row = static_cast<std::size_t>(y - m_figure.top());
        for (int x = m_figure.left(); x <= m_figure.right(); ++x) {
            double best = kFar;
            for (const smooth::SegmentLine& s : segments) {
                const double d2 = smooth::Distance2(s, x + 0.5, y + 0.5);
                best = d2 < best ? d2 : best;
            }
            m_distance2[row * columns + static_cast<std::size_t>(x - m_figure.left())] = best;
        }
    }
    // Every cell of every row is blended.
    const auto rows = static_cast<std::size_t>(m_figure.height());
    m_rowFirst.assign(rows, 0);
    m_rowLast.assign(rows, m_figure.width() - 1);
    BlendDistancesPlain(color);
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
    if (BlendEllipse(c.y(), ry, inside2, outside2, scale, color)) {
        return;
    }
    BeginCoverage();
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
