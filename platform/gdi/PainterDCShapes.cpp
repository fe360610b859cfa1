// Lines and shapes. With R2_COPYPEN they are drawn antialiased through
// QPainter; with any other raster operation on an image they are drawn
// aliased, pixel by pixel, so that they can be taken back exactly.
#include "platform/gdi/GdiConvert.h"
#include "platform/gdi/PainterDC.h"
#include "platform/gdi/RasterOps.h"

#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tansy {
namespace {

// The pen as QPainter draws it. Wide pens have round ends and joins, as the
// platform's geometric pens do; width 0 is one device pixel at any scale.
QPen ToQPen(const CPen& pen, QColor color)
{
    if (pen.m_style == PS_NULL) {
        return QPen(Qt::NoPen);
    }
    QPen result(color);
    result.setWidth(std::max(pen.m_width, 1));
    result.setCosmetic(pen.m_width == 0);
    result.setCapStyle(Qt::RoundCap);
    result.setJoinStyle(Qt::RoundJoin);
    if (pen.m_style == PS_DOT) {
        result.setDashPattern({2.0, 2.0});
        result.setCapStyle(Qt::FlatCap);
    } else if (pen.m_style == PS_DASH) {
        result.setDashPattern({6.0, 2.0});
        result.setCapStyle(Qt::FlatCap);
    }
    return result;
}

// The raster operations that QPainter offers itself, for devices that are
// not images (printers), where exactness does not matter.
QPainter::CompositionMode CompositionFor(int rop)
{
    switch (rop) {
    case R2_NOT:
        return QPainter::RasterOp_NotDestination;
    case R2_XORPEN:
        return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTXORPEN:
        return QPainter::RasterOp_NotSourceXorDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

constexpr std::uint32_t kMaskBrush = 0xFF000001U;
constexpr std::uint32_t kMaskPen = 0xFF000002U;

}  // namespace

CSmoothRaster* CPainterDC::Smooth()
{
    if (m_image == nullptr || !IsPlainMapping() || m_rop2 != R2_COPYPEN) {
        return nullptr;
    }
    if (!m_smooth) {
        m_smooth.emplace(*m_image, m_clip ? &*m_clip : nullptr);
    }
    return &*m_smooth;
}

bool CPainterDC::UseRasterOp() const
{
    return m_rop2 != R2_COPYPEN && m_image != nullptr;
}

void CPainterDC::PreparePen()
{
    m_painter.setCompositionMode(CompositionFor(m_rop2));
    m_painter.setRenderHint(QPainter::Antialiasing, m_rop2 == R2_COPYPEN);
    m_painter.setPen(ToQPen(m_pen, ToQColor(m_pen.m_color)));
}

void CPainterDC::PrepareBrush(const CBrush& brush)
{
    if (brush.m_kind == CBrush::hollow) {
        m_painter.setBrush(Qt::NoBrush);
    } else if (brush.m_kind == CBrush::pattern) {
        // The tile is aligned to the brush origin in device pixels, whatever
        // the mapping of logical units.
        QBrush tiled(PatternTile(brush));
        tiled.setTransform(QTransform::fromTranslate(m_brushOrg.x, m_brushOrg.y) * m_transform.inverted());
        m_painter.setBrush(tiled);
    } else {
        m_painter.setBrush(ToQColor(brush.m_color));
    }
}

POINT CPainterDC::MoveTo(int x, int y)
{
    return std::exchange(m_current, POINT{x, y});
}

bool CPainterDC::LineTo(int x, int y)
{
    const POINT points[2] = {m_current, POINT{x, y}};
    m_current = points[1];
    return DrawLineSegments(points, 2);
}

bool CPainterDC::Polyline(const POINT* points, int count)
{
    if (points == nullptr || count < 2) {
        return false;
    }
    return DrawLineSegments(points, count);
}

bool CPainterDC::DrawLineSegments(const POINT* points, int count)
{
    if (!m_painter.isActive()) {
        return false;
    }
    if (m_pen.m_style == PS_NULL) {
        return true;
    }
    int left = points[0].x;
    int right = left;
    int top = points[0].y;
    int bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, points[i].x);
        right = std::max(right, points[i].x);
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    Touch(left, top, right, bottom, m_pen.m_width + 2);
    if (UseRasterOp() && m_pen.m_width <= 1) {
        const CPixelClip clip(*m_image, m_clip ? &*m_clip : nullptr);
        const int dash = m_pen.m_style == PS_SOLID ? 0 : 2;
        const std::uint32_t pixel = ColorToPixel(m_pen.m_color);
        for (int i = 1; i < count; ++i) {
            const POINT a = LPtoDP(points[i - 1]);
            const POINT b = LPtoDP(points[i]);
            RopLine(*m_image, clip, QPoint(a.x, a.y), QPoint(b.x, b.y), m_rop2, pixel, dash);
        }
        return true;
    }
    if (m_pen.m_style == PS_SOLID) {
        if (CSmoothRaster* smooth = Smooth()) {
            // Kept from call to call: a repaint draws a thousand curves
            // through here, and each would otherwise allocate its own.
            thread_local std::vector<QPointF> device;
            device.resize(static_cast<std::size_t>(count));
            // The mapping is plain, a shift; where the far corners land
            // unclamped, so does every point between them, and the shift is
            // added inline rather than mapped point by point.
            const std::int64_t dx = std::int64_t{m_viewportOrg.x} - m_windowOrg.x;
            const std::int64_t dy = std::int64_t{m_viewportOrg.y} - m_windowOrg.y;
            const POINT low = LPtoDP(POINT{left, top});
            const POINT high = LPtoDP(POINT{right, bottom});
            if (low.x == left + dx && low.y == top + dy && high.x == right + dx && high.y == bottom + dy) {
                for (int i = 0; i < count; ++i) {
                    device[static_cast<std::size_t>(i)] =
                        QPointF(static_cast<double>(points[i].x + dx), static_cast<double>(points[i].y + dy));
                }
            } else {
                for (int i = 0; i < count; ++i) {
                    const POINT p = LPtoDP(points[i]);
                    device[static_cast<std::size_t>(i)] = QPointF(p.x, p.y);
                }
            }
            smooth->Polyline(device.data(), count, m_pen.m_width, ColorToPixel(m_pen.m_color));
            return true;
        }
    }
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i) {
        polygon.setPoint(i, points[i].x, points[i].y);
    }
    if (UseRasterOp()) {
        const QRect box = m_transform.mapRect(polygon.boundingRect())
                              .adjusted(-m_pen.m_width - 1, -m_pen.m_width - 1, m_pen.m_width + 1, m_pen.m_width + 1);
        return RopShape(box, [&](QPainter& painter) {
            painter.setPen(ToQPen(m_pen, QColor::fromRgb(kMaskPen)));
            painter.drawPolyline(polygon);
        });
    }
    PreparePen();
    if (count > 2 && m_pen.m_width > 1) {
        // The points of a curve lie a pixel or so apart, where round joins
        // cannot be told from bevelled ones but cost many times as much.
        QPen pen = m_painter.pen();
        pen.setJoinStyle(Qt::BevelJoin);
        m_painter.setPen(pen);
    }
    m_painter.drawPolyline(polygon);
    return true;
}

