#include "platform/gdi/SurfaceWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace tansy {

CSurfaceWidget::CSurfaceWidget(QWidget* parent) : QWidget(parent)
{
    // The surface covers every pixel, so Qt need not clear anything first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    m_surface.SetChangeListener([this](const QRect& rect) { update(rect); });
    m_surface.Resize(width(), height());
}

CWindowSurface& CSurfaceWidget::Surface()
{
    m_surface.Resize(width(), height());
    return m_surface;
}

void CSurfaceWidget::paintEvent(QPaintEvent* event)
{
    m_surface.UpdateWindow();
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QImage& image = m_surface.Image();
    // The surface holds one pixel per unit of the widget.
    for (const QRect& rect : event->region()) {
        painter.drawImage(rect.topLeft(), image, rect);
    }
}

void CSurfaceWidget::resizeEvent(QResizeEvent* event)
{
    m_surface.Resize(event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}

}  // namespace tansy
