/*
 * Keeps a window's pixels in an image that is brought to the client size only when something draws
 * on it or reads it. A resize just records the size and invalidates the area, and MakePixels
 * catches up later. Invalid areas gather in m_update until UpdateWindow passes them through the
 * erase and paint handlers, while a client context draws at once and reports what it touched when
 * it is destroyed. Both ways end in Changed, which tells the listener.
 */
#include "platform/gdi/WindowSurface.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace tansy {

// A client device context tells the screen which part of the surface it
// changed when it is released.
class CClientDC final : public CPainterDC {
public:
    explicit CClientDC(CWindowSurface& surface) : CPainterDC(PixelsOf(surface)), m_surface(surface) {}
    ~CClientDC() override
    {
        const QRect touched = TouchedRect() & m_surface.m_image.rect();
        Detach();
        m_surface.Changed(touched);
    }
    CClientDC(const CClientDC&) = delete;
    CClientDC& operator=(const CClientDC&) = delete;

private:
    // Static because it runs while the base class is being constructed, before m_surface is bound.
    static QImage& PixelsOf(CWindowSurface& surface)
    {
        surface.MakePixels();
        return surface.m_image;
    }

    CWindowSurface& m_surface;
};

void CWindowSurface::Resize(int width, int height)
{
    const QSize size(std::max(width, 0), std::max(height, 0));
    if (size == m_size) {
        return;
    }
    m_size = size;
    // Only shrinks here: pixels made 100 wide, then sized to 60 and to 80 before the next drawing,
    // keep 60 columns, and columns 60 to 79 come out white.
    m_kept = m_kept.boundedTo(size);
    m_update = QRegion();
    InvalidateRect(nullptr, true);
}

void CWindowSurface::MakePixels() const
{
    if (m_image.size() == m_size) {
        return;
    }
    QImage resized(m_size, QImage::Format_RGB32);
    resized.fill(Qt::white);
    if (!m_image.isNull() && !resized.isNull() && !m_kept.isEmpty()) {
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), m_image, QRect(QPoint(0, 0), m_kept));
    }
    m_image = std::move(resized);
    m_kept = m_size;
}

const QImage& CWindowSurface::Image() const
{
    MakePixels();
    return m_image;
}

void CWindowSurface::InvalidateRect(const RECT* rect, bool erase)
{
    // RECT excludes its right and bottom edges but QRect's corner points are included, hence the -
    // 1: 0 to 10 becomes 0 to 9.
    const QRect area = rect == nullptr
                           ? QRect(QPoint(0, 0), m_size)
                           : QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
    const QRect inside = area.normalized() & QRect(QPoint(0, 0), m_size);
    if (inside.isEmpty()) {
        return;
    }
    m_update += inside;
    // One request with erasing makes the whole next paint erase; a later one without it does not
    // cancel that.
    m_erasePending = m_erasePending || erase;
    Changed(inside);
}

void CWindowSurface::ValidateRect(const RECT* rect)
{
    if (rect == nullptr) {
        m_update = QRegion();
    } else {
        m_update -= QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
    }
    if (m_update.isEmpty()) {
        m_erasePending = false;
    }
}

bool CWindowSurface::GetUpdateRect(RECT& rect) const
{
    if (m_update.isEmpty()) {
        rect = RECT{};
        return false;
    }
    const QRect box = m_update.boundingRect();
    rect = RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    return true;
}

void CWindowSurface::UpdateWindow()
{
    if (m_update.isEmpty()) {
        return;
    }
    MakePixels();
    const QRegion region = std::exchange(m_update, QRegion());
    const bool erase = std::exchange(m_erasePending, false);
    {
        // The context points at the local region, and the inner scope ends it before the listener
        // is told.
        CPainterDC dc(m_image, &region);
        // A handler that returns false gets the white fill too.
        if (erase && !(m_erase && m_erase(dc))) {
            // Without a handler the window's class brush, white, erases.
            dc.FillRect(GetClientRect(), CBrush::Solid(RGB(255, 255, 255)));
        }
        if (m_paint) {
            m_paint(dc);
        }
    }
    Changed(region.boundingRect());
}

std::unique_ptr<CPainterDC> CWindowSurface::GetClientDC()
{
    return std::make_unique<CClientDC>(*this);
}

void CWindowSurface::Changed(const QRect& rect)
{
    if (m_changed && !rect.isEmpty()) {
        m_changed(rect);
    }
}

}  // namespace tansy
