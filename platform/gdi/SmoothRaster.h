#pragma once
// Antialiased lines and filled ellipses drawn straight into a device image.
// Coverage comes from each pixel centre's distance to the figure, so wide
// lines get round ends and joins, and a polyline is blended once per pixel
// however many of its segments touch it. It is the fast path for the dots
// and curves of a drawing, which QPainter's general stroker would make
// several times slower; the result looks the same.

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace tansy {

class CSmoothRaster {
public:
    // The vectors the fast loops work in: the widest the processor has, the
    // widest up to 256 bits, or the narrow ones that every processor of ours
    // has, so that tests can hold each to the plain twin. The pixels are the
    // same either way.
    enum class Vectors { widest, wide, narrow };

    // Draws on image within clip (device pixels; null for the whole image).
    CSmoothRaster(QImage& image, const QRegion* clip, Vectors vectors = Vectors::widest);

    // A polyline of the given width through device points (pixel edges at
    // integers), in an opaque colour 0xFFRRGGBB.
    void Polyline(const QPointF* points, int count, double width, std::uint32_t color);
    // The ellipse inscribed in the device rectangle, filled.
    void FillEllipse(const QRectF& box, std::uint32_t color);

    // The plain twin of Polyline, pixel for pixel the same: every cell of
    // the figure is measured against every segment, with none of the fast
    // loops. Tests hold Polyline to it.
    void PolylineReference(const QPointF* points, int count, double width, std::uint32_t color);

private:
    // Takes area as the figure being drawn; false when it is empty.
    bool BeginFigure(const QRect& area);
    // Makes the coverage and the row spans ready for the figure, which a
    // polyline's fast loops do not use.
    void BeginCoverage();
    static std::uint8_t CoverageValue(double coverage);
    void Cover(int x, int y, double coverage);
    // Simplifies the polyline into m_path and makes its figure; false when
    // nothing of it can show.
    bool BeginPolyline(const QPointF* points, int count);
    void Blend(std::uint32_t color);
    // Mixes the polyline's cells into the image by their distances: the
    // fast loop, block by block, and its plain twin, span by span, which the
    // reference path takes.
    void BlendDistances(std::uint32_t color);
    void BlendDistancesPlain(std::uint32_t color);
    // Fills the ellipse's figure in the fast loop, from the squared share of
    // each column in m_columns, the centre row cy and radius ry, the
    // bounds of its rim and the scale of its distances; false where the
    // fast loop cannot, which leaves the figure to FillEllipse's own loop.
    bool BlendEllipse(double cy, double ry, double inside2, double outside2, double scale, std::uint32_t color);

    // The squared distance of a cell that no segment came near.
    static constexpr double kFar = std::numeric_limits<double>::infinity();

    const QRegion* m_clip;
    QRect m_bounds;
    // The part of m_bounds that the figure being drawn may cover.
    QRect m_figure;
    bool m_complexClip = false;
    // Whether the fast loops may use 256-bit vectors, and 512-bit ones.
    bool m_wide = false;
    bool m_widest = false;
    // Coverage (0..255) of the figure being drawn, row by row over
    // m_figure, and for each of its rows the span of columns it touched,
    // which alone are blended and cleared. Blend walks the spans in order,
    // along the coverage and the image together.
    std::vector<std::uint8_t> m_coverage;
    std::vector<int> m_rowFirst;
    std::vector<int> m_rowLast;
    // For the polyline being drawn, the squared distance from each cell's
    // centre to the nearest of its segments, row by row over m_figure in
    // rows of m_distanceStride cells, a whole number of blocks of eight; the
    // cells that no segment came near hold kFar, as BlendDistances leaves
    // every cell it was given.
    std::vector<double> m_distance2;
    std::size_t m_distanceStride = 0;
    // For each row, m_blockWords words of one bit per block of eight cells
    // that a segment wrote to, which alone the fast loop blends: a row's
    // span may cross the gap between two arms of a curve, its blocks do
    // not. BlendDistances leaves them clear.
    std::vector<std::uint64_t> m_rowBlocks;
    std::size_t m_blockWords = 0;
    // How far beyond the line a pixel centre still gets some coverage.
    double m_reach = 0;
    // The polyline being drawn, with its nearly straight runs merged.
    std::vector<QPointF> m_path;
    // The squared share of each column in the ellipse being filled.
    std::vector<double> m_columns;
    std::uint32_t m_stride = 0;
    uchar* m_bits = nullptr;
};

// The coverage of a pixel, 0..1 or beyond, as the 0..255 that Blend mixes
// by; none at all for nothing or less. It is worked out without a branch,
// as a band does for every cell: for no coverage or less the rounded value
// is at most 0.5, which truncates to 0.
__attribute__((always_inline)) inline std::uint8_t CSmoothRaster::CoverageValue(double coverage)
{
    return static_cast<std::uint8_t>(static_cast<int>(std::max(std::min(coverage, 1.0) * 255.0 + 0.5, 0.0)));
}

// The callers keep to m_figure; only a clip of several rectangles needs a
// test per pixel. A pixel that rounds to no coverage is left out of its row's
// span, as Blend would leave it alone anyway.
__attribute__((always_inline)) inline void CSmoothRaster::Cover(int x, int y, double coverage)
{
    if (m_complexClip && !m_clip->contains(QPoint(x, y))) {
        return;
    }
    const std::uint8_t value = CoverageValue(coverage);
    if (value == 0) {
        return;
    }
    const int row = y - m_figure.top();
    const int column = x - m_figure.left();
    std::uint8_t& cell = m_coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_figure.width()) +
                                    static_cast<std::size_t>(column)];
    cell = std::max(cell, value);
    int& first = m_rowFirst[static_cast<std::size_t>(row)];
    int& last = m_rowLast[static_cast<std::size_t>(row)];
    first = std::min(first, column);
    last = std::max(last, column);
}

}  // namespace tansy