bool CPainterDC::RopShape(const QRect& box, const std::function<void(QPainter&)>& render)
{
    const CPixelClip clip(*m_image, m_clip ? &*m_clip : nullptr);
    const std::uint32_t brushPixel =
        m_brush.m_kind == CBrush::pattern && m_brush.m_pattern ? 0xFF000000U : ColorToPixel(m_brush.m_color);
    RopMasked(*m_image, clip, box, m_rop2, brushPixel, ColorToPixel(m_pen.m_color), [&](QPainter& painter) {
        painter.setTransform(m_transform, true);
        render(painter);
    });
    return true;
}

bool CPainterDC::Ellipse(int left, int top, int right, int bottom)
{
    if (!m_painter.isActive()) {
        return false;
    }
    Touch(left, top, right, bottom, m_pen.m_width + 2);
    const QRectF bounds = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
    // An outline lies inside the bounding box, so that the figure covers
    // [left, right) x [top, bottom) whatever the pen.
    const double inset = m_pen.m_style == PS_NULL ? 0.0 : std::max(m_pen.m_width, 1) / 2.0;
    const QRectF shape = bounds.adjusted(inset, inset, -inset, -inset);
    if (UseRasterOp()) {
        const QRect box = m_transform.mapRect(bounds).toAlignedRect().adjusted(-1, -1, 1, 1);
        return RopShape(box, [&](QPainter& painter) {
            painter.setPen(ToQPen(m_pen, QColor::fromRgb(kMaskPen)));
            painter.setBrush(m_brush.m_kind == CBrush::hollow ? QBrush(Qt::NoBrush)
                                                              : QBrush(QColor::fromRgb(kMaskBrush)));
            painter.drawEllipse(shape);
        });
    }
    if (m_pen.m_style == PS_NULL && m_brush.m_kind == CBrush::solid) {
        if (CSmoothRaster* smooth = Smooth()) {
            const QRect device = DeviceRect(left, top, right, bottom);
            smooth->FillEllipse(QRectF(device.left(), device.top(), device.width(), device.height()),
                                ColorToPixel(m_brush.m_color));
            return true;
        }
    }
    PreparePen();
    PrepareBrush(m_brush);
    m_painter.drawEllipse(shape);
    return true;
}

