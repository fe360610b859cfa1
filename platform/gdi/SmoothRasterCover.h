#pragma once
// The measuring of a polyline's cells: each cell's squared distance to the
// nearest of the polyline's segments, which the blend then turns into
// coverage. Shared by the raster's fast path and its plain twin, which must
// measure every cell with the very same operations.

#include "platform/gdi/SmoothRaster.h"

#include <QPointF>
#include <QRect>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tansy::smooth {

// A segment of the polyline being drawn, from a by d; inverse is
// 1 / |d|^2, or 0 for a segment of no length, which is then its point.
struct SegmentLine {
    double ax;
    double ay;
    double dx;
    double dy;
    double inverse;
};

// The squared distance from the centre (cx, cy) to the segment: to the
// nearest point of it, which is along the line between the ends and the
// nearer end beyond them. The fast loop works it out for two cells at once
// with the very same operations lane by lane, and the plain twin one cell
// at a time, so the two give the same value to the last bit. Neither has a
// branch, so that a run of cells costs the same wherever along the segment
// it lies.
#if defined(__SSE2__)
__attribute__((always_inline)) inline double Distance2(const SegmentLine& s, double cx, double cy)
{
    const __m128d px = _mm_sub_sd(_mm_set_sd(cx), _mm_set_sd(s.ax));
    const __m128d py = _mm_sub_sd(_mm_set_sd(cy), _mm_set_sd(s.ay));
    const __m128d dx = _mm_set_sd(s.dx);
    const __m128d dy = _mm_set_sd(s.dy);
    __m128d t = _mm_mul_sd(_mm_add_sd(_mm_mul_sd(px, dx), _mm_mul_sd(py, dy)), _mm_set_sd(s.inverse));
    t = _mm_min_sd(_mm_max_sd(t, _mm_setzero_pd()), _mm_set_sd(1.0));
    const __m128d ex = _mm_sub_sd(px, _mm_mul_sd(t, dx));
    const __m128d ey = _mm_sub_sd(py, _mm_mul_sd(t, dy));
    return _mm_cvtsd_f64(_mm_add_sd(_mm_mul_sd(ex, ex), _mm_mul_sd(ey, ey)));
}

#else
__attribute__((always_inline)) inline double Distance2(const SegmentLine& s, double cx, double cy)
{
    const double px = cx - s.ax;
    const double py = cy - s.ay;
    const double t = std::clamp((px * s.dx + py * s.dy) * s.inverse, 0.0, 1.0);
    const double ex = px - t * s.dx;
    const double ey = py - t * s.dy;
    return ex * ex + ey * ey;
}
#endif

__attribute__((always_inline)) inline SegmentLine Line(const QPointF& a, const QPointF& b)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double length2 = dx * dx + dy * dy;
    return SegmentLine{a.x(), a.y(), dx, dy, length2 > 0 ? 1.0 / length2 : 0.0};
}

// The figure as every segment of a polyline sees it, worked out once for
// the polyline rather than once for each of its segments.
struct CoverGrid {
    // How far from a segment a cell is visited.
    double reach;
    // The figure's edges one cell further out, which a box is held to
    // before it is turned into cells.
    double left;
    double right;
    double top;
    double bottom;
    int figureLeft;
    int figureTop;
    int figureRight;
    int figureBottom;
    // The centre of the figure's first column.
    double cx;
    // The distances and the block marks, each addressed by device row.
    double* distance2;
    std::ptrdiff_t width;
    std::uint64_t* blocks;
    std::ptrdiff_t words;
};

// The grid of a figure whose cells within reach of the polyline get some
// coverage: distance2 holds rows of columns cells from the figure's first,
// blocks rows of words words of one bit per block of eight cells.
CoverGrid GridOf(const QRect& figure, double reach, double* distance2, std::ptrdiff_t columns, std::uint64_t* blocks,
                 std::ptrdiff_t words);

// Measures the cells within reach of every segment of the path (a lone
// point is a segment of no length, a round dot) in the given vectors, each
// cell taking the smaller of its distance so far and the segment's, and
// marks the blocks of eight cells it wrote.
void CoverPath(const CoverGrid& grid, const QPointF* path, std::size_t count, CSmoothRaster::Vectors vectors);

}  // namespace tansy::smooth
