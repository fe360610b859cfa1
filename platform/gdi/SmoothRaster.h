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
#include <vector>

namespace tansy {

class CSmoothRaster {
public:
    // Draws on image within clip (device pixels; null for the whole image).
    CSmoothRaster(QImage& image, const QRegion* clip);

    // A polyline of the given width through device points (pixel edges at
    // integers), in an opaque colour 0xFFRRGGBB.
    void Polyline(const QPointF* points, int count, double width, std::uint32_t color);
    // The ellipse inscribed in the device rectangle, filled.
    void FillEllipse(const QRectF& box, std::uint32_t color);

private:
    bool BeginFigure(const QRect& area);
    void Cover(int x, int y, double coverage);
    void Disk(QPointF centre, double reach);
    void Band(QPointF a, QPointF b, double reach);
    void Blend(std::uint32_t color);

    QImage& m_image;
    const QRegion* m_clip;
    QRect m_bounds;
    // The part of m_bounds that the figure being drawn may cover.
    QRect m_figure;
    bool m_complexClip = false;
    // Coverage (0..255) of the figure being drawn, over the image, and the
    // pixels it touched, which alone are blended and cleared.
    struct CTouched {
        std::uint32_t coverage;  // index into m_coverage
        std::uint32_t pixel;     // index of the pixel in the image
    };
    std::vector<std::uint8_t> m_coverage;
    std::vector<CTouched> m_touched;
    std::uint32_t m_stride = 0;
    uchar* m_bits = nullptr;
};

// The callers keep to m_figure; only a clip of several rectangles needs a
// test per pixel. Each pixel touched is listed once, for Blend.
__attribute__((always_inline)) inline void CSmoothRaster::Cover(int x, int y, double coverage)
{
    if (coverage <= 0.0 || (m_complexClip && !m_clip->contains(QPoint(x, y)))) {
        return;
    }
    const auto value = static_cast<std::uint8_t>(std::min(coverage, 1.0) * 255.0 + 0.5);
    const auto index = static_cast<std::uint32_t>((y - m_figure.top()) * m_figure.width() + (x - m_figure.left()));
    std::uint8_t& cell = m_coverage[index];
    if (cell == 0 && value != 0) {
        m_touched.push_back(CTouched{index, static_cast<std::uint32_t>(y) * m_stride + static_cast<std::uint32_t>(x)});
    }
    cell = std::max(cell, value);
}

}  // namespace tansy
