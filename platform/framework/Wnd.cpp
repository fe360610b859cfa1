/*
 * Carries out the window's services on a Qt widget that is attached after construction, so the
 * drawing, size and coordinate calls test it for null first. Timers take another path: SetTimer
 * and KillTimer go to a relay that the window owns, and the relay's Qt timer events come back as
 * OnTimer with the caller's id. While a sound wait is on, the relay holds a due timer and delivers
 * it afterwards. Cursor and focus calls go through GetWindowArea, which a derived class may widen
 * beyond the client widget.
 */
#include "platform/framework/Wnd.h"

#include "platform/framework/MessageBox.h"
#include "platform/sound/WaitWithoutInput.h"

#include <QApplication>
#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QTimerEvent>
#include <QWidget>

#include <set>

namespace tansy {

// Qt timers are owned by a QObject; this one turns their events into the
// window's OnTimer with the platform's timer id.
class CTimerRelay final : public QObject {
public:
    explicit CTimerRelay(CWnd* owner) : m_owner(owner) {}

    void Start(unsigned id, unsigned elapseMs)
    {
        // Overwriting the entry alone would leave the old Qt timer running with no id to match it.
        Stop(id);
        m_byId[id] = {startTimer(static_cast<int>(elapseMs)), elapseMs};
    }
    unsigned Elapse(unsigned id) const
    {
        const auto it = m_byId.find(id);
        return it == m_byId.end() ? 0 : it->second.elapseMs;
    }
    bool Stop(unsigned id)
    {
        const auto it = m_byId.find(id);
        if (it == m_byId.end()) {
            return false;
        }
        killTimer(it->second.qtId);
        m_byId.erase(it);
        return true;
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        // Qt reports its own timer number, so the map is searched by value. The return after Fire
        // matters: OnTimer may start or stop timers, which changes the map under the loop.
        for (const auto& [id, timer] : m_byId) {
            if (timer.qtId == event->timerId()) {
                Fire(id);
                return;
            }
        }
    }

private:
    // A timer that comes due while a waiting sound plays is held until the
    // handler that waits has finished, as the platform's timer messages wait
    // in the queue; like them, ticks missed meanwhile come as one.
    void Fire(unsigned id)
    {
        if (!IsWaitingWithoutInput()) {
            m_owner->OnTimer(id);
            return;
        }
        // insert gives false for an id already held, so three ticks during one wait queue one
        // call.
        if (!m_held.insert(id).second) {
            return;
        }
        RunOutsideWaits(this, [this, id] {
            // Released before OnTimer runs, so a tick that falls into a wait begun by that handler
            // can be held again.
            m_held.erase(id);
            // The timer may have been killed during the wait; its held tick is then dropped.
            if (m_byId.count(id) != 0) {
                m_owner->OnTimer(id);
            }
        });
    }

    struct CRunning {
        int qtId;
        unsigned elapseMs;
    };

    CWnd* m_owner;
    std::map<unsigned, CRunning> m_byId;
    std::set<unsigned> m_held;
};

CWnd::CWnd() : m_timers(std::make_unique<CTimerRelay>(this))
{
}

CWnd::~CWnd()
{
    m_timers.reset();
    if (m_widget && !m_widget->parent()) {
        delete m_widget;
    }
}

void CWnd::AttachWidget(QWidget* widget)
{
    m_widget = widget;
}

RECT CWnd::GetClientRect() const
{
    if (!m_widget) {
        return {};
    }
    return RECT{0, 0, m_widget->width(), m_widget->height()};
}

void CWnd::InvalidateRect(const RECT* rect, bool /*erase*/)
{
    if (!m_widget) {
        return;
    }
    if (rect) {
        // Qt takes a size, not edges: left 10 and right 30 give a width of 20, columns 10 to 29.
        m_widget->update(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    } else {
        m_widget->update();
    }
}

void CWnd::UpdateWindow()
{
    if (m_widget) {
        // repaint() paints before it returns, while update() only asks for a paint from the event
        // loop.
        m_widget->repaint();
    }
}

unsigned CWnd::SetTimer(unsigned id, unsigned elapseMs)
{
    m_timers->Start(id, elapseMs);
    return id;
}

unsigned CWnd::GetTimerElapse(unsigned id) const
{
    return m_timers->Elapse(id);
}

bool CWnd::KillTimer(unsigned id)
{
    return m_timers->Stop(id);
}

int CWnd::MessageBox(const std::string& text, const std::string& caption, unsigned style)
{
    return ShowMessageBox(m_widget, text, caption, style);
}

int AfxMessageBox(const std::string& text, unsigned style)
{
    return ShowMessageBox(nullptr, text, {}, style);
}

bool CWnd::OnSetCursor()
{
    SetCursor(nullptr);
    return true;
}

void CWnd::SetCursor(const HCURSOR& cursor)
{
    QWidget* area = GetWindowArea();
    if (!area) {
        return;
    }
    if (cursor) {
        area->setCursor(*cursor);
    } else {
        area->unsetCursor();
    }
}

bool CWnd::HasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* area = GetWindowArea();
    // Focus on a child widget counts too. isAncestorOf is false for the widget itself, hence the
    // separate comparison.
    return focus && area && (focus == area || area->isAncestorOf(focus));
}

void CWnd::ScreenToClient(POINT* point) const
{
    if (point && m_widget) {
        const QPoint p = m_widget->mapFromGlobal(QPoint(point->x, point->y));
        *point = POINT{p.x(), p.y()};
    }
}

void CWnd::ClientToScreen(POINT* point) const
{
    if (point && m_widget) {
        const QPoint p = m_widget->mapToGlobal(QPoint(point->x, point->y));
        *point = POINT{p.x(), p.y()};
    }
}

}  // namespace tansy
