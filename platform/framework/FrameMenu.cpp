/*
 * Turns the resource tables into Qt actions that carry their command number in data() and, when
 * triggered, call RouteCommand. Structure is built once, when LoadFrame runs; the enabled and
 * checked states are worked out afresh whenever a menu is about to show, by asking
 * GetCommandState. The recent-file entries are the exception: they are thrown away and rebuilt
 * each time the File menu opens, and the placeholder item found during building marks where they
 * go.
 */
#include "platform/framework/FrameWnd.h"

#include "platform/core/CommandIds.h"
#include "platform/framework/FrameWidget.h"
#include "platform/framework/Resources.h"
#include "platform/framework/WinApp.h"

#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>

// The frame's menu and keys, built from the resource tables, and the states
// their items show.

namespace tansy {

void CFrameWnd::BuildMenu(QMenu* menu, const std::vector<MenuItem>& items)
{
    // Submenus come through here too, by the recursion below, so each level refreshes its own
    // items when it opens. With m_frame as context the connection ends with the window.
    QObject::connect(menu, &QMenu::aboutToShow, m_frame, [this, menu] { UpdateMenu(menu); });
    for (const MenuItem& item : items) {
        if (item.IsSeparator()) {
            menu->addSeparator();
            continue;
        }
        if (!item.popup.empty()) {
            BuildMenu(menu->addMenu(QString::fromStdString(item.text)), item.popup);
            continue;
        }
        QAction* action = menu->addAction(QString::fromStdString(item.text));
        const unsigned id = item.id;
        action->setData(id);
        action->setStatusTip(QString::fromStdString(PromptStatusText(id)));
        action->setWhatsThis(action->statusTip());
        // The placeholder gets no triggered connection; it only keeps the place for the recent
        // files.
        if (id == ID_FILE_MRU_FILE1) {
            m_recentPlaceholder = action;
            continue;
        }
        QObject::connect(action, &QAction::triggered, m_frame, [this, id] { RouteCommand(id); });
    }
}

void CFrameWnd::BuildAccelerators(unsigned resourceId)
{
    const auto* table = LoadAccelerators(resourceId);
    if (!table) {
        return;
    }
    for (const Accelerator& accel : *table) {
        // Key and modifiers use separate bits, so or-ing combines them: 0x53 (S) with FCONTROL
        // becomes 0x04000053, Ctrl+S.
        int key = accel.key;
        if (accel.flags & FCONTROL) {
            key |= Qt::ControlModifier;
        }
        if (accel.flags & FSHIFT) {
            key |= Qt::ShiftModifier;
        }
        if (accel.flags & FALT) {
            key |= Qt::AltModifier;
        }
        // Key actions are never disabled themselves: the command's update
        // handler is asked when the key is pressed.
        auto* action = new QAction(m_frame);
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WindowShortcut);
        const unsigned id = accel.id;
        QObject::connect(action, &QAction::triggered, m_frame, [this, id] { RouteCommand(id); });
        // Being a child of the window is not enough: the shortcut works only once the action is
        // added to a widget.
        m_frame->addAction(action);
    }
}

void CFrameWnd::UpdateMenu(QMenu* menu)
{
    // Must come before the loop, so that the new entries get their states in the same pass.
    if (menu == m_fileMenu) {
        UpdateRecentFileMenu();
    }
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->menu() || !action->data().isValid()) {
            continue;
        }
        const unsigned id = action->data().toUInt();
        // Its number is also that of the first recent file, so asking the targets could enable it.
        if (action == m_recentPlaceholder) {
            action->setEnabled(false);
            continue;
        }
        const CCmdUI state = GetCommandState(id);
        action->setEnabled(state.m_enabled);
        // An item becomes checkable the first time it is checked and stays so; setChecked has no
        // effect before that.
        if (state.m_checked != 0) {
            action->setCheckable(true);
        }
        if (action->isCheckable()) {
            action->setChecked(state.m_checked != 0);
        }
    }
}

void CFrameWnd::UpdateRecentFileMenu()
{
    CWinApp* app = AfxGetApp();
    if (!m_recentPlaceholder || !m_fileMenu || !app || !app->GetRecentFileList()) {
        return;
    }
    for (QAction* action : m_recentActions) {
        m_fileMenu->removeAction(action);
        delete action;
    }
    m_recentActions.clear();
    const CRecentFileList& list = *app->GetRecentFileList();
    const std::string cwd = QDir::currentPath().toStdString();
    for (unsigned i = 0; i < list.Entries().size(); ++i) {
        auto* action = new QAction(QString::fromStdString(list.GetDisplayName(i, cwd)), m_fileMenu);
        // The number encodes the position in the list: the third entry, i = 2, gets
        // ID_FILE_MRU_FILE1 + 2. Inserting each one before the placeholder keeps the list's order.
        const unsigned id = ID_FILE_MRU_FILE1 + i;
        action->setData(id);
        action->setStatusTip(QString::fromStdString(PromptStatusText(id)));
        QObject::connect(action, &QAction::triggered, m_frame, [this, id] { RouteCommand(id); });
        m_fileMenu->insertAction(m_recentPlaceholder, action);
        m_recentActions.push_back(action);
    }
    // The greyed "Recent File" stands in for an empty list only.
    m_recentPlaceholder->setVisible(m_recentActions.empty());
}

}  // namespace tansy
