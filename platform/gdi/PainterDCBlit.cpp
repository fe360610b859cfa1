// Fills and bit blits. On an image with a plain mapping (MM_TEXT, or equal
// extents) they are exact pixel copies; elsewhere QPainter does them.
#include "platform/gdi/GdiConvert.h"
#include "platform/gdi/PainterDC.h"
#include "platform/gdi/RasterOps.h"
#include "platform/gdi/Stretch.h"

#include <cstring>

namespace tansy {

void CPainterDC::RopFill(const QRect& rect, const CBrush& brush)
{
    const CPixelClip clip(*m_image, m_clip ? &*m_clip : nullptr);
    if (brush.m_kind == CBrush::pattern) {
        RopFillPattern(*m_image, clip, rect, m_rop2, PatternTile(brush), QPoint(m_brushOrg.x, m_brushOrg.y));
    } else if (brush.m_kind == CBrush::solid) {
        RopFillRect(*m_image, clip, rect, m_rop2, ColorToPixel(brush.m_color));
    }
}

bool CPainterDC::FillRect(const RECT& rect, const CBrush& brush)
{
    if (!m_painter.isActive() || brush.m_kind == CBrush::hollow) {
        return false;
    }
    Touch(rect.left, rect.top, rect.right, rect.bottom, 1);
    if (m_image != nullptr && IsPlainMapping()) {
        // Filling ignores the mix mode, as the platform's does.
        const int rop = std::exchange(m_rop2, R2_COPYPEN);
        RopFill(DeviceRect(rect.left, rect.top, rect.right, rect.bottom), brush);
        m_rop2 = rop;
        return true;
    }
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setPen(Qt::NoPen);
    PrepareBrush(brush);
    m_painter.drawRect(QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom)).normalized());
    return true;
}

bool CPainterDC::BlitPixels(const QRect& target, const QImage& source, QPoint sourceOrigin, std::uint32_t rop)
{
    if (source.constBits() == m_image->constBits()) {
        // Within one bitmap the target may overlap the source: copy from a
        // snapshot, so that no row is read after it has been written.
        return BlitPixels(target, source.copy(), sourceOrigin, rop);
    }
    const CPixelClip clip(*m_image, m_clip ? &*m_clip : nullptr);
    // Only target pixels whose source pixel exists are written. The copy
    // stays on this thread: a window's worth of rows is a millisecond or
    // two of memory traffic, and on a busy machine helper threads for it
    // waited longer for a processor than they saved.
    uchar* const outBits = m_image->bits();
    const qsizetype outStride = m_image->bytesPerLine();
    const uchar* const inBits = source.constBits();
    const qsizetype inStride = source.bytesPerLine();
    const QRect available = source.rect().translated(target.topLeft() - sourceOrigin);
    for (const QRect& part : clip.Within(target & available)) {
        const QPoint from = part.topLeft() - target.topLeft() + sourceOrigin;
        const auto width = static_cast<std::size_t>(part.width());
        for (int row = 0; row < part.height(); ++row) {
            auto* out = reinterpret_cast<std::uint32_t*>(outBits + (part.top() + row) * outStride) + part.left();
            const auto* in = reinterpret_cast<const std::uint32_t*>(inBits + (from.y() + row) * inStride) + from.x();
            if (rop == SRCAND) {
                for (std::size_t i = 0; i < width; ++i) {
                    out[i] &= in[i];
                }
            } else {
                std::memcpy(out, in, width * 4);
            }
        }
    }
    return true;
}

bool CPainterDC::BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, std::uint32_t rop)
{
    const CBitmap* bitmap = source != nullptr ? source->GetSelectedBitmap() : nullptr;
    if (!m_painter.isActive() || bitmap == nullptr || (rop != SRCCOPY && rop != SRCAND)) {
        return false;
    }
    const QImage pixels = WrapBitmap(*bitmap);
    if (pixels.isNull()) {
        return false;
    }
    Touch(x, y, x + width, y + height, 1);
    if (m_image != nullptr && IsPlainMapping()) {
        return BlitPixels(DeviceRect(x, y, x + width, y + height), pixels, QPoint(sx, sy), rop);
    }
    m_painter.setCompositionMode(rop == SRCAND ? QPainter::RasterOp_SourceAndDestination
                                               : QPainter::CompositionMode_SourceOver);
    m_painter.drawImage(QRectF(x, y, width, height), pixels, QRectF(sx, sy, width, height));
    return true;
}

bool CPainterDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sourceWidth,
                            int sourceHeight, std::uint32_t rop)
{
    if (width == sourceWidth && height == sourceHeight) {
        return BitBlt(x, y, width, height, source, sx, sy, rop);
    }
    const CBitmap* bitmap = source != nullptr ? source->GetSelectedBitmap() : nullptr;
    if (!m_painter.isActive() || bitmap == nullptr || rop != SRCCOPY) {
        return false;
    }
    CBitmap* target = TargetBitmap();
    Touch(x, y, x + width, y + height, 1);
    if (m_stretchMode == BLACKONWHITE && target != nullptr && IsPlainMapping() && !m_clip) {
        const POINT origin = LPtoDP(POINT{x, y});
        return StretchBlackOnWhite(*bitmap, RECT{sx, sy, sx + sourceWidth, sy + sourceHeight}, *target,
                                   RECT{origin.x, origin.y, origin.x + width, origin.y + height});
    }
    const QImage pixels = WrapBitmap(*bitmap);
    if (pixels.isNull()) {
        return false;
    }
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, m_stretchMode == HALFTONE);
    m_painter.drawImage(QRectF(x, y, width, height), pixels, QRectF(sx, sy, sourceWidth, sourceHeight));
    return true;
}

}  // namespace tansy
