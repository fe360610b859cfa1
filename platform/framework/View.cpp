/*
 * Ties a view to its Qt widgets, its document and the command routing. Create asks
 * CreateOuterWidget for the widgets; the default goes straight to MakeClientWidget, which makes
 * the client area, installs the event filter and attaches the widget as the view's window. From
 * then on the filter sees the client's events first and turns them into calls of the view's
 * handlers. The destructor leaves the document, removes the filter and deletes the widgets, in
 * that order.
 */
#include "platform/framework/View.h"

#include "platform/core/CommandIds.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QWidget>

namespace tansy {

namespace {

// The virtual key code of a Qt key; 0 for keys the programs do not look at.
unsigned VirtualKeyOf(int qtKey)
{
    // Qt numbers letters and digits in unbroken runs, so an offset is enough: Key_C is two after
    // Key_A and gives 'A' + 2, which is 'C'.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return static_cast<unsigned>('A' + (qtKey - Qt::Key_A));
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return static_cast<unsigned>('0' + (qtKey - Qt::Key_0));
    }
    struct Pair {
        int qt;
        unsigned vk;
    };
    static constexpr Pair kKeys[] = {
        {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},       {Qt::Key_Return, VK_RETURN},
        {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT},   {Qt::Key_Control, VK_CONTROL},
        {Qt::Key_Alt, VK_MENU},       {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
        {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
        {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
        {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},     {Qt::Key_Delete, VK_DELETE},
    };
    for (const Pair& pair : kKeys) {
        if (pair.qt == qtKey) {
            return pair.vk;
        }
    }
    return 0;
}

}  // namespace

// Turns the client widget's Qt events into the view's message handlers.
class CViewEventFilter final : public QObject {
public:
    explicit CViewEventFilter(CView* view) : m_view(view) {}

protected:
    // Returning true ends the event here, before the widget sees it; the base call at the end
    // returns false and lets it go on. Mouse and wheel events end here, while key, enter and
    // resize events reach the widget after the view.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            if (IsOutside(watched, static_cast<QMouseEvent*>(event))) {
                return true;
            }
            return Mouse(static_cast<QMouseEvent*>(event));
        case QEvent::Wheel: {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            m_view->OnMouseWheel(wheel->angleDelta().x(), wheel->angleDelta().y());
            return true;
        }
        case QEvent::KeyPress: {
            // The key still takes its usual way afterwards (accelerators,
            // the scroll area), as after the platform's default processing.
            const auto* key = static_cast<QKeyEvent*>(event);
            m_view->OnKeyDown(VirtualKeyOf(key->key()), static_cast<unsigned>(key->count()), 0);
            break;
        }
        case QEvent::Enter:
            m_view->OnSetCursor();
            break;
        case QEvent::Resize: {
            const auto* resize = static_cast<QResizeEvent*>(event);
            m_view->OnSize(resize->size().width(), resize->size().height());
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Qt sends a press's release, and the moves in between, to the widget
    // that was pressed even when the pointer has left it. The view does not
    // capture the mouse, so those belong to whatever lies under the pointer:
    // a press inside and a release outside is no click here.
    static bool IsOutside(QObject* watched, const QMouseEvent* event)
    {
        if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseMove) {
            return false;
        }
        const auto* widget = qobject_cast<const QWidget*>(watched);
        // The position is rounded first and the far edges are exclusive: in a client 100 pixels
        // wide, x 99.4 becomes 99 and is inside, while 99.6 becomes 100 and is outside.
        return widget && !widget->rect().contains(event->position().toPoint());
    }

    static unsigned Flags(const QMouseEvent* event)
    {
        // buttons() holds what is still down after the event, so a left release carries no
        // MK_LBUTTON, but does carry MK_RBUTTON if the right button is still held.
        unsigned flags = 0;
        if (event->buttons() & Qt::LeftButton) {
            flags |= MK_LBUTTON;
        }
        if (event->buttons() & Qt::RightButton) {
            flags |= MK_RBUTTON;
        }
        if (event->modifiers() & Qt::ShiftModifier) {
            flags |= MK_SHIFT;
        }
        if (event->modifiers() & Qt::ControlModifier) {
            flags |= MK_CONTROL;
        }
        return flags;
    }

    bool Mouse(const QMouseEvent* event)
    {
        const QPoint p = event->position().toPoint();
        const POINT point{p.x(), p.y()};
        const unsigned flags = Flags(event);
        // button() is the one button that caused the event. A middle button matches neither test,
        // so its click calls no handler, yet it is consumed below.
        const bool left = event->button() == Qt::LeftButton;
        const bool right = event->button() == Qt::RightButton;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (left) {
                m_view->OnLButtonDown(flags, point);
            } else if (right) {
                m_view->OnRButtonDown(flags, point);
            }
            break;
        case QEvent::MouseButtonDblClick:
            if (left) {
                m_view->OnLButtonDblClk(flags, point);
            } else if (right) {
                m_view->OnRButtonDblClk(flags, point);
            }
            break;
        case QEvent::MouseButtonRelease:
            if (left) {
                m_view->OnLButtonUp(flags, point);
            } else if (right) {
                m_view->OnRButtonUp(flags, point);
            }
            break;
        default:
            m_view->OnMouseMove(flags, point);
            break;
        }
        return true;
    }

