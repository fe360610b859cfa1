// The measuring of a polyline's cells, segment by segment: the boxes of
// short runs in one go, long slanting segments row by row along their band.
#include "platform/gdi/SmoothRasterCover.h"

#include <algorithm>
#include <cmath>

// Wider vectors are chosen at run time, where the processor has them.
#if defined(__x86_64__) && defined(__GNUC__)
#define PW_WIDE_VECTORS 1
#endif
#if defined(PW_WIDE_VECTORS)
#include <immintrin.h>
#endif

namespace tansy::smooth {

namespace {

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

// How far inside its reach a cell must lie to be visited. A cell nearer
// the edge than this would round to no coverage anyway, and the margin
// takes up any rounding in the bounds worked out below.
constexpr double kSlack = 0.001;

}  // namespace

#if defined(__SSE2__)
namespace {

// Takes the cells of one row, pair by pair from column first (even) to
// last (odd) of the figure, down to their distance from the segment. The
// centres step by whole pixels from cx, which is exact, so every pair is
// measured at the very centres that the plain twin measures.
__attribute__((always_inline)) inline __m128d PairDistance2(__m128d centres, __m128d ax, __m128d py, __m128d dx,
                                                            __m128d dy, __m128d inverse, __m128d alongY)
{
    const __m128d px = _mm_sub_pd(centres, ax);
    __m128d t = _mm_mul_pd(_mm_add_pd(_mm_mul_pd(px, dx), alongY), inverse);
    t = _mm_min_pd(_mm_max_pd(t, _mm_setzero_pd()), _mm_set1_pd(1.0));
    const __m128d ex = _mm_sub_pd(px, _mm_mul_pd(t, dx));
    const __m128d ey = _mm_sub_pd(py, _mm_mul_pd(t, dy));
    return _mm_add_pd(_mm_mul_pd(ex, ex), _mm_mul_pd(ey, ey));
}

// Takes the cells of one row, pair by pair from column first (even) to
// last (odd) of the figure, down to their distance from the segment. The
// centres step by whole pixels from cx, which is exact, so every pair is
// measured at the very centres that the plain twin measures. With kPairs
// above 0 the row takes that many pairs from first whatever last is: a
// loop of a known length, which the processor never mispredicts.
template <int kPairs>
__attribute__((always_inline)) inline void CoverPairs(double* cells, int first, int last, double cx, __m128d ax,
                                                      __m128d py, __m128d dx, __m128d dy, __m128d inverse)
{
    const __m128d alongY = _mm_mul_pd(py, dy);
    const __m128d two = _mm_set1_pd(2.0);
    __m128d centres = _mm_set_pd(cx + first + 1.0, cx + first);
    const int end = kPairs > 0 ? first + 2 * kPairs : last;
    for (int x = first; x < end; x += 2) {
        const __m128d d2 = PairDistance2(centres, ax, py, dx, dy, inverse, alongY);
        _mm_storeu_pd(cells + x, _mm_min_pd(d2, _mm_loadu_pd(cells + x)));
        centres = _mm_add_pd(centres, two);
    }
}

}  // namespace
#endif

namespace {

// The box of a short segment: rows of six cells from cells, the first cell
// at column centre cx and the first row at row centre cy.
struct ShortBox {
    double* cells;
    std::ptrdiff_t width;
    int rows;
    double cx;
    double cy;
    // The segment: ax, ay, dx, dy and the inverse of its squared length.
    double line[5];
    // The word of the first row's marks that the box's blocks are in, the
    // words from one row's marks to the next, and the blocks' bits.
    std::uint64_t* marks;
    std::ptrdiff_t markStride;
    std::uint64_t bits;
};

// Each row's six cells as three pairs: a loop of a known length, which the
// processor never mispredicts.
void CoverShortBox(const ShortBox& box)
{
    const double ax = box.line[0];
    const double ay = box.line[1];
    for (int row = 0; row < box.rows; ++row) {
        box.marks[row * box.markStride] |= box.bits;
        double* const cells = box.cells + row * box.width;
        const double cy = box.cy + row;
#if defined(__SSE2__)
        CoverPairs<3>(cells, 0, 5, box.cx, _mm_set1_pd(ax), _mm_set1_pd(cy - ay), _mm_set1_pd(box.line[2]),
                      _mm_set1_pd(box.line[3]), _mm_set1_pd(box.line[4]));
#else
        for (int x = 0; x < 6; ++x) {
            const double px = box.cx + x - ax;
            const double py = cy - ay;
            const double t = std::clamp((px * box.line[2] + py * box.line[3]) * box.line[4], 0.0, 1.0);
            const double ex = px - t * box.line[2];
            const double ey = py - t * box.line[3];
            const double d2 = ex * ex + ey * ey;
            cells[x] = d2 < cells[x] ? d2 : cells[x];
        }
#endif
    }
}

#if defined(PW_WIDE_VECTORS)
// The same rows four cells and two at a time, where the processor has the
// wider vectors. Lane by lane the operations are PairDistance2's, with no
// fused multiply-add, which would round differently.
__attribute__((target("avx2"), always_inline)) inline void CoverShortBoxWide(const ShortBox& box)
{
    const __m256d ax4 = _mm256_set1_pd(box.line[0]);
    const __m256d dx4 = _mm256_set1_pd(box.line[2]);
    const __m256d dy4 = _mm256_set1_pd(box.line[3]);
    const __m256d inverse4 = _mm256_set1_pd(box.line[4]);
    const __m256d zero4 = _mm256_setzero_pd();
    const __m256d one4 = _mm256_set1_pd(1.0);
    const __m256d centres4 = _mm256_set_pd(box.cx + 3.0, box.cx + 2.0, box.cx + 1.0, box.cx);
    const __m128d ax2 = _mm256_castpd256_pd128(ax4);
    const __m128d dx2 = _mm256_castpd256_pd128(dx4);
    const __m128d dy2 = _mm256_castpd256_pd128(dy4);
    const __m128d inverse2 = _mm256_castpd256_pd128(inverse4);
    const __m128d centres2 = _mm_set_pd(box.cx + 5.0, box.cx + 4.0);
    const __m128d zero2 = _mm_setzero_pd();
    const __m128d one2 = _mm_set1_pd(1.0);
    const __m256d px4 = _mm256_sub_pd(centres4, ax4);
    const __m128d px2 = _mm_sub_pd(centres2, ax2);
    const __m256d alongX4 = _mm256_mul_pd(px4, dx4);
    const __m128d alongX2 = _mm_mul_pd(px2, dx2);
    for (int row = 0; row < box.rows; ++row) {
        box.marks[row * box.markStride] |= box.bits;
        double* const cells = box.cells + row * box.width;
        const double py = (box.cy + row) - box.line[1];
        const __m256d py4 = _mm256_set1_pd(py);
        const __m256d alongY4 = _mm256_mul_pd(py4, dy4);
        __m256d t4 = _mm256_mul_pd(_mm256_add_pd(alongX4, alongY4), inverse4);
        t4 = _mm256_min_pd(_mm256_max_pd(t4, zero4), one4);
        const __m256d ex4 = _mm256_sub_pd(px4, _mm256_mul_pd(t4, dx4));
        const __m256d ey4 = _mm256_sub_pd(py4, _mm256_mul_pd(t4, dy4));
        const __m256d d4 = _mm256_add_pd(_mm256_mul_pd(ex4, ex4), _mm256_mul_pd(ey4, ey4));
        _mm256_storeu_pd(cells, _mm256_min_pd(d4, _mm256_loadu_pd(cells)));
        const __m128d py2 = _mm256_castpd256_pd128(py4);
        const __m128d alongY2 = _mm256_castpd256_pd128(alongY4);
        __m128d t2 = _mm_mul_pd(_mm_add_pd(alongX2, alongY2), inverse2);
        t2 = _mm_min_pd(_mm_max_pd(t2, zero2), one2);
        const __m128d ex2 = _mm_sub_pd(px2, _mm_mul_pd(t2, dx2));
        const __m128d ey2 = _mm_sub_pd(py2, _mm_mul_pd(t2, dy2));
        const __m128d d2 = _mm_add_pd(_mm_mul_pd(ex2, ex2), _mm_mul_pd(ey2, ey2));
        _mm_storeu_pd(cells + 4, _mm_min_pd(d2, _mm_loadu_pd(cells + 4)));
    }
}

// GCC 12's headers hand the 512-bit min and max an undefined vector for
// the lanes they never mask off, which it then warns may be uninitialized.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// A row's six cells in one vector of eight, where the processor has the
// widest vectors, the two beyond them masked off: neither read nor written,
// as they may lie in a block that is not marked. Lane by lane the
// operations are PairDistance2's, with no fused multiply-add (the file is
// built without contraction), which would round differently.
__attribute__((target("avx512f"), always_inline)) inline void CoverShortBoxWidest(const ShortBox& box)
{
    constexpr __mmask8 kSix = 0x3F;
    const __m512d ax = _mm512_set1_pd(box.line[0]);
    const __m512d dx = _mm512_set1_pd(box.line[2]);
    const __m512d dy = _mm512_set1_pd(box.line[3]);
    const __m512d inverse = _mm512_set1_pd(box.line[4]);
    const __m512d zero = _mm512_setzero_pd();
    const __m512d one = _mm512_set1_pd(1.0);
    const __m512d centres =
        _mm512_add_pd(_mm512_set1_pd(box.cx), _mm512_set_pd(7.0, 6.0, 5.0, 4.0, 3.0, 2.0, 1.0, 0.0));
    const __m512d px = _mm512_sub_pd(centres, ax);
    const __m512d alongX = _mm512_mul_pd(px, dx);
    for (int row = 0; row < box.rows; ++row) {
        box.marks[row * box.markStride] |= box.bits;
        double* const cells = box.cells + row * box.width;
        const __m512d py = _mm512_set1_pd((box.cy + row) - box.line[1]);
        __m512d t = _mm512_mul_pd(_mm512_add_pd(alongX, _mm512_mul_pd(py, dy)), inverse);
        t = _mm512_min_pd(_mm512_max_pd(t, zero), one);
        const __m512d ex = _mm512_sub_pd(px, _mm512_mul_pd(t, dx));
        const __m512d ey = _mm512_sub_pd(py, _mm512_mul_pd(t, dy));
        const __m512d d = _mm512_add_pd(_mm512_mul_pd(ex, ex), _mm512_mul_pd(ey, ey));
        _mm512_mask_storeu_pd(cells, kSix, _mm512_min_pd(d, _mm512_maskz_loadu_pd(kSix, cells)));
    }
}
#endif

}  // namespace

namespace {

// Marks the blocks of eight cells from first to last in a row's words.
inline void MarkBlocks(std::uint64_t* row, int first, int last)
{
    for (int block = first >> 3; block <= last >> 3; ++block) {
        row[block >> 6] |= std::uint64_t{1} << (block & 63);
    }
}

// The rows and columns of the cells that may lie within reach of a segment.
struct CellBox {
    int y0;
    int y1;
    int x0;
    int x1;
};

// The segment's bounding box widened by the reach, in cells of the figure;
// false when none of it is in the figure.
__attribute__((always_inline)) inline bool BoxOf(const CoverGrid& g, const SegmentLine& s, CellBox& box)
{
    const double reach = g.reach;
    const double boxLeft = std::clamp(std::min(s.ax, s.ax + s.dx) - reach - 0.5, g.left, g.right);
    const double boxRight = std::clamp(std::max(s.ax, s.ax + s.dx) + reach - 0.5, g.left, g.right);
    box.y0 = std::max(CeilToInt(std::clamp(std::min(s.ay, s.ay + s.dy) - reach - 0.5, g.top, g.bottom)), g.figureTop);
    box.y1 =
        std::min(FloorToInt(std::clamp(std::max(s.ay, s.ay + s.dy) + reach - 0.5, g.top, g.bottom)), g.figureBottom);
    // Both box edges are at least -1 here, so truncation after adding 2 is
    // floor. The first cell is the one after floor(boxLeft), not
    // ceil(boxLeft): the two differ only for a cell at the very edge of the
    // reach, which gets no coverage.
    box.x0 = std::max(static_cast<int>(boxLeft + 3.0) - 2, g.figureLeft);
    box.x1 = std::min(static_cast<int>(boxRight + 2.0) - 2, g.figureRight);
    return box.y0 <= box.y1 && box.x0 <= box.x1;
}

// Whether the segment is short across, as the runs of a curve are, so that
// its whole box is measured rather than its band row by row.
__attribute__((always_inline)) inline bool ShortAcross(const CoverGrid& g, const SegmentLine& s)
{
    return std::min(std::abs(s.dx), std::abs(s.dy)) <= 2.0 * g.reach + 1.0;
}

// The box of a short segment as three pairs of cells a row, where its
// cells fit in them (as they nearly always do: most boxes of a curve take
// two or three pairs a row, and within the padded row all take three);
// false where they do not.
__attribute__((always_inline)) inline bool ShortBoxOf(const CoverGrid& g, const SegmentLine& s, const CellBox& b,
                                                      ShortBox& box)
{
    const int first = (b.x0 - g.figureLeft) & ~1;
    const int pairs = (((b.x1 - g.figureLeft) | 1) - first + 1) / 2;
    if (pairs > 3 || first + 6 > g.width) {
        return false;
    }
    // The six cells lie in one block or two, and the blocks nearly always
    // in one word, which the kernel marks row by row as it goes; a second
    // word is marked here.
    const std::uint64_t firstBit = std::uint64_t{1} << ((first >> 3) & 63);
    const std::uint64_t lastBit = std::uint64_t{1} << (((first + 5) >> 3) & 63);
    const std::ptrdiff_t firstWord = first >> 9;
    const std::ptrdiff_t lastWord = (first + 5) >> 9;
    if (lastWord != firstWord) {
        for (int y = b.y0; y <= b.y1; ++y) {
            g.blocks[static_cast<std::ptrdiff_t>(y) * g.words + lastWord] |= lastBit;
        }
    }
    box = ShortBox{g.distance2 + static_cast<std::ptrdiff_t>(b.y0) * g.width + first,
                   g.width,
                   b.y1 - b.y0 + 1,
                   g.cx + first,
                   b.y0 + 0.5,
                   {s.ax, s.ay, s.dx, s.dy, s.inverse},
                   g.blocks + static_cast<std::ptrdiff_t>(b.y0) * g.words + firstWord,
                   g.words,
                   lastWord == firstWord ? firstBit | lastBit : firstBit};
    return true;
}

// The cells of one row from x0 to x1, by whole pairs, the first of each at
// an even column of the figure, so that the next segment reads each pair as
// it was written; a cell more is measured at each end at most.
inline void CoverRow(const CoverGrid& g, const SegmentLine& s, int y, int x0, int x1)
{
    const int first = (x0 - g.figureLeft) & ~1;
    const int last = (x1 - g.figureLeft) | 1;
    double* const cells = g.distance2 + static_cast<std::ptrdiff_t>(y) * g.width;
    const double cy = y + 0.5;
#if defined(__SSE2__)
    CoverPairs<0>(cells, first, last, g.cx, _mm_set1_pd(s.ax), _mm_set1_pd(cy - s.ay), _mm_set1_pd(s.dx),
                  _mm_set1_pd(s.dy), _mm_set1_pd(s.inverse));
#else
    for (int x = first; x <= last; ++x) {
        const double d2 = Distance2(s, g.cx + x, cy);
        cells[x] = d2 < cells[x] ? d2 : cells[x];
    }
#endif
    MarkBlocks(g.blocks + static_cast<std::ptrdiff_t>(y) * g.words, first, last);
}

// The cells of a segment whose box does not fit three pairs a row. A
// short one takes its whole box row by row. A long slanting one would
// measure far more of its box than its band, so each row takes only the
// cells within reach of its line.
__attribute__((noinline)) void CoverRows(const CoverGrid& g, const SegmentLine& s, const CellBox& b)
{
    if (ShortAcross(g, s)) {
        for (int y = b.y0; y <= b.y1; ++y) {
            CoverRow(g, s, y, b.x0, b.x1);
        }
        return;
    }
    // Along a row the line crosses at ax + (cy - ay) dx / dy, and its band
    // of reach spans reach |d| / |dy| either side.
    const double run = s.dx / s.dy;
    const double half = g.reach * std::sqrt(s.dx * s.dx + s.dy * s.dy) / std::abs(s.dy);
    for (int y = b.y0; y <= b.y1; ++y) {
        const double cross = s.ax + (y + 0.5 - s.ay) * run;
        const double low = std::clamp(cross - half - 0.5, g.left, g.right);
        const double high = std::clamp(cross + half - 0.5, g.left, g.right);
        const int x0 = std::max(static_cast<int>(low + 3.0) - 2, b.x0);
        const int x1 = std::min(static_cast<int>(high + 2.0) - 2, b.x1);
        if (x0 <= x1) {
            CoverRow(g, s, y, x0, x1);
        }
    }
}

// The cells within reach of the segment. Each takes the smaller of its
// distance so far and this one's, so that the polyline is the union of its
// segments' round-ended bands, with round joins and no notch or corner at
// any of its points. Measuring a cell beyond the reach does no harm, as its
// true distance leaves it right; what a segment costs is its rows and pairs
// of cells. A short segment, as the runs of a curve are, takes every cell
// of its bounding box widened by the reach: a few rows of a few pairs, with
// nothing worked out per row.
void CoverSegment(const CoverGrid& g, const SegmentLine& s)
{
    CellBox b{};
    if (!BoxOf(g, s, b)) {
        return;
    }
    ShortBox box{};
    if (ShortAcross(g, s) && ShortBoxOf(g, s, b, box)) {
        CoverShortBox(box);
        return;
    }
    CoverRows(g, s, b);
}

#if defined(PW_WIDE_VECTORS)
// Every segment of a path, in the wider vectors: the loop is the same as
// CoverSegment's, but with the short box's kernel inline, so that a curve's
// thousands of runs of a few pixels pay no call and no set-up of their own.
__attribute__((target("avx2"))) void CoverPathWide(const CoverGrid& g, const QPointF* path, std::size_t count)
{
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const SegmentLine s = Line(path[i], path[i + 1]);
        CellBox b{};
        if (!BoxOf(g, s, b)) {
            continue;
        }
        ShortBox box{};
        if (ShortAcross(g, s) && ShortBoxOf(g, s, b, box)) {
            CoverShortBoxWide(box);
            continue;
        }
        CoverRows(g, s, b);
    }
}

// The same loop with the kernel in the widest vectors.
__attribute__((target("avx512f"))) void CoverPathWidest(const CoverGrid& g, const QPointF* path, std::size_t count)
{
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const SegmentLine s = Line(path[i], path[i + 1]);
        CellBox b{};
        if (!BoxOf(g, s, b)) {
            continue;
        }
        ShortBox box{};
        if (ShortAcross(g, s) && ShortBoxOf(g, s, b, box)) {
            CoverShortBoxWidest(box);
            continue;
        }
        CoverRows(g, s, b);
    }
}
#pragma GCC diagnostic pop
#endif

}  // namespace

