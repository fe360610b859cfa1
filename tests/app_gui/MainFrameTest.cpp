// The main frame's menu, toolbar and status bar as the resource tables give
// them, the About box, and the help pages that ship with the game.

#include "tests/app_gui/AppFixture.h"

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "platform/core/Paths.h"
#include "platform/ui/DialogUnits.h"
#include "platform/framework/Help.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

#include <filesystem>

#include <gtest/gtest.h>

using namespace tansy;
using namespace apptest;

namespace {

// Shows each separator as "-", so one list comparison covers the texts, their order and their
// grouping.
QStringList Texts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

// Starts the application with a view that paints nothing, in an empty folder, and leaves the frame
// ready for the checks. Here every test needs a started application, so SetUp does it.
class MainFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The empty folder makes the start report that there are no drawings. The recorder answers
        // that and is needed only until SetUp ends.
        CBoxRecorder boxes;
        m_app.m_refreshShellCaches = false;
        m_app.SetArguments({});
        ASSERT_TRUE(m_app.InitInstance());
        m_frame = static_cast<CMainFrame*>(m_app.m_pMainWnd);
    }

    pwtest::TempDir m_dir;
    CCurrentDirectory m_cwd{m_dir.Path()};
    // Declared after m_cwd, so it is built when the test folder is already current and destroyed
    // before the old directory comes back.
    CPipwikApp m_app{[] { return std::make_unique<CPlainView>(); }};
    CMainFrame* m_frame = nullptr;
};

TEST_F(MainFrameTest, MenuHoldsTheItemsInOrder)
{
    const QList<QAction*> top = m_frame->GetMainWindow()->menuBar()->actions();
    // Asserted, not expected, because the lines below index the four menus.
    ASSERT_EQ(top.size(), 4);
    EXPECT_EQ(top[0]->text(), "&File");
    // In each text & marks the access key, and a tab parts the label from its shortcut.
    EXPECT_EQ(
        Texts(top[0]->menu()),
        (QStringList{"&Next Drawing\tCtrl+N", "&Open...\tCtrl+O", "S&elect Drawing", "&Save\tCtrl+S", "Save &As...",
                     "-", "&Print...\tCtrl+P", "Print Pre&view", "P&rint Setup...", "-", "Recent File", "-", "E&xit"}));
    EXPECT_EQ(Texts(top[1]->menu()), (QStringList{"C&lear", "&Show Completed", "-", "&Copy\tCtrl+C", "&Paste\tCtrl+V",
                                                  "-", "&Options...", "&Create Mode"}));
    EXPECT_EQ(Texts(top[2]->menu()),
              (QStringList{"&Fit in Window", "&Actual Size", "Zoom &In", "Zoom &Out", "-", "&Toolbar", "&Status Bar"}));
    EXPECT_EQ(Texts(top[3]->menu()), (QStringList{"&Help Topics", "-", "&About Pipwik..."}));
    // Create Mode is the last item of the second menu. Its submenu is null if the item was built
    // as a plain command, so that is checked before it is read.
    QMenu* create = top[1]->menu()->actions().back()->menu();
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(Texts(create), (QStringList{"&Dot Layout", "&Connecting Lines"}));
    EXPECT_EQ(top[0]->menu()->actions()[0]->statusTip(), "Open randomly selected pipwik file");
}

TEST_F(MainFrameTest, ToolbarIsDockedLeftWithItsButtonsAndTooltips)
{
    QToolBar* bar = m_frame->m_wndToolBar.GetSafeBar();
    EXPECT_EQ(m_frame->GetMainWindow()->toolBarArea(bar), Qt::LeftToolBarArea);
    // The bar starts on the left, but the user may dock it on any side.
    EXPECT_EQ(bar->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_EQ(bar->iconSize(), QSize(30, 30));
    QStringList tips;
    for (QAction* action : bar->actions()) {
        tips << (action->isSeparator() ? QStringLiteral("-") : action->toolTip());
    }
    EXPECT_EQ(tips, (QStringList{"Next Drawing", "Select Drawing", "Clear", "-", "Number dots", "Letter dots",
                                 "Highlight next dot", "-", "Zoom In", "Zoom Out", "-", "Print"}));
}

TEST_F(MainFrameTest, StatusBarShowsTheIdleTextAndTheZoomPane)
{
    EXPECT_EQ(m_frame->m_wndStatusBar.GetPaneText(0), "For Help, press F1");
    EXPECT_EQ(m_frame->m_wndStatusBar.GetPaneText(1), "100");
    // Compares addresses: the frame must hand out its own status bar, not another object.
    EXPECT_EQ(m_frame->GetMessageBar(), &m_frame->m_wndStatusBar);
}

TEST_F(MainFrameTest, AboutBoxIsLaidOutInDialogUnits)
{
    CAboutDlg about(m_frame->GetMainWindow());
    QDialog& dialog = about.Dialog();
    EXPECT_EQ(dialog.windowTitle(), "About Pipwik");
    // Dialog units depend on the font, so they are taken from the dialog's own font. The expected
    // 217 by 205 units then become the right pixel size whatever font the machine has.
    const CDialogUnits du(dialog.font());
    EXPECT_EQ(dialog.size(), QSize(du.X(217), du.Y(205)));
    // The button is found by its object name, which is the name of its command.
    auto* ok = dialog.findChild<QPushButton*>("IDOK");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    QStringList texts;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains("Pipwik"));
    EXPECT_TRUE(texts.contains("Version 1.0"));
    // The list is searched for the whole string, so the two spaces at the end count.
    EXPECT_TRUE(texts.contains("The following artists have contributed their work to this product:  "));
}

TEST_F(MainFrameTest, TheShippedHelpHasTheStartTopicAndItsContents)
{
    const std::string helpFile = ProgramDirectoryHost() + "/pipwik.HLP";
    const std::string page = HelpPageFor(helpFile, 1, 0x30000);
    ASSERT_FALSE(page.empty()) << "the help pages are copied beside the programs at build time";
    // The page is named after the topic number in hexadecimal: 0x30000 gives 30000.html, not
    // 196608.html.
    EXPECT_EQ(std::filesystem::path(page).filename(), "30000.html");
    // This command asks for the contents, so the topic number 0 plays no part in the expected
    // page.
    EXPECT_EQ(std::filesystem::path(HelpPageFor(helpFile, 0x000B, 0)).filename(), "index.html");
    // The exit call names "pipwik.hlp", found beside the program as well.
    EXPECT_TRUE(WinHelp(nullptr, "pipwik.hlp", 1, 0x30000));
}

}  // namespace