    CView* m_view;
};

CView::CView() : m_filter(std::make_unique<CViewEventFilter>(this))
{
}

CView::~CView()
{
    if (m_pDocument) {
        m_pDocument->RemoveView(this);
    }
    // The filter comes off before the widgets are deleted, so that events sent during their
    // teardown do not call handlers of a view that is already partly destroyed.
    if (QWidget* client = GetSafeHwnd()) {
        client->removeEventFilter(m_filter.get());
    }
    // The view's widgets go with it, so that no paint can reach a view that
    // is gone while the frame is being taken down.
    QWidget* outer = m_outer;
    AttachWidget(nullptr);
    delete outer;
}

// The frame is stored first, so that a CreateOuterWidget override can already use GetParentFrame.
// An override that attaches no client widget leaves GetSafeHwnd null, and Create then returns
// false.
bool CView::Create(QWidget* parent, CFrameWnd* frame)
{
    m_pFrame = frame;
    m_outer = CreateOuterWidget(parent);
    return m_outer != nullptr && GetSafeHwnd() != nullptr;
}

QWidget* CView::MakeClientWidget(QWidget* parent)
{
    QWidget* client = CreateClientWidget(parent);
    if (!client) {
        return nullptr;
    }
    // Without tracking, Qt sends moves only while a button is held, and OnMouseMove would miss
    // plain hovering.
    client->setMouseTracking(true);
    // Key presses go to the focused widget, so the client has to accept focus, by click or Tab,
    // for OnKeyDown to be reached.
    client->setFocusPolicy(Qt::StrongFocus);
    client->installEventFilter(m_filter.get());
    AttachWidget(client);
    return client;
}

QWidget* CView::GetWindowArea() const
{
    return m_outer ? m_outer : GetSafeHwnd();
}

QWidget* CView::CreateOuterWidget(QWidget* parent)
{
    return MakeClientWidget(parent);
}

QWidget* CView::CreateClientWidget(QWidget* parent)
{
    return new QWidget(parent);
}

// Null only leaves the current document. The new pointer is stored before AddView, so GetDocument
// already answers with it if the document calls back.
void CView::SetDocument(CDocument* document)
{
    if (m_pDocument) {
        m_pDocument->RemoveView(this);
    }
    m_pDocument = document;
    if (document) {
        document->AddView(this);
    }
}

void CView::OnUpdate(long /*hint*/)
{
    Invalidate(true);
}

void CView::OnInitialUpdate()
{
    OnUpdate(0);
}

// These entries carry an update handler but no command handler: they disable the items and print
// nothing themselves.
const CommandEntry<CView> CView::kMessageMap[] = {
    {ID_FILE_PRINT, nullptr, &CView::OnUpdateFilePrint},
    {ID_FILE_PRINT_PREVIEW, nullptr, &CView::OnUpdateFilePrint},
};

bool CView::OnCmdMsg(CCommandMsg& msg)
{
    return DispatchCommand(*this, kMessageMap, msg) || CCmdTarget::OnCmdMsg(msg);
}

void CView::OnUpdateFilePrint(CCmdUI& ui)
{
    ui.Enable(false);
}

}  // namespace tansy
