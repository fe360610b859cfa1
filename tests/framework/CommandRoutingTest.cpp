// Command routing: the order of the targets, update states on menus,
// toolbar buttons and keys, and that a disabled command never runs.

#include "tests/framework/FrameworkFixture.h"

#include "platform/core/CommandIds.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace tansy;
using namespace fwtest;

namespace {

// Searches the menus directly under the menu bar, not their submenus. Each entry of the bar must
// own a menu, since its actions are read without a check. The result is null when no item has the
// id, and owner is written only on a hit.
QAction* MenuAction(QMainWindow* window, unsigned id, QMenu** owner = nullptr)
{
    for (QAction* top : window->menuBar()->actions()) {
        for (QAction* action : top->menu()->actions()) {
            // An invalid QVariant converts to 0, so the validity test keeps items that carry no id
            // from matching an id of 0.
            if (action->data().isValid() && action->data().toUInt() == id) {
                if (owner) {
                    *owner = top->menu();
                }
                return action;
            }
        }
    }
    return nullptr;
}

// Matches a button by the id in its data, as MenuAction does for menu items; null when the bar has
// no such button.
QAction* ToolAction(QToolBar* bar, unsigned id)
{
    for (QAction* action : bar->actions()) {
        if (action->data().isValid() && action->data().toUInt() == id) {
            return action;
        }
    }
    return nullptr;
}

// Starts a fresh application with a shown, active main window for each test. The handlers' log,
// g_ran, lies outside the fixture and has to be emptied by hand.
class CommandRoutingTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_ran.clear();
        // This comes before any use of the frame: m_pMainWnd is read on the next line and by
        // Frame().
        ASSERT_TRUE(m_app.InitInstance());
        m_window = m_app.m_pMainWnd->GetMainWindow();
        m_window->show();
        m_window->activateWindow();
        // A failed assertion in SetUp skips the test body, so no test runs against a window that
        // never became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    }

    // The cast is unchecked. It holds because CTestApp's main window is a CTestFrame, and only
    // after InitInstance has succeeded.
    CTestFrame& Frame() { return *static_cast<CTestFrame*>(m_app.m_pMainWnd); }

    CTestApp m_app;
    QMainWindow* m_window = nullptr;
};

// The active view, then its document, then the frame, then the application:
// where two or more targets handle one command, the first of them runs it.
TEST_F(CommandRoutingTest, FirstTargetInTheOrderViewDocumentFrameApplicationRunsTheCommand)
{
    const struct {
        unsigned id;
        const char* expected;
    } cases[] = {
        {kAllHandle, "view"},
        {kDocFrameApp, "doc"},
        {kFrameAndApp, "frame"},
        {kChecked, "frame"},
        {kAppOnly, "app"},
    };
    for (const auto& c : cases) {
        g_ran.clear();
        EXPECT_TRUE(Frame().RouteCommand(c.id)) << c.id;
        // Exactly one entry means that the later targets were not asked to run the command as
        // well: kAllHandle logs "view" and nothing from the document, frame or application.
        ASSERT_EQ(g_ran.size(), 1U) << c.id;
        EXPECT_EQ(g_ran[0], c.expected) << c.id;
    }
    g_ran.clear();
    // With no handler anywhere the route reports false and the log stays empty.
    EXPECT_FALSE(Frame().RouteCommand(kUnhandled));
    EXPECT_TRUE(g_ran.empty());
}

// The state of a command and its execution are routed separately, so the target that decides
// whether it is enabled need not be the one that runs it.
TEST_F(CommandRoutingTest, TheFirstUpdateHandlerInTheOrderDecides)
{
    // The view enables what the document would disable; the application runs it.
    EXPECT_TRUE(Frame().GetCommandState(kTwoUpdates).m_enabled);
    EXPECT_TRUE(Frame().RouteCommand(kTwoUpdates));
    EXPECT_EQ(g_ran, (std::vector<std::string>{"app"}));
    // A view's handler without an update handler leaves the document's in force.
    EXPECT_FALSE(Frame().GetCommandState(kDisabled).m_enabled);
}

TEST_F(CommandRoutingTest, TheFrameworkCommandsAreFoundInTheBaseClassesTables)
{
    // The test targets' own tables come first; the framework's rows behind them still answer.
    EXPECT_TRUE(m_app.HasCommand(ID_FILE_NEW));
    // The recent-file commands are a range of ids: the third one is answered, the id just past the
    // fourth is not.
    EXPECT_TRUE(m_app.HasCommand(ID_FILE_MRU_FILE1 + 2));
    EXPECT_FALSE(m_app.HasCommand(ID_FILE_MRU_FILE4 + 1));
    EXPECT_TRUE(Frame().HasCommand(ID_VIEW_TOOLBAR));
    EXPECT_FALSE(Frame().HasCommand(kAppOnly));
    CCmdUI print(ID_FILE_PRINT);
    // The result says that a handler was found, not that the command is available: here it is true
    // while the handler has disabled the command.
    EXPECT_TRUE(Frame().GetActiveView()->OnUpdateCommand(print));
    EXPECT_FALSE(print.m_enabled);
}

