// Mixing a figure's coverage into the image: the coverage bytes of dots,
// and the distances of a polyline's cells, which become coverage here.
#include "platform/gdi/SmoothRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Wider vectors are chosen at run time, where the processor has them.
#if defined(__x86_64__) && defined(__GNUC__)
#define PW_WIDE_VECTORS 1
#include <immintrin.h>
#endif

namespace tansy {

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


// Each cell that a segment came near is mixed by its coverage, the reach
// less its distance from the polyline, and set back to kFar. Only cells
// within reach take a root: well inside the line the coverage is full.
// This is the plain loop, a cell at a time.
void CSmoothRaster::BlendDistancesPlain(std::uint32_t color)
{
    const double reach = m_reach;
    const double reach2 = reach * reach;
    const double full2 = reach > 1.0 ? (reach - 1.0) * (reach - 1.0) : -1.0;
    const auto width = static_cast<int>(m_figure.width());
    const std::size_t rows = m_rowFirst.size();
    double* const distance2 = m_distance2.data();
    auto* const image = reinterpret_cast<std::uint32_t*>(m_bits) + static_cast<std::size_t>(m_figure.top()) * m_stride +
                        static_cast<std::size_t>(m_figure.left());
    for (std::size_t row = 0; row < rows; ++row) {
        const int first = m_rowFirst[row];
        const int last = std::min(m_rowLast[row], width - 1);
        double* cells = distance2 + row * m_distanceStride;
        std::uint32_t* line = image + row * m_stride;
        // The cell beyond the figure, when a pair took it in.
        if (m_rowLast[row] == width) {
            cells[width] = kFar;
        }
        for (int x = first; x <= last; ++x) {
            const double d2 = cells[x];
            if (d2 >= reach2) {
                cells[x] = kFar;
                continue;
            }
            cells[x] = kFar;
            std::uint8_t value = d2 <= full2 ? 255 : CoverageValue(reach - std::sqrt(d2));
            if (value == 0 || (m_complexClip && !m_clip->contains(QPoint(m_figure.left() + x,
                                                                         m_figure.top() + static_cast<int>(row))))) {
                continue;
            }
            MixPixel(value, line[x], color);
        }
    }
}


#if defined(__SSE2__)
namespace {

// The coverage of two neighbouring cells, 0..255 in the low two 32-bit
// lanes, from their squared distances: none at the reach or beyond, full
// well inside, and between them the reach less the distance, rounded as
// CoverageValue rounds it. Lane by lane these are the plain loop's very
// operations, so the values are the same to the last bit; only here both
// lanes take the root.
inline __m128i PairValues(__m128d d2, __m128d reach, __m128d reach2, __m128d full2)
{
    const __m128d one = _mm_set1_pd(1.0);
    const __m128d partial = _mm_sub_pd(reach, _mm_sqrt_pd(d2));
    const __m128d rounded = _mm_max_pd(
        _mm_add_pd(_mm_mul_pd(_mm_min_pd(partial, one), _mm_set1_pd(255.0)), _mm_set1_pd(0.5)), _mm_setzero_pd());
    const __m128d full = _mm_cmple_pd(d2, full2);
    const __m128d value = _mm_or_pd(_mm_and_pd(full, _mm_set1_pd(255.0)), _mm_andnot_pd(full, rounded));
    return _mm_cvttpd_epi32(_mm_andnot_pd(_mm_cmpge_pd(d2, reach2), value));
}

// Mixes two neighbouring pixels by their values (from PairValues) with
// MixPixel's integer steps, each channel in a 16-bit lane, where no step
// exceeds 65,407; a pixel of value 0 is left exactly as it was. source is
// the colour's channels, one to a 16-bit lane, twice over.
inline void MixPair(std::uint32_t* pixels, __m128i values, __m128i source)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i under = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels));
    // a0 a0 a1 a1 as 32 bits, packed to 16 and doubled: a0 in the first
    // pixel's four lanes, a1 in the second's.
    const __m128i twice = _mm_unpacklo_epi32(values, values);
    const __m128i packed = _mm_packs_epi32(twice, twice);
    const __m128i a = _mm_unpacklo_epi16(packed, packed);
    const __m128i target = _mm_unpacklo_epi8(under, zero);
    const __m128i y = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(source, a),
                                                  _mm_mullo_epi16(target, _mm_sub_epi16(_mm_set1_epi16(255), a))),
                                    _mm_set1_epi16(127));
    const __m128i mixed16 =
        _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(y, _mm_set1_epi16(1)), _mm_srli_epi16(y, 8)), 8);
    const __m128i mixed =
        _mm_or_si128(_mm_packus_epi16(mixed16, zero), _mm_set1_epi32(static_cast<int>(0xFF000000U)));
    const __m128i keep = _mm_cmpeq_epi32(values, zero);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(pixels),
                     _mm_or_si128(_mm_and_si128(keep, under), _mm_andnot_si128(keep, mixed)));
}

