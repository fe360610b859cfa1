// The game's frame with the real drawing view: the zoom reaches the status
// pane, the view's update states reach the toolbar, and the view writes its
// settings when the main window goes, before the application writes its own.

#include "tests/app_gui/RealViewFixture.h"

#include "app/MainFrame.h"
#include "app/PipwikResources.h"
#include "platform/core/Profile.h"
#include "platform/core/CommandIds.h"
#include "view/dotsView.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

using namespace tansy;
using namespace apptest;

namespace {

using RealViewTest = CRealViewFixture;

TEST_F(RealViewTest, ZoomCommandsReachTheStatusPaneAndTheToolbar)
{
    EXPECT_EQ(m_frame->m_wndStatusBar.GetPaneText(1), "100");
    EXPECT_TRUE(m_frame->RouteCommand(ID_VIEW_ZOOMIN));
    EXPECT_EQ(m_frame->m_wndStatusBar.GetPaneText(1), "200");
    EXPECT_TRUE(m_frame->RouteCommand(ID_VIEW_ZOOMIN));
    EXPECT_EQ(m_frame->m_wndStatusBar.GetPaneText(1), "400");
    EXPECT_FALSE(m_frame->GetCommandState(ID_VIEW_ZOOMIN).m_enabled);
    // A disabled Zoom In does nothing, from any path.
    EXPECT_FALSE(m_frame->RouteCommand(ID_VIEW_ZOOMIN));
    EXPECT_EQ(m_frame->m_wndStatusBar.GetPaneText(1), "400");
    m_frame->OnIdleUpdate();
    for (QAction* action : m_frame->m_wndToolBar.GetSafeBar()->actions()) {
        if (action->data().toUInt() == ID_VIEW_ZOOMIN) {
            EXPECT_FALSE(action->isEnabled());
        }
        if (action->data().toUInt() == ID_VIEW_ZOOMOUT) {
            EXPECT_TRUE(action->isEnabled());
        }
    }
}

// The label buttons show on the toolbar which kind is on, as a pair that
// may both be off.
TEST_F(RealViewTest, TheLabelButtonsShowWhichKindIsOn)
{
    const auto shown = [this](unsigned id) {
        m_frame->OnIdleUpdate();
        for (QAction* action : m_frame->m_wndToolBar.GetSafeBar()->actions()) {
            if (action->data().toUInt() == id) {
                return action->isChecked();
            }
        }
        ADD_FAILURE() << "no button " << id;
        return false;
    };
    EXPECT_TRUE(shown(ID_VIEW_NUMBERDOTS)) << "numbers by default";
    EXPECT_FALSE(shown(ID_VIEW_LETTERDOTS));
    EXPECT_TRUE(m_frame->RouteCommand(ID_VIEW_LETTERDOTS));
    EXPECT_FALSE(shown(ID_VIEW_NUMBERDOTS));
    EXPECT_TRUE(shown(ID_VIEW_LETTERDOTS));
    EXPECT_TRUE(m_frame->RouteCommand(ID_VIEW_LETTERDOTS));
    EXPECT_FALSE(shown(ID_VIEW_NUMBERDOTS));
    EXPECT_FALSE(shown(ID_VIEW_LETTERDOTS));
    EXPECT_FALSE(shown(ID_VIEW_HIGHLIGHTNEXT));
    EXPECT_TRUE(m_frame->RouteCommand(ID_VIEW_HIGHLIGHTNEXT));
    EXPECT_TRUE(shown(ID_VIEW_HIGHLIGHTNEXT));
}

// A command that nothing in the game handles yet is greyed rather than
// doing nothing when a child presses it; everything handled is on.
TEST_F(RealViewTest, CommandsWithoutAHandlerAreGreyedAndTheRestAreOn)
{
    const std::vector<unsigned> notYetHandled = {ID_EDIT_COPY};
    for (unsigned id : notYetHandled) {
        EXPECT_FALSE(m_frame->GetCommandState(id).m_enabled) << id;
        EXPECT_FALSE(m_frame->RouteCommand(id)) << id;
    }
    const std::vector<unsigned> handled = {ID_FILE_OPEN,          ID_NEXT_DRAWING, ID_SELECT_DRAWING,
                                           ID_FILE_SAVE,          ID_FILE_SAVE_AS,        ID_FILE_PRINT_SETUP,
                                           ID_APP_EXIT,           ID_EDIT_CLEAR,          ID_EDIT_SHOWCOMPLETED,
                                           ID_VIEW_FITINWINDOW,   ID_VIEW_ACTUALSIZE,     ID_VIEW_ZOOMIN,
                                           ID_VIEW_ZOOMOUT,       ID_VIEW_TOOLBAR,        ID_VIEW_STATUS_BAR,
                                           ID_HELP_FINDER,        ID_APP_ABOUT,           ID_CREATEMODE_DOTLAYOUT,
                                           ID_VIEW_NUMBERDOTS,    ID_VIEW_LETTERDOTS,     ID_VIEW_HIGHLIGHTNEXT,
                                           ID_EDIT_OPTIONS};
    for (unsigned id : handled) {
        EXPECT_TRUE(m_frame->GetCommandState(id).m_enabled) << id;
    }
}

TEST_F(RealViewTest, TheViewWritesItsSettingsWhenTheApplicationEnds)
{
    m_app.reset();
    for (const char* key : {"type", "hlight", "tnback", "perf_fit", "thresh", "snddot", "sndfnd", "sndfnd_delay"}) {
        EXPECT_NE(GetPrivateProfileInt("pipwik", key, -7, "TNSW.INI"), static_cast<unsigned>(-7)) << key;
    }
    const std::string text = pwtest::ReadFile(ProfileHostPath("TNSW.INI"));
    EXPECT_LT(text.find("perf_fit="), text.find("thresh="));
}

TEST(RealViewStartTest, AFileOnTheCommandLineIsFittedToTheShownWindow)
{
    // With perfect fit on, the first drawing is fitted to the window as the
    // child sees it, maximised, not to a window that is not shown yet.
    pwtest::TempDir dir;
    CCurrentDirectory cwd(dir.Path());
    std::filesystem::remove(ProfileHostPath("TNSW.INI"));
    WritePrivateProfileString("pipwik", "perf_fit", "1", "TNSW.INI");
    {
        CdotsDoc doc;
        doc.m_pPicture = std::make_unique<CBitmap>(1600, 1200, 0xFFFFFFFFU);
        ASSERT_TRUE(doc.OnSaveDocument(dir.File("big.pwk")));
        doc.DeleteContents();
    }
    CPipwikApp app([] { return std::make_unique<CdotsView>(); });
    app.m_refreshShellCaches = false;
    app.SetArguments({"big.pwk"});
    ASSERT_TRUE(app.InitInstance());
    auto* view = static_cast<CdotsView*>(app.m_pMainWnd->GetActiveView());
    // The fit measured the client area inside the scroll bars that the
    // picture at 100 % needed, so it may lie a little below what the whole
    // client area allows now.
    const RECT client = view->GetClientRect();
    const int whole = std::min(client.bottom * 100 / 1200, client.right * 100 / 1600);
    EXPECT_GT(client.right, 400);
    EXPECT_LE(view->m_zoom, whole);
    EXPECT_GE(view->m_zoom, whole - 3);
}

}  // namespace