TEST_F(CommandRoutingTest, UpdateHandlersSetMenuItemsBeforeTheMenuShows)
{
    QMenu* menu = nullptr;
    QAction* disabled = MenuAction(m_window, kDisabled, &menu);
    QAction* checked = MenuAction(m_window, kChecked);
    QAction* all = MenuAction(m_window, kAllHandle);
    QAction* unhandled = MenuAction(m_window, kUnhandled);
    ASSERT_TRUE(disabled && checked && all && unhandled && menu);
    // Emitting the signal by hand runs the update handlers without opening a popup, which would
    // take over the input.
    emit menu->aboutToShow();
    EXPECT_FALSE(disabled->isEnabled());
    EXPECT_TRUE(all->isEnabled());
    EXPECT_FALSE(unhandled->isEnabled()) << "nothing handles it";
    EXPECT_TRUE(checked->isChecked());
    EXPECT_FALSE(all->isChecked());
    // The key hint after the tab is shown, not bound: keys go through the
    // accelerator table.
    EXPECT_EQ(disabled->text(), "&Disabled\tCtrl+D");
    EXPECT_TRUE(disabled->shortcut().isEmpty());
}

TEST_F(CommandRoutingTest, DisabledCommandNeverRunsFromMenuButtonOrKey)
{
    QAction* item = MenuAction(m_window, kDisabled);
    QAction* button = ToolAction(Frame().m_toolBar.GetSafeBar(), kDisabled);
    ASSERT_TRUE(item && button);
    // Even an item or button whose shown state is stale asks again.
    item->setEnabled(true);
    item->trigger();
    button->setEnabled(true);
    button->trigger();
    // The key goes to the main window itself. The log is checked once, after all three attempts,
    // so a single path that let the command through would fail the test.
    QTest::keyClick(m_window, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(g_ran.empty());

    // The same paths run an enabled command.
    MenuAction(m_window, kAllHandle)->trigger();
    ToolAction(Frame().m_toolBar.GetSafeBar(), kAllHandle)->trigger();
    QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
    // One entry for each path. This shows that the empty log above came from the disabled state
    // and not from a menu item, button or key that leads nowhere.
    EXPECT_EQ(g_ran, (std::vector<std::string>{"view", "view", "view"}));
}

TEST_F(CommandRoutingTest, ToolbarButtonsFollowTheirUpdateHandlersAndShowPrompts)
{
    // Buttons are always in view and have no moment of opening like a menu, so their states are
    // refreshed in the idle update. The test calls it directly rather than waiting for the
    // application to fall idle.
    Frame().OnIdleUpdate();
    QToolBar* bar = Frame().m_toolBar.GetSafeBar();
    EXPECT_FALSE(ToolAction(bar, kDisabled)->isEnabled());
    EXPECT_TRUE(ToolAction(bar, kAllHandle)->isEnabled());
    EXPECT_EQ(ToolAction(bar, kDisabled)->toolTip(), "Disabled");
    EXPECT_EQ(ToolAction(bar, kDisabled)->statusTip(), "A disabled command");
    EXPECT_EQ(m_window->toolBarArea(bar), Qt::LeftToolBarArea);
    EXPECT_TRUE(bar->isMovable());
    EXPECT_TRUE(bar->isFloatable());
    EXPECT_EQ(bar->allowedAreas(), Qt::AllToolBarAreas);
}

TEST_F(CommandRoutingTest, ViewToolbarHidesAndShowsTheBarAndChecksTheItem)
{
    QToolBar* bar = Frame().m_toolBar.GetSafeBar();
    EXPECT_EQ(Frame().GetCommandState(ID_VIEW_TOOLBAR).m_checked, 1);
    // The command toggles: the first run hides the bar and clears the check mark, the second
    // brings both back.
    Frame().RouteCommand(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(Frame().GetCommandState(ID_VIEW_TOOLBAR).m_checked, 0);
    Frame().RouteCommand(ID_VIEW_TOOLBAR);
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(CommandRoutingTest, StatusBarShowsPromptsAndFallsBackToTheIdleText)
{
    EXPECT_EQ(Frame().m_status.GetPaneText(0), "For Help, press F1");
    QStatusTipEvent tip(QStringLiteral("Everyone handles this"));
    // sendEvent delivers the event before it returns, so the pane can be read on the next line
    // without running the event loop.
    QApplication::sendEvent(m_window, &tip);
    EXPECT_EQ(Frame().m_status.GetPaneText(0), "Everyone handles this");
    // Qt sends an empty tip when the pointer leaves an item; the pane must then return to its idle
    // text instead of going blank.
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(m_window, &none);
    EXPECT_EQ(Frame().m_status.GetPaneText(0), "For Help, press F1");
    EXPECT_TRUE(Frame().m_status.SetPaneText(1, "200"));
    EXPECT_EQ(Frame().m_status.GetPaneText(1), "200");
    // The bar has panes 0 and 1 only, and an index past them is refused with false.
    EXPECT_FALSE(Frame().m_status.SetPaneText(2, "x"));
}

TEST_F(CommandRoutingTest, PrintingIsNotOfferedByAPlainView)
{
    EXPECT_FALSE(Frame().GetCommandState(ID_FILE_PRINT).m_enabled);
    EXPECT_FALSE(Frame().GetCommandState(ID_FILE_PRINT_PREVIEW).m_enabled);
}

}  // namespace