#if defined(PW_WIDE_VECTORS)
// PairValues for four cells.
__attribute__((target("avx2"), always_inline)) inline __m128i QuadValues(__m256d d2, __m256d reach, __m256d reach2,
                                                                        __m256d full2)
{
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d scale = _mm256_set1_pd(255.0);
    const __m256d partial = _mm256_sub_pd(reach, _mm256_sqrt_pd(d2));
    const __m256d rounded = _mm256_max_pd(
        _mm256_add_pd(_mm256_mul_pd(_mm256_min_pd(partial, one), scale), _mm256_set1_pd(0.5)), _mm256_setzero_pd());
    const __m256d inside = _mm256_cmp_pd(d2, full2, _CMP_LE_OQ);
    const __m256d value = _mm256_or_pd(_mm256_and_pd(inside, scale), _mm256_andnot_pd(inside, rounded));
    return _mm256_cvttpd_epi32(_mm256_andnot_pd(_mm256_cmp_pd(d2, reach2, _CMP_GE_OQ), value));
}

// A whole block of eight cells inside the figure, where the processor has
// the wider vectors: the same operations as PairValues and MixPair lane by
// lane, four cells at a time, so that a root costs a quarter of a cell's
// share of the time rather than half. Out of reach, the block only clears.
__attribute__((target("avx2"))) void BlendBlockWide(double* cells, std::uint32_t* pixels, double r, double full,
                                                    std::uint32_t color)
{
    const __m256d low = _mm256_loadu_pd(cells);
    const __m256d high = _mm256_loadu_pd(cells + 4);
    const __m256d far = _mm256_set1_pd(std::numeric_limits<double>::infinity());
    _mm256_storeu_pd(cells, far);
    _mm256_storeu_pd(cells + 4, far);
    const __m256d reach2 = _mm256_set1_pd(r * r);
    if (_mm256_movemask_pd(_mm256_cmp_pd(_mm256_min_pd(low, high), reach2, _CMP_LT_OQ)) == 0) {
        return;
    }
    const __m256d reach = _mm256_set1_pd(r);
    const __m256d full2 = _mm256_set1_pd(full);
    const __m256i source = _mm256_cvtepu8_epi16(_mm_set1_epi32(static_cast<int>(color)));
    const __m256i max = _mm256_set1_epi16(255);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000U));
    for (std::ptrdiff_t quad = 0; quad < 2; ++quad) {
        const __m128i a32 = QuadValues(quad == 0 ? low : high, reach, reach2, full2);
        const __m128i keep = _mm_cmpeq_epi32(a32, _mm_setzero_si128());
        if (_mm_movemask_epi8(keep) == 0xFFFF) {
            continue;
        }
        // a0 a1 a2 a3 to 16 bits, each in its pixel's four lanes.
        const __m128i a16 = _mm_packs_epi32(a32, a32);
        const __m128i pairs = _mm_unpacklo_epi16(a16, a16);
        const __m256i a = _mm256_set_m128i(_mm_unpackhi_epi32(pairs, pairs), _mm_unpacklo_epi32(pairs, pairs));
        std::uint32_t* const target = pixels + quad * 4;
        const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target));
        const __m256i t = _mm256_cvtepu8_epi16(under);
        const __m256i y = _mm256_add_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(source, a), _mm256_mullo_epi16(t, _mm256_sub_epi16(max, a))),
            _mm256_set1_epi16(127));
        const __m256i mixed16 = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_add_epi16(y, _mm256_set1_epi16(1)), _mm256_srli_epi16(y, 8)), 8);
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(mixed16, mixed16), 0x08);
        const __m128i mixed = _mm_or_si128(_mm256_castsi256_si128(packed), opaque);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target),
                         _mm_or_si128(_mm_and_si128(keep, under), _mm_andnot_si128(keep, mixed)));
    }
}

