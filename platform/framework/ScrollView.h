#pragma once
// A view that scrolls over a drawing larger than its window. The logical
// units are pixels (the text mapping mode): drawing coordinates are window
// coordinates plus GetScrollPosition(). The scroll bars appear only when the
// total size does not fit, and the client area is what they leave free.
//
// OnPrepareDC moves a device context's viewport origin to minus
// GetScrollPosition(), so that OnDraw paints in drawing coordinates; the erase
// handler paints in window coordinates. Moving a scroll bar repaints the
// whole client area.

#include "platform/framework/View.h"

class QScrollBar;

namespace tansy {

class CScrollLayout;

class CScrollView : public CView {
public:
    CScrollView();
    ~CScrollView() override;

    // Sets the size scrolled over. A page or line of 0 takes the platform's
    // defaults: a tenth of the total per page and a tenth of a page per line.
    void SetScrollSizes(int mapMode, SIZE total, SIZE page = {}, SIZE line = {});
    SIZE GetTotalSize() const { return m_total; }
    SIZE GetPageSize() const { return m_page; }
    SIZE GetLineSize() const { return m_line; }
    int GetMapMode() const { return m_mapMode; }

    // The drawing coordinate shown at the window's top-left corner.
    POINT GetScrollPosition() const;
    // Scrolls so that pt is at the top-left corner (clamped to the range).
    void ScrollToPosition(POINT pt);

    // The document reset the scroll bars after opening a drawing.
    void ResetScrolling(int cx, int cy) override;
    void OnPrepareDC(CDC* dc) override;

protected:
    QWidget* CreateOuterWidget(QWidget* parent) override;
    void OnMouseWheel(int deltaX, int deltaY) override;

private:
    friend class CScrollLayout;
    // Shows the bars the total size needs and sizes the client area.
    void UpdateBars();
    void OnScrolled();

    int m_mapMode = MM_TEXT;
    SIZE m_total{100, 100};
    SIZE m_page{10, 10};
    SIZE m_line{1, 1};
    QWidget* m_container = nullptr;
    QScrollBar* m_hBar = nullptr;
    QScrollBar* m_vBar = nullptr;
    std::unique_ptr<CScrollLayout> m_layout;
    bool m_updatingBars = false;
};

}  // namespace tansy