CoverGrid GridOf(const QRect& figure, double reach, double* distance2, std::ptrdiff_t columns, std::uint64_t* blocks,
                 std::ptrdiff_t words)
{
    return CoverGrid{reach - kSlack,
                     figure.left() - 1.0,
                     figure.right() + 1.0,
                     figure.top() - 1.0,
                     figure.bottom() + 1.0,
                     figure.left(),
                     figure.top(),
                     figure.right(),
                     figure.bottom(),
                     figure.left() + 0.5,
                     distance2 - static_cast<std::ptrdiff_t>(figure.top()) * columns,
                     columns,
                     blocks - static_cast<std::ptrdiff_t>(figure.top()) * words,
                     words};
}

void CoverPath(const CoverGrid& grid, const QPointF* path, std::size_t count, CSmoothRaster::Vectors vectors)
{
    if (count == 1) {
        CoverSegment(grid, Line(path[0], path[0]));
        return;
    }
#if defined(PW_WIDE_VECTORS)
    if (vectors == CSmoothRaster::Vectors::widest) {
        CoverPathWidest(grid, path, count);
        return;
    }
    if (vectors == CSmoothRaster::Vectors::wide) {
        CoverPathWide(grid, path, count);
        return;
    }
#else
    static_cast<void>(vectors);
#endif
    for (std::size_t i = 0; i + 1 < count; ++i) {
        CoverSegment(grid, Line(path[i], path[i + 1]));
    }
}

}  // namespace tansy::smooth