// GCC 12's headers hand the 512-bit min and max an undefined vector for
// the lanes they never mask off, which it then warns may be uninitialized.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// The cells of a polyline's figure and the pixels under them, as the fast
// loops walk them.
struct FigureCells {
    // For each row, words of one bit per block of eight cells to blend.
    std::uint64_t* blocks;
    std::size_t words;
    std::size_t rows;
    // The squared distances, rows of columns cells.
    double* distance2;
    std::size_t columns;
    // The pixel under the figure's first cell, rows of stride pixels, of
    // which width lie under the figure.
    std::uint32_t* image;
    std::size_t stride;
    int width;
};

// Mixes up to eight pixels by their values, each channel in a 16-bit lane,
// with MixPixel's integer steps as in BlendBlockWide; only the pixels of
// covered are read and written.
__attribute__((target("avx512f,avx512bw,avx512vl"), always_inline)) inline void MixEightWidest(
    std::uint32_t* pixels, __m256i a32, __mmask8 covered, __m512i source)
{
    // Each value in the four 16-bit lanes of its pixel.
    const __m512i a64 = _mm512_cvtepu32_epi64(a32);
    const __m512i spread = _mm512_set4_epi32(0x09080908, 0x09080908, 0x01000100, 0x01000100);
    const __m512i a = _mm512_shuffle_epi8(a64, spread);
    const __m512i under = _mm512_cvtepu8_epi16(_mm256_maskz_loadu_epi32(covered, pixels));
    const __m512i rest = _mm512_sub_epi16(_mm512_set1_epi16(255), a);
    const __m512i y = _mm512_add_epi16(
        _mm512_add_epi16(_mm512_mullo_epi16(source, a), _mm512_mullo_epi16(under, rest)), _mm512_set1_epi16(127));
    const __m512i mixed16 =
        _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(y, _mm512_set1_epi16(1)), _mm512_srli_epi16(y, 8)), 8);
    const __m256i mixed =
        _mm256_or_si256(_mm512_cvtepi16_epi8(mixed16), _mm256_set1_epi32(static_cast<int>(0xFF000000U)));
    _mm256_mask_storeu_epi32(pixels, covered, mixed);
}

// The rows of a filled ellipse as FillEllipse works them out: the squared
// share of each column, the centre row and radius, and the bounds of the
// rim, over the pixels from the first one of the figure.
struct EllipseRows {
    const double* columns;
    int width;
    int top;
    int rows;
    double cy;
    double ry;
    double inside2;
    double outside2;
    double scale;
    std::uint32_t* image;
    std::size_t stride;
};