bool CPainterDC::Rectangle(int left, int top, int right, int bottom)
{
    if (!m_painter.isActive()) {
        return false;
    }
    const int l = std::min(left, right);
    const int r = std::max(left, right);
    const int t = std::min(top, bottom);
    const int b = std::max(top, bottom);
    const int w = m_pen.m_style == PS_NULL ? 0 : std::max(m_pen.m_width, 1);
    Touch(l, t, r, b, 1);
    if (m_image == nullptr || !IsPlainMapping()) {
        m_painter.setCompositionMode(CompositionFor(m_rop2));
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setPen(Qt::NoPen);
        PrepareBrush(m_brush);
        m_painter.drawRect(QRect(l + w, t + w, r - l - 2 * w, b - t - 2 * w));
        if (w > 0) {
            const QBrush frame(ToQColor(m_pen.m_color));
            const QPainterPath outer = [&] {
                QPainterPath p;
                p.addRect(QRectF(l, t, r - l, b - t));
                return p;
            }();
            QPainterPath inner;
            inner.addRect(QRectF(l + w, t + w, r - l - 2 * w, b - t - 2 * w));
            m_painter.fillPath(outer.subtracted(inner), frame);
        }
        return true;
    }
    // Interior and frame never overlap, so an inverting operation touches
    // each pixel once.
    const QRect device = DeviceRect(l, t, r, b);
    const QRect interior = device.adjusted(w, w, -w, -w);
    if (m_brush.m_kind != CBrush::hollow && !interior.isEmpty()) {
        RopFill(interior, m_brush);
    }
    if (w > 0) {
        const CBrush frame = CBrush::Solid(m_pen.m_color);
        const int innerTop = std::min(device.top() + w, device.bottom() + 1);
        const int innerBottom = std::max(device.bottom() + 1 - w, innerTop);
        RopFill(QRect(QPoint(device.left(), device.top()), QPoint(device.right(), innerTop - 1)), frame);
        RopFill(QRect(QPoint(device.left(), innerBottom), QPoint(device.right(), device.bottom())), frame);
        if (innerBottom > innerTop) {
            const int leftEnd = std::min(device.left() + w, device.right() + 1);
            const int rightStart = std::max(device.right() + 1 - w, leftEnd);
            RopFill(QRect(QPoint(device.left(), innerTop), QPoint(leftEnd - 1, innerBottom - 1)), frame);
            RopFill(QRect(QPoint(rightStart, innerTop), QPoint(device.right(), innerBottom - 1)), frame);
        }
    }
    return true;
}

}  // namespace tansy
