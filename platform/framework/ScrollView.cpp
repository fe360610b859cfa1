#include "platform/framework/ScrollView.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace tansy {

// Lays out the client area and the bars whenever the container is resized.
class CScrollLayout final : public QObject {
public:
    explicit CScrollLayout(CScrollView* view) : m_view(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            m_view->UpdateBars();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CScrollView* m_view;
};

CScrollView::CScrollView() : m_layout(std::make_unique<CScrollLayout>(this))
{
}

CScrollView::~CScrollView()
{
    if (m_container) {
        m_container->removeEventFilter(m_layout.get());
    }
}

QWidget* CScrollView::CreateOuterWidget(QWidget* parent)
{
    m_container = new QWidget(parent);
    QWidget* client = MakeClientWidget(m_container);
    if (!client) {
        delete m_container;
        m_container = nullptr;
        return nullptr;
    }
    m_hBar = new QScrollBar(Qt::Horizontal, m_container);
    m_vBar = new QScrollBar(Qt::Vertical, m_container);
    m_hBar->hide();
    m_vBar->hide();
    QObject::connect(m_hBar, &QScrollBar::valueChanged, m_container, [this] { OnScrolled(); });
    QObject::connect(m_vBar, &QScrollBar::valueChanged, m_container, [this] { OnScrolled(); });
    m_container->installEventFilter(m_layout.get());
    UpdateBars();
    return m_container;
}

void CScrollView::SetScrollSizes(int mapMode, SIZE total, SIZE page, SIZE line)
{
    m_mapMode = mapMode;
    m_total = SIZE{std::max(0, total.cx), std::max(0, total.cy)};
    m_page = SIZE{page.cx > 0 ? page.cx : m_total.cx / 10, page.cy > 0 ? page.cy : m_total.cy / 10};
    m_line = SIZE{line.cx > 0 ? line.cx : m_page.cx / 10, line.cy > 0 ? line.cy : m_page.cy / 10};
    UpdateBars();
}

void CScrollView::UpdateBars()
{
    if (!m_container || m_updatingBars) {
        return;
    }
    m_updatingBars = true;
    const POINT before = GetScrollPosition();
    const int width = m_container->width();
    const int height = m_container->height();
    const int extent = m_container->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_container);

    // A bar is needed when the total does not fit; one bar takes room from
    // the other direction, which may then need its bar too.
    bool needH = m_total.cx > width;
    bool needV = m_total.cy > height;
    if (needH && !needV) {
        needV = m_total.cy > height - extent;
    }
    if (needV && !needH) {
        needH = m_total.cx > width - extent;
    }
    const int clientW = std::max(0, width - (needV ? extent : 0));
    const int clientH = std::max(0, height - (needH ? extent : 0));

    GetSafeHwnd()->setGeometry(0, 0, clientW, clientH);
    m_hBar->setGeometry(0, clientH, clientW, extent);
    m_vBar->setGeometry(clientW, 0, extent, clientH);
    m_hBar->setRange(0, std::max(0, m_total.cx - clientW));
    m_vBar->setRange(0, std::max(0, m_total.cy - clientH));
    m_hBar->setPageStep(std::max(1, std::min<int>(m_page.cx, clientW)));
    m_vBar->setPageStep(std::max(1, std::min<int>(m_page.cy, clientH)));
    m_hBar->setSingleStep(std::max(1, m_line.cx));
    m_vBar->setSingleStep(std::max(1, m_line.cy));
    m_hBar->setVisible(needH);
    m_vBar->setVisible(needV);
    m_updatingBars = false;
    // A smaller range can pull the position back; the picture moved then.
    if (!(GetScrollPosition() == before)) {
        Invalidate(true);
    }
}

POINT CScrollView::GetScrollPosition() const
{
    if (!m_hBar) {
        return {};
    }
    return POINT{m_hBar->value(), m_vBar->value()};
}

void CScrollView::ScrollToPosition(POINT pt)
{
    if (!m_hBar) {
        return;
    }
    m_hBar->setValue(pt.x);
    m_vBar->setValue(pt.y);
}

// The ranges follow from the total size that the view sets right after
// (hint 2); only the positions go back to the top-left corner here.
void CScrollView::ResetScrolling(int /*cx*/, int /*cy*/)
{
    ScrollToPosition(POINT{0, 0});
}

void CScrollView::OnPrepareDC(CDC* dc)
{
    const POINT pos = GetScrollPosition();
    dc->SetMapMode(m_mapMode);
    dc->SetViewportOrg(-pos.x, -pos.y);
}

void CScrollView::OnMouseWheel(int deltaX, int deltaY)
{
    if (!m_hBar) {
        return;
    }
    // One notch (120) scrolls three lines, as the desktop does elsewhere.
    const int lines = QApplication::wheelScrollLines();
    if (deltaY != 0 && m_vBar->isVisible()) {
        m_vBar->setValue(m_vBar->value() - deltaY * lines * m_vBar->singleStep() / 120);
    } else if (deltaX != 0 || deltaY != 0) {
        const int delta = deltaX != 0 ? deltaX : deltaY;
        m_hBar->setValue(m_hBar->value() - delta * lines * m_hBar->singleStep() / 120);
    }
}

void CScrollView::OnScrolled()
{
    if (!m_updatingBars) {
        Invalidate(true);
    }
}

}  // namespace tansy