// A block in the widest vectors: its eight cells in one vector, so that
// one root serves them all, and its pixels mixed at once. Only the pixels
// of the figure (inside, the lanes of mask) are touched, and only those of
// some coverage. The values are QuadValues' lane by lane (the file is built
// without fused multiply-adds, which would round differently).
__attribute__((target("avx512f,avx512bw,avx512vl"), always_inline)) inline void
BlendBlockWidest(double* cells, std::uint32_t* pixels, __mmask8 inside, __m512d reach, __m512d reach2, __m512d full2,
                 __m512i source)
{
    const __m512d d2 = _mm512_loadu_pd(cells);
    _mm512_storeu_pd(cells, _mm512_set1_pd(std::numeric_limits<double>::infinity()));
    const __mmask8 near = _mm512_cmp_pd_mask(d2, reach2, _CMP_LT_OQ);
    if (near == 0) {
        return;
    }
    const __m512d scale = _mm512_set1_pd(255.0);
    const __m512d partial = _mm512_sub_pd(reach, _mm512_sqrt_pd(d2));
    const __m512d rounded = _mm512_max_pd(
        _mm512_add_pd(_mm512_mul_pd(_mm512_min_pd(partial, _mm512_set1_pd(1.0)), scale), _mm512_set1_pd(0.5)),
        _mm512_setzero_pd());
    const __mmask8 full = _mm512_cmp_pd_mask(d2, full2, _CMP_LE_OQ);
    const __m512d value = _mm512_maskz_mov_pd(near, _mm512_mask_blend_pd(full, rounded, scale));
    const __m256i a32 = _mm512_cvttpd_epi32(value);
    const __mmask8 covered = _mm256_mask_cmpneq_epi32_mask(inside, a32, _mm256_setzero_si256());
    if (covered != 0) {
        MixEightWidest(pixels, a32, covered, source);
    }
}

// The whole figure in the widest vectors, block by marked block, with its
// constants set up once; the last block of a row that the figure's edge
// cuts through is masked at the edge.
__attribute__((target("avx512f,avx512bw,avx512vl"))) void BlendFigureWidest(const FigureCells& f, double r, double full,
                                                                            std::uint32_t color)
{
    const __m512d reach = _mm512_set1_pd(r);
    const __m512d reach2 = _mm512_set1_pd(r * r);
    const __m512d full2 = _mm512_set1_pd(full);
    const __m512i source = _mm512_cvtepu8_epi16(_mm256_set1_epi32(static_cast<int>(color)));
    const int width = f.width;
    constexpr std::size_t kAhead = 4;
    for (std::size_t row = 0; row < f.rows; ++row) {
        std::uint64_t* const marks = f.blocks + row * f.words;
        // The image has just been filled by the picture and is mostly out of
        // the cache; asking for the rows ahead lets their loads overlap
        // rather than wait one after another.
        if (row + kAhead < f.rows && marks[kAhead * f.words] != 0) {
            const std::uint64_t ahead = marks[kAhead * f.words];
            const std::uint32_t* const line = f.image + (row + kAhead) * f.stride;
            __builtin_prefetch(line + std::min(__builtin_ctzll(ahead) * 8, width - 1), 1);
            __builtin_prefetch(line + std::min((63 - __builtin_clzll(ahead)) * 8 + 7, width - 1), 1);
        }
        double* const cells = f.distance2 + row * f.columns;
        std::uint32_t* const line = f.image + row * f.stride;
        for (std::size_t word = 0; word < f.words; ++word) {
            std::uint64_t bits = marks[word];
            marks[word] = 0;
            while (bits != 0) {
                const int first = (static_cast<int>(word * 64) + __builtin_ctzll(bits)) * 8;
                bits &= bits - 1;
                const int left = width - first;
                const auto inside = static_cast<__mmask8>(left >= 8 ? 0xFF : (1U << left) - 1);
                BlendBlockWidest(cells + first, line + first, inside, reach, reach2, full2, source);
            }
        }
    }
}
// The rows of a filled ellipse in the widest vectors, eight pixels at a
// time, each mixed straight into the image by its coverage: an ellipse
// covers each of its pixels once, so no coverage is kept. The coverage is
// FillEllipse's, lane by lane, rounded as CoverageValue rounds it.
__attribute__((target("avx512f,avx512bw,avx512vl"))) void FillEllipseWidest(const EllipseRows& e, std::uint32_t color)
{
    const __m512i source = _mm512_cvtepu8_epi16(_mm256_set1_epi32(static_cast<int>(color)));
    const __m512d inside2 = _mm512_set1_pd(e.inside2);
    const __m512d outside2 = _mm512_set1_pd(e.outside2);
    const __m512d scale = _mm512_set1_pd(e.scale);
    const __m512d one = _mm512_set1_pd(1.0);
    for (int row = 0; row < e.rows; ++row) {
        const double ny = (e.top + row + 0.5 - e.cy) / e.ry;
        const __m512d ny2 = _mm512_set1_pd(ny * ny);
        std::uint32_t* const line = e.image + static_cast<std::size_t>(row) * e.stride;
        for (int x = 0; x < e.width; x += 8) {
            const int left = e.width - x;
            const auto valid = static_cast<__mmask8>(left >= 8 ? 0xFF : (1U << left) - 1);
            const __m512d n2 = _mm512_add_pd(_mm512_maskz_loadu_pd(valid, e.columns + x), ny2);
            const __mmask8 within = _mm512_mask_cmp_pd_mask(valid, n2, outside2, _CMP_LT_OQ);
            if (within == 0) {
                continue;
            }
            // Signed distance to the outline, in pixels, near enough for a dot.
            const __m512d rim =
                _mm512_sub_pd(_mm512_set1_pd(0.5), _mm512_mul_pd(_mm512_sub_pd(_mm512_sqrt_pd(n2), one), scale));
            const __m512d coverage = _mm512_mask_blend_pd(_mm512_cmp_pd_mask(n2, inside2, _CMP_LE_OQ), rim, one);
            const __m512d rounded = _mm512_max_pd(
                _mm512_add_pd(_mm512_mul_pd(_mm512_min_pd(coverage, one), _mm512_set1_pd(255.0)), _mm512_set1_pd(0.5)),
                _mm512_setzero_pd());
            const __m256i a32 = _mm512_cvttpd_epi32(rounded);
            const __mmask8 covered = _mm256_mask_cmpneq_epi32_mask(within, a32, _mm256_setzero_si256());
            if (covered != 0) {
                MixEightWidest(line + x, a32, covered, source);
            }
        }
    }
}
#pragma GCC diagnostic pop
#endif

}  // namespace
#endif

