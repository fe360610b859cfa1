#pragma once
// The widget that shows a window surface on the screen. It owns the
// surface, keeps its size equal to the widget's, paints what is invalid
// when Qt asks for a paint, and copies only the changed parts to the screen.

#include "platform/gdi/WindowSurface.h"

#include <QWidget>

namespace tansy {

class CSurfaceWidget : public QWidget {
public:
    explicit CSurfaceWidget(QWidget* parent = nullptr);

    // The surface, sized like the widget: a hidden widget hears of a new
    // size only when it is shown, but its surface follows at once.
    CWindowSurface& Surface();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CWindowSurface m_surface;
};

}  // namespace tansy
