#pragma once
// A window's pixels. Every window of ours paints into a persistent image
// the size of its client area, as a window's pixels are kept on the desktop
// platform the programs were written for: invalidating adds to an update region (with or without erasing),
// a paint calls the erase handler and then the paint handler, both clipped
// to that region, and a client device context draws straight onto the
// surface at any time, outside any paint. Tests read the pixels directly.

#include "platform/core/WinTypes.h"
#include "platform/gdi/PainterDC.h"

#include <QImage>
#include <QRegion>

#include <functional>
#include <memory>

namespace tansy {

class CWindowSurface {
public:
    // The erase handler returns true when it erased the background; the
    // surface then needs nothing more.
    using EraseHandler = std::function<bool(CDC&)>;
    using PaintHandler = std::function<void(CDC&)>;
    // Told of the device rectangle whose pixels changed, for the screen.
    using ChangeListener = std::function<void(const QRect&)>;

    CWindowSurface() = default;
    CWindowSurface(const CWindowSurface&) = delete;
    CWindowSurface& operator=(const CWindowSurface&) = delete;

    void SetEraseHandler(EraseHandler handler) { m_erase = std::move(handler); }
    void SetPaintHandler(PaintHandler handler) { m_paint = std::move(handler); }
    void SetChangeListener(ChangeListener listener) { m_changed = std::move(listener); }

    // A new client size: the pixels that still fit are kept, and the whole
    // client area is invalidated with erasing, as for a window that redraws
    // itself on every size change. The pixels at the new size are made when
    // they are first drawn on or read: a window that changes its size a few
    // times before it is first painted makes them once, at its first paint.
    void Resize(int width, int height);
    RECT GetClientRect() const { return RECT{0, 0, m_size.width(), m_size.height()}; }

    // Adds the rectangle (client coordinates; null for the whole client
    // area) to the update region.
    void InvalidateRect(const RECT* rect, bool erase = true);
    void ValidateRect(const RECT* rect);
    // The update region's bounding rectangle; false when nothing is invalid.
    bool GetUpdateRect(RECT& rect) const;
    const QRegion& UpdateRegion() const { return m_update; }
    bool NeedsErase() const { return m_erasePending; }

    // Paints the update region now, if there is one. The region is emptied
    // before the handlers run, so that what they invalidate is painted by
    // the next paint.
    void UpdateWindow();

    // A device context that draws on the whole client area at once.
    std::unique_ptr<CPainterDC> GetClientDC();

    const QImage& Image() const;

private:
    void Changed(const QRect& rect);
    // Brings the pixels to the client size, keeping those that fitted every
    // size since they were last made.
    void MakePixels() const;
    friend class CClientDC;

    // The pixels are made late (see Resize), also from the const readers.
    mutable QImage m_image;
    QSize m_size;
    // The part of the pixels that every size since they were made covered.
    mutable QSize m_kept;
    QRegion m_update;
    bool m_erasePending = false;
    EraseHandler m_erase;
    PaintHandler m_paint;
    ChangeListener m_changed;
};

}  // namespace tansy