// The fast loop goes by the blocks of eight cells that the segments wrote,
// a pair of cells at a time; pairs out of reach, as many are at the edges
// of a band, go no further than one test, as a root costs more than the
// branch. The cells beyond the figure have no pixel under them, and a clip
// of several rectangles needs a test per pixel: both are mixed one by one.
void CSmoothRaster::BlendDistances(std::uint32_t color)
{
    const double r = m_reach;
    const double reachDistance2 = r * r;
    const double fullDistance2 = r > 1.0 ? (r - 1.0) * (r - 1.0) : -1.0;
#if defined(__SSE2__)
    const __m128d reach = _mm_set1_pd(r);
    const __m128d reach2 = _mm_set1_pd(reachDistance2);
    const __m128d full2 = _mm_set1_pd(fullDistance2);
    const __m128d far = _mm_set1_pd(kFar);
    const __m128i source = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), _mm_setzero_si128());
#endif
    const int width = m_figure.width();
    const QPoint origin = m_figure.topLeft();
    const bool complexClip = m_complexClip;
    const auto rows = static_cast<std::size_t>(m_figure.height());
    const std::size_t words = m_blockWords;
    std::uint64_t* const blocks = m_rowBlocks.data();
    double* const distance2 = m_distance2.data();
    const std::size_t columns = m_distanceStride;
    const std::size_t stride = m_stride;
    auto* const image = reinterpret_cast<std::uint32_t*>(m_bits) + static_cast<std::size_t>(origin.y()) * stride +
                        static_cast<std::size_t>(origin.x());
    const auto mixOne = [&](std::uint32_t* line, int x, int y, int value) {
        if (value != 0 && x < width && (!complexClip || m_clip->contains(origin + QPoint(x, y)))) {
            std::uint8_t cell = static_cast<std::uint8_t>(value);
            MixPixel(cell, line[x], color);
        }
    };
