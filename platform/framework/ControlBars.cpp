/*
 * Builds the frame's toolbar and status bar on Qt widgets. LoadToolBar turns a resource into
 * actions that carry their command id as data; a click sends that id to the frame, and
 * UpdateButtons asks the frame for each id's state and shows it. Create has to succeed first,
 * since the other methods do nothing useful without the Qt bar, and SetBarStyle changes only the
 * buttons already loaded. The status bar keeps its labels in pane order, with the message pane at
 * index 0.
 */
#include "platform/framework/ControlBars.h"

#include "platform/core/CommandIds.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/Resources.h"
#include "platform/ui/DetailOnDemandIcon.h"

#include <QAction>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>

#include <memory>
#include <optional>

namespace tansy {
namespace {

// A bar's doubled strip, read at the first ask for one of its cells and
// kept for all its buttons; on a plain screen that ask never comes.
class CDoubledStrip {
public:
    explicit CDoubledStrip(unsigned bitmapId) : m_bitmapId(bitmapId) {}

    const QImage& Image()
    {
        // The optional records that loading was tried, so even an empty result is kept and not
        // loaded again.
        if (!m_image) {
            m_image = LoadImageForScreen(ImageKind::bitmap, m_bitmapId, 2);
        }
        return *m_image;
    }

private:
    unsigned m_bitmapId;
    std::optional<QImage> m_image;
};

// The image of one button: the cell of the plain strip, and the same cell
// of the doubled strip (with its device pixel ratio) when there is one.
QIcon ButtonIcon(const QImage& strip, const std::shared_ptr<CDoubledStrip>& doubled, const QRect& cell)
{
    // A resource may list more buttons than the strip has cells; those get an empty icon.
    if (strip.isNull() || !strip.rect().contains(cell)) {
        return {};
    }
    // Position and size both double: a 16x15 cell at (32, 0) becomes a 32x30 cell at (64, 0).
    const QRect large(cell.topLeft() * 2, cell.size() * 2);
    return IconWithDetailOnDemand(QPixmap::fromImage(strip.copy(cell)), [doubled, large] {
        const QImage& image = doubled->Image();
        // Only an image marked with ratio 2 has the doubled layout that the large cell is measured
        // in. Anything else yields an empty image.
        if (image.devicePixelRatio() != 2 || !image.rect().contains(large)) {
            return QImage();
        }
        QImage copy = image.copy(large);
        // Set on the copy so that Qt draws its 32 pixels across 16 logical ones.
        copy.setDevicePixelRatio(2);
        return copy;
    });
}

}  // namespace

bool CToolBar::Create(CFrameWnd* frame, unsigned style, unsigned id)
{
    if (!frame || !frame->GetMainWindow()) {
        return false;
    }
    m_frame = frame;
    m_style = style;
    // The main window is the Qt parent and deletes the bar; this class only keeps a pointer to it.
    m_bar = new QToolBar(frame->GetMainWindow());
    // Qt tells toolbars apart by object name when it saves and restores a window's layout, so the
    // id goes into the name.
    m_bar->setObjectName(QStringLiteral("toolbar%1").arg(id));
    m_bar->setMovable(true);
    m_bar->setFloatable(true);
    m_bar->setVisible((style & WS_VISIBLE) != 0);
    return true;
}

bool CToolBar::LoadToolBar(unsigned id)
{
    const ToolBarResource* resource = tansy::LoadToolBar(id);
    if (!m_bar || !resource) {
        return false;
    }
    // The strip as drawn for plain screens, and at twice the detail for
    // doubled ones when the artwork has it: each button's icon holds both.
    const QImage strip = LoadImageForScreen(ImageKind::bitmap, resource->bitmapId, 1);
    // Each icon's function holds a share of this, so the strip outlives this call and is loaded at
    // most once for the whole bar.
    const auto doubled = std::make_shared<CDoubledStrip>(resource->bitmapId);
    m_bar->setIconSize(QSize(resource->buttonWidth, resource->buttonHeight));
    // Counts picture cells, not entries: separators have no cell. With buttons {A, 0, B} of width
    // 16, B takes cell 1 at x = 16.
    int image = 0;
    for (unsigned command : resource->buttons) {
        if (command == 0) {
            m_bar->addSeparator();
            continue;
        }
        QAction* action = m_bar->addAction(QString::fromStdString(PromptTooltip(command)));
        action->setData(command);
        const QRect cell(image * resource->buttonWidth, 0, resource->buttonWidth, resource->buttonHeight);
        action->setIcon(ButtonIcon(strip, doubled, cell));
        ++image;
        action->setToolTip(QString::fromStdString(PromptTooltip(command)));
        action->setStatusTip(QString::fromStdString(PromptStatusText(command)));
        action->setWhatsThis(action->statusTip());
        // The handler captures the frame pointer and not this object, and the connection ends when
        // the Qt bar is destroyed.
        CFrameWnd* frame = m_frame;
        QObject::connect(action, &QAction::triggered, m_bar, [frame, command] { frame->RouteCommand(command); });
    }
    UpdateButtons();
    return true;
}

void CToolBar::SetBarStyle(unsigned style)
{
    m_style = style;
    if (!m_bar) {
        return;
    }
    // Without the tooltip and fly-by styles the buttons keep quiet.
    for (QAction* action : m_bar->actions()) {
        // Separators were added without data, which is how they are told from command buttons here
        // and in UpdateButtons.
        if (!action->data().isValid()) {
            continue;
        }
        const unsigned id = action->data().toUInt();
        action->setToolTip((style & CBRS_TOOLTIPS) ? QString::fromStdString(PromptTooltip(id)) : QString());
        action->setStatusTip((style & CBRS_FLYBY) ? QString::fromStdString(PromptStatusText(id)) : QString());
    }
}

void CToolBar::EnableDocking(unsigned sides)
{
    if (!m_bar) {
        return;
    }
    Qt::ToolBarAreas areas;
    if (sides & CBRS_ALIGN_LEFT) {
        areas |= Qt::LeftToolBarArea;
    }
    if (sides & CBRS_ALIGN_RIGHT) {
        areas |= Qt::RightToolBarArea;
    }
    if (sides & CBRS_ALIGN_TOP) {
        areas |= Qt::TopToolBarArea;
    }
    if (sides & CBRS_ALIGN_BOTTOM) {
        areas |= Qt::BottomToolBarArea;
    }
    // Replaces the earlier set of areas; with no side given, none is allowed.
    m_bar->setAllowedAreas(areas);
}

void CToolBar::UpdateButtons()
{
    if (!m_bar || !m_frame) {
        return;
    }
    for (QAction* action : m_bar->actions()) {
        if (!action->data().isValid()) {
            continue;
        }
        const CCmdUI state = m_frame->GetCommandState(action->data().toUInt());
        action->setEnabled(state.m_enabled);
        // A button becomes checkable the first time its command reports a check and stays so,
        // which lets a later state of 0 clear the mark. Commands that never report one remain
        // plain push buttons.
        if (state.m_checked != 0) {
            action->setCheckable(true);
        }
        if (action->isCheckable()) {
            action->setChecked(state.m_checked != 0);
        }
    }
}

bool CStatusBar::Create(CFrameWnd* frame, unsigned style, unsigned /*id*/)
{
    if (!frame || !frame->GetMainWindow()) {
        return false;
    }
    m_bar = new QStatusBar(frame->GetMainWindow());
    m_bar->setSizeGripEnabled(true);
    frame->GetMainWindow()->setStatusBar(m_bar);
    m_bar->setVisible((style & WS_VISIBLE) != 0);
    return true;
}

bool CStatusBar::SetIndicators(const std::vector<unsigned>& ids)
{
    if (!m_bar || ids.empty()) {
        return false;
    }
    // removeWidget only takes the label out of the bar without deleting it, so the delete is
    // needed. The list is cleared right after, before its pointers can be used again.
    for (QLabel* pane : m_panes) {
        m_bar->removeWidget(pane);
        delete pane;
    }
    m_panes.clear();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto* pane = new QLabel(m_bar);
        // The message pane takes the stretch and so all the spare width. The others are permanent
        // widgets, which Qt keeps at the right and does not cover with temporary messages.
        if (i == 0) {
            m_bar->addWidget(pane, 1);
        } else {
            // A pane is as wide as its string, with the frame's margins.
            const QString sizing = QString::fromStdString(LoadString(ids[i]));
            // A string 40 pixels wide gives a pane of at least 48.
            pane->setMinimumWidth(QFontMetrics(pane->font()).horizontalAdvance(sizing) + 8);
            pane->setAlignment(Qt::AlignCenter);
            pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            m_bar->addPermanentWidget(pane);
        }
        m_panes.push_back(pane);
    }
    // Shows the idle prompt at once; the other panes stay empty until SetPaneText fills them.
    SetMessage({});
    return true;
}

bool CStatusBar::SetPaneText(int index, const std::string& text)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_panes.size()) {
        return false;
    }
    m_panes[static_cast<std::size_t>(index)]->setText(QString::fromStdString(text));
    return true;
}

std::string CStatusBar::GetPaneText(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_panes.size()) {
        return {};
    }
    return m_panes[static_cast<std::size_t>(index)]->text().toStdString();
}

void CStatusBar::SetMessage(const std::string& text)
{
    // Before SetIndicators has made any pane, the index check in SetPaneText turns this into a
    // no-op.
    SetPaneText(0, text.empty() ? LoadString(AFX_IDS_IDLEMESSAGE) : text);
}

}  // namespace tansy