#if defined(PW_WIDE_VECTORS)
    if (m_widest && !complexClip) {
        BlendFigureWidest(FigureCells{blocks, words, rows, distance2, columns, image, stride, width}, r, fullDistance2,
                          color);
        return;
    }
#endif
    constexpr std::size_t kAhead = 4;
    for (std::size_t row = 0; row < rows; ++row) {
        std::uint64_t* const marks = blocks + row * words;
        // The image has just been filled by the picture and is mostly out of
        // the cache; asking for the rows ahead lets their loads overlap
        // rather than wait one after another.
        if (row + kAhead < rows && marks[kAhead * words] != 0) {
            const std::uint64_t ahead = marks[kAhead * words];
            const std::uint32_t* const line = image + (row + kAhead) * stride;
            __builtin_prefetch(line + std::min(__builtin_ctzll(ahead) * 8, width - 1), 1);
            __builtin_prefetch(line + std::min((63 - __builtin_clzll(ahead)) * 8 + 7, width - 1), 1);
        }
        double* const cells = distance2 + row * columns;
        std::uint32_t* const line = image + row * stride;
        const auto y = static_cast<int>(row);
        for (std::size_t word = 0; word < words; ++word) {
            std::uint64_t bits = marks[word];
            marks[word] = 0;
            while (bits != 0) {
                const int first = (static_cast<int>(word * 64) + __builtin_ctzll(bits)) * 8;
                bits &= bits - 1;
#if defined(PW_WIDE_VECTORS)
                if (m_wide && !complexClip && first + 8 <= width) {
                    BlendBlockWide(cells + first, line + first, r, fullDistance2, color);
                    continue;
                }
#endif
#if defined(__SSE2__)
                for (int x = first; x < first + 8; x += 2) {
                    const __m128d d2 = _mm_loadu_pd(cells + x);
                    _mm_storeu_pd(cells + x, far);
                    if (_mm_movemask_pd(_mm_cmplt_pd(d2, reach2)) == 0) {
                        continue;
                    }
                    const __m128i values = PairValues(d2, reach, reach2, full2);
                    if (x + 1 < width && !complexClip) {
                        MixPair(line + x, values, source);
                    } else {
                        mixOne(line, x, y, _mm_cvtsi128_si32(values));
                        mixOne(line, x + 1, y, _mm_cvtsi128_si32(_mm_srli_si128(values, 4)));
                    }
                }
#else
                for (int x = first; x < first + 8; ++x) {
                    const double d2 = cells[x];
                    cells[x] = kFar;
                    if (d2 < reachDistance2) {
                        mixOne(line, x, y, d2 <= fullDistance2 ? 255 : CoverageValue(r - std::sqrt(d2)));
                    }
                }
#endif
            }
        }
    }
}

bool CSmoothRaster::BlendEllipse(double cy, double ry, double inside2, double outside2, double scale,
                                 std::uint32_t color)
{
#if defined(PW_WIDE_VECTORS)
    if (!m_widest || m_complexClip) {
        return false;
    }
    auto* const image = reinterpret_cast<std::uint32_t*>(m_bits) +
                        static_cast<std::size_t>(m_figure.top()) * m_stride + static_cast<std::size_t>(m_figure.left());
    FillEllipseWidest(EllipseRows{m_columns.data(), m_figure.width(), m_figure.top(), m_figure.height(), cy, ry,
                                  inside2, outside2, scale, image, m_stride},
                      color);
    return true;
#else
    static_cast<void>(cy);
    static_cast<void>(ry);
    static_cast<void>(inside2);
    static_cast<void>(outside2);
    static_cast<void>(scale);
    static_cast<void>(color);
    return false;
#endif
}

}  // namespace tansy
