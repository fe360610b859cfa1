// Start-up in its order, the settings, Next Drawing, Open, the recent files,
// the keys the frame maps, and the hand-over from a second start.

#include "tests/app_gui/AppFixture.h"

#include "platform/core/Profile.h"
#include "platform/core/CommandIds.h"
#include "platform/shell/FileTypeRegistration.h"
#include "platform/shell/InstanceChannel.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowWidget.h"
#include "selector/DrawingSelector.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTest>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

using namespace tansy;
using namespace apptest;

namespace {

// Each test gets its own folder, which is also the current directory while the test runs, and an
// application that is built but not yet started. Tests that need other settings or arguments set
// them before InitInstance runs.
class AppStartTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Every test starts with no settings and no recent files.
        std::filesystem::remove(ProfileHostPath("TNSW.INI"));
        // Only built here, not started: a test can still write TNSW.INI or set arguments, and one
        // test never starts it at all.
        m_app = std::make_unique<CPipwikApp>([] { return std::make_unique<CPlainView>(); });
        m_app->m_refreshShellCaches = false;
        // The name of this profile is a member of the application, so the file can be removed only
        // once the object exists, yet still before InitInstance.
        std::filesystem::remove(ProfileHostPath(m_app->m_pszProfileName));
    }

    void Start(std::vector<std::string> args = {})
    {
        // The ASSERT_TRUE below leaves only this helper when it fails; the calling test runs on
        // with the failure recorded.
        m_app->SetArguments(std::move(args));
        ASSERT_TRUE(m_app->InitInstance());
    }
    // Fetched from the template on each call, not kept.
    CdotsDoc& Doc() { return *static_cast<CdotsDoc*>(m_app->GetDocTemplate()->GetDocument()); }
    CFrameWnd& Frame() { return *m_app->m_pMainWnd; }
    // Returns the full path, the form in which the tests compare it with GetPathName.
    std::string Drawing(const std::string& name)
    {
        WriteDrawing(m_dir.File(name));
        return m_dir.File(name);
    }

    pwtest::TempDir m_dir;
    // Must stay between m_dir and m_app. It is initialised from m_dir's path, and members are
    // destroyed in reverse: first the application, then the old directory is restored, and only
    // then does the folder object go.
    CCurrentDirectory m_cwd{m_dir.Path()};
    std::unique_ptr<CPipwikApp> m_app;
};

TEST_F(AppStartTest, WithoutDrawingsTheStartSaysSoOverAnEmptyDrawing)
{
    // Installed before Start, because the message comes during InitInstance.
    CBoxRecorder boxes;
    Start();
    ASSERT_EQ(boxes.m_boxes.size(), 1U);
    EXPECT_EQ(boxes.m_boxes[0].text, "No drawings in current directory, use file/open command");
    EXPECT_EQ(boxes.m_boxes[0].caption, "Error");
    // The mask keeps the icon bits of the style and drops the button bits below them.
    EXPECT_EQ(boxes.m_boxes[0].style & 0xF0, MB_ICONHAND);
    EXPECT_EQ(Doc().GetTitle(), "Untitled");
    EXPECT_EQ(Doc().GetDotCount(), 0);
}

TEST_F(AppStartTest, InAFolderOfDrawingsTheStartOpensARandomOne)
{
    // One name has its extension in capitals. The pick is random, so the test accepts whichever of
    // the three was opened.
    const std::vector<std::string> drawings = {Drawing("a.pwk"), Drawing("b.PWK"), Drawing("c.pwk")};
    CBoxRecorder boxes;
    Start();
    EXPECT_TRUE(boxes.m_boxes.empty());
    EXPECT_NE(std::find(drawings.begin(), drawings.end(), Doc().GetPathName()), drawings.end());
    EXPECT_EQ(Doc().GetDotCount(), 2);
    // One entry in the history shows that the drawing came through the picker, and only once.
    EXPECT_EQ(m_app->m_picker.m_recentCount, 1);
    EXPECT_EQ(m_app->m_openKind, 1);
    EXPECT_EQ(Doc().m_mode, 0);
}

TEST_F(AppStartTest, AFileOnTheCommandLineIsOpenedAndNoRandomDrawingIsPicked)
{
    // Gives a random pick something to find, so the empty history below means that no pick was
    // made.
    Drawing("other.pwk");
    const std::string named = Drawing("named.pwk");
    // Passed as a bare name and resolved against the current directory, which m_cwd has set to the
    // test's folder; the document then reports the full path.
    Start({"named.pwk"});
    EXPECT_EQ(Doc().GetPathName(), named);
    EXPECT_EQ(m_app->m_picker.m_recentCount, 0);
    EXPECT_EQ(m_app->GetRecentFileList()->Entries().front(), named);
}

TEST_F(AppStartTest, AFileOnTheCommandLineThatCannotBeOpenedEndsTheStart)
{
    CBoxRecorder boxes;
    // Start is not used here, since it asserts that InitInstance succeeds.
    m_app->SetArguments({m_dir.File("missing.pwk")});
    EXPECT_FALSE(m_app->InitInstance());
    ASSERT_EQ(boxes.m_boxes.size(), 1U);
    EXPECT_NE(boxes.m_boxes[0].text.find("Cannot find this file."), std::string::npos);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
}

// The desktop's files wait for the main loop, so that the window shows
// first; a run that ends before its loop writes them on its way out.
TEST_F(AppStartTest, TheDesktopRegistrationIsWrittenOnceTheLoopRunsOrAtTheEnd)
{
    const std::string entry = DesktopDataHome() + "/applications/pipwik.desktop";
    std::filesystem::remove(entry);
    Start({Drawing("a.pwk")});
    EXPECT_FALSE(std::filesystem::exists(entry));
    // Stands in for the main loop: one round of events is enough for the waiting registration to
    // be written.
    QCoreApplication::processEvents();
    EXPECT_TRUE(std::filesystem::exists(entry));

    std::filesystem::remove(entry);
    // The new application is constructed before the assignment destroys the old one, so for a
    // moment both exist.
    m_app = std::make_unique<CPipwikApp>([] { return std::make_unique<CPlainView>(); });
    m_app->m_refreshShellCaches = false;
    m_app->SetArguments({m_dir.File("missing.pwk")});
    CBoxRecorder boxes;
    EXPECT_FALSE(m_app->InitInstance());
    // No events are processed after the failed start, so the file has to come from the destruction
    // of the application.
    m_app.reset();
    EXPECT_TRUE(std::filesystem::exists(entry));
}

TEST_F(AppStartTest, SettingsAreReadAtStartAndWrittenBackInOrderAtExit)
{
    // Covers three cases: a stored thresh of 0 is replaced by 10, a stored snddot of 0 is kept as
    // a real value, and the two keys left out get their defaults, 1 and 10.
    WritePrivateProfileString("pipwik", "thresh", "0", "TNSW.INI");
    WritePrivateProfileString("pipwik", "snddot", "0", "TNSW.INI");
    CBoxRecorder boxes;
    Start();
    EXPECT_EQ(m_app->m_thresh, 10);
    EXPECT_EQ(m_app->m_soundDot, 0);
    EXPECT_EQ(m_app->m_soundFind, 1);
    EXPECT_EQ(m_app->m_findDelay, 10);
    m_app->m_findDelay = 25;
    // Destroying the application is what writes the settings, so the file can be checked only
    // after this.
    m_app.reset();
    EXPECT_EQ(GetPrivateProfileInt("pipwik", "thresh", -1, "TNSW.INI"), 10U);
    EXPECT_EQ(GetPrivateProfileInt("pipwik", "snddot", -1, "TNSW.INI"), 0U);
    EXPECT_EQ(GetPrivateProfileInt("pipwik", "sndfnd", -1, "TNSW.INI"), 1U);
    EXPECT_EQ(GetPrivateProfileInt("pipwik", "sndfnd_delay", -1, "TNSW.INI"), 25U);
    const std::string text = pwtest::ReadFile(ProfileHostPath("TNSW.INI"));
    // The values checked above show that all four keys are present, so these comparisons of
    // positions test the order alone.
    EXPECT_LT(text.find("thresh=10"), text.find("snddot=0"));
    EXPECT_LT(text.find("snddot=0"), text.find("sndfnd=1"));
    EXPECT_LT(text.find("sndfnd=1"), text.find("sndfnd_delay=25"));
}

TEST_F(AppStartTest, AnApplicationThatNeverStartedLeavesTheSettingsAlone)
{
    WritePrivateProfileString("pipwik", "thresh", "33", "TNSW.INI");
    m_app.reset();
    EXPECT_EQ(GetPrivateProfileInt("pipwik", "thresh", -1, "TNSW.INI"), 33U);
    // The default of -1 marks an absent key. The function returns unsigned, hence the cast; a
    // write at exit would have left a real value here.
    EXPECT_EQ(GetPrivateProfileInt("pipwik", "snddot", -1, "TNSW.INI"), static_cast<unsigned>(-1));
}

TEST_F(AppStartTest, CtrlNStartsAnEmptyDrawingAfterTheSaveQuestion)
{
    Drawing("a.pwk");
    Start();
    // Without a change there would be nothing to ask about.
    Doc().SetModifiedFlag(true);
    // The menu shows Ctrl+N beside Next Drawing, but the key starts an empty drawing. An unchanged
    // count at the end shows that the picker was not used.
    const int picks = m_app->m_picker.m_recentCount;
    QMainWindow* window = Frame().GetMainWindow();
    window->show();
    window->activateWindow();
    // Qt delivers shortcuts only to an active window, so the key has to wait for the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Answers the save question with No, so the change is dropped and the new drawing can go
    // ahead.
    CBoxRecorder boxes(IDNO);
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(boxes.m_boxes.size(), 1U);
    EXPECT_EQ(boxes.m_boxes[0].text, "Save changes to " + m_dir.File("a.pwk") + "?");
    EXPECT_EQ(Doc().GetDotCount(), 0);
    EXPECT_EQ(Doc().GetPathName(), "");
    EXPECT_EQ(Doc().GetTitle(), "Untitled");
    EXPECT_EQ(m_app->m_picker.m_recentCount, picks);
}

TEST_F(AppStartTest, CtrlZIsDisabledWithoutAnUndoSnapshot)
{
    Drawing("a.pwk");
    Start();
    EXPECT_FALSE(Frame().GetCommandState(tansy::ID_EDIT_UNDO).m_enabled);
    Doc().SaveUndo(-1, false);
    EXPECT_TRUE(Frame().GetCommandState(tansy::ID_EDIT_UNDO).m_enabled);
    // With true as the second argument the snapshot is gone again, and routing the command reports
    // false instead of undoing anything.
    Doc().SaveUndo(-1, true);
    EXPECT_FALSE(Frame().RouteCommand(tansy::ID_EDIT_UNDO));
}

TEST_F(AppStartTest, CommandStatesOfTheApplicationDocumentAndFrame)
{
    // The folder is empty, so the start reports that there are no drawings; the recorder answers
    // it. The empty document is also why Connecting Lines is disabled in the table.
    CBoxRecorder boxes;
    Start();
    const struct {
        unsigned id;
        bool enabled;
        int checked;
    } cases[] = {
        {32772, true, 0},  // Next Drawing
        {32773, true, 0},  // Select Drawing
        {ID_FILE_NEW, true, 0},
        {ID_FILE_OPEN, true, 0},
        {ID_FILE_SAVE, true, 0},
        {ID_FILE_SAVE_AS, true, 0},
        {ID_APP_ABOUT, true, 0},
        {ID_FILE_MRU_FILE1, false, 0},  // no recent files yet
        {ID_VIEW_TOOLBAR, true, 1},
        {ID_VIEW_STATUS_BAR, true, 1},
        {ID_CREATEMODE_DOTLAYOUT, true, 0},
        {ID_CREATEMODE_CONNECTINGLINES, false, 0},  // no dots
        {tansy::ID_EDIT_UNDO, false, 0},
        {tansy::ID_EDIT_PASTE, false, 0},  // not in Dot Layout
    };
    for (const auto& c : cases) {
        const CCmdUI state = Frame().GetCommandState(c.id);
        EXPECT_EQ(state.m_enabled, c.enabled) << c.id;
        EXPECT_EQ(state.m_checked, c.checked) << c.id;
    }
    Frame().RouteCommand(ID_CREATEMODE_DOTLAYOUT);
    EXPECT_EQ(Frame().GetCommandState(ID_CREATEMODE_DOTLAYOUT).m_checked, 1);
    // A single dot is enough to enable Connecting Lines.
    Doc().AddDot(POINT{3, 3}, 100);
    EXPECT_TRUE(Frame().GetCommandState(ID_CREATEMODE_CONNECTINGLINES).m_enabled);
}

TEST_F(AppStartTest, OpenOffersTheFourFiltersAndKeepsTheChosenKind)
{
    const std::string first = Drawing("first.pwk");
    const std::string chosen = Drawing("chosen.pwk");
    CBoxRecorder boxes;
    Start({first});
    // A made-up history, so that the reset to 0 after a successful Open can be seen.
    m_app->m_picker.m_recentCount = 3;
    {
        // The answer names filter 4, counted from 1, so it means All Files; the same number
        // becomes m_openKind. The recorder's block ends before the second one below is made.
        CFileDialogRecorder dialogs(FileDialogResult{true, chosen, 4});
        Frame().RouteCommand(ID_FILE_OPEN);
        ASSERT_EQ(dialogs.m_requests.size(), 1U);
        const FileDialogRequest& request = dialogs.m_requests[0];
        EXPECT_TRUE(request.open);
        EXPECT_EQ(request.title, "Open");
        EXPECT_EQ(request.filterIndex, 1);
        ASSERT_EQ(request.filters.size(), 4U);
        const std::pair<const char*, const char*> filters[] = {{"Pipwik Files (*.PWK)", "*.PWK"},
                                                               {"Bitmaps (*.BMP;*.DIB)", "*.BMP;*.DIB"},
                                                               {"GIF (*.GIF)", "*.GIF"},
                                                               {"All Files (*.*)", "*.*"}};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(request.filters[i].description, filters[i].first);
            EXPECT_EQ(request.filters[i].patterns, filters[i].second);
        }
    }
    EXPECT_EQ(Doc().GetPathName(), chosen);
    EXPECT_EQ(m_app->m_openKind, 4);
    EXPECT_EQ(m_app->m_picker.m_recentCount, 0);

    // A recent file opens with the kind as it stands; Next Drawing resets it.
    Frame().RouteCommand(ID_FILE_MRU_FILE1 + 1);
    // Opening the second file moved this one to the second place of the list, hence the + 1 above.
    EXPECT_EQ(Doc().GetPathName(), first);
    EXPECT_EQ(m_app->m_openKind, 4);
    Frame().RouteCommand(32772);
    EXPECT_EQ(m_app->m_openKind, 1);

    // Cancelling changes nothing.
    m_app->m_picker.m_recentCount = 2;
    // A default-built result stands for a cancelled dialog.
    CFileDialogRecorder cancel(FileDialogResult{});
    Frame().RouteCommand(ID_FILE_OPEN);
    EXPECT_EQ(m_app->m_openKind, 1);
    EXPECT_EQ(m_app->m_picker.m_recentCount, 2);
}

TEST_F(AppStartTest, SelectDrawingOpensTheSelectorAndEnterOpensTheChosenDrawing)
{
    const std::string first = Drawing("A.pwk");
    const std::string second = Drawing("B.pwk");
    CBoxRecorder boxes;
    Start({first});
    // Neither value is what a fresh start leaves, so the test can tell that the kind is reset to 1
    // while the history stays at 2.
    m_app->m_openKind = 3;
    m_app->m_picker.m_recentCount = 2;
    Frame().RouteCommand(ID_SELECT_DRAWING);
    HWND selector = SelectorWindow();
    ASSERT_TRUE(IsWindow(selector));
    EXPECT_EQ(m_app->m_openKind, 1);
    // The selector blocks the main window like a modal dialog, and must enable it again on
    // closing.
    EXPECT_FALSE(Frame().GetMainWindow()->isEnabled());
    QWidget* client = ClientWidgetOfWindow(selector);
    // The selection starts on A, the open drawing; Right moves it to B and Return opens that.
    QTest::keyClick(client, Qt::Key_Right);
    QTest::keyClick(client, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(IsWindow(selector));
    EXPECT_TRUE(Frame().GetMainWindow()->isEnabled());
    EXPECT_EQ(Doc().GetPathName(), second);
    // Unlike Open, the selector keeps the Next Drawing history.
    EXPECT_EQ(m_app->m_picker.m_recentCount, 2);
    EXPECT_TRUE(boxes.m_boxes.empty());
}

TEST_F(AppStartTest, ASecondStartHandsItsFileToTheRunningGame)
{
    const std::string first = Drawing("first.pwk");
    const std::string handed = Drawing("handed.pwk");
    Start({first});
    // -1 means still running, 0 refused and 1 accepted. It is atomic because the other thread
    // writes it while this one polls.
    std::atomic<int> result{-1};
    // A thread plays the second process. This thread must keep processing events meanwhile, since
    // the running game receives the file through them.
    std::thread second([&] { result = HandOverToRunningInstance("pipwik", handed) ? 1 : 0; });
    QElapsedTimer clock;
    clock.start();
    // The reply and the opened document may arrive in either order, so the loop waits for both,
    // for at most five seconds.
    while ((result < 0 || Doc().GetPathName() != handed) && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The thread holds references to locals of this test, so it must end before they do.
    second.join();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Doc().GetPathName(), handed);
    EXPECT_EQ(m_app->GetRecentFileList()->Entries().front(), handed);
}

TEST_F(AppStartTest, AFileHandedOverWhileADialogIsOpenWaitsForIt)
{
    const std::string first = Drawing("first.pwk");
    const std::string handed = Drawing("handed.pwk");
    Start({first});
    QDialog dialog(Frame().GetMainWindow());
    dialog.setModal(true);
    dialog.show();
    std::atomic<int> result{-1};
    std::thread second([&] { result = HandOverToRunningInstance("pipwik", handed) ? 1 : 0; });
    // Runs for the whole time instead of stopping early: that nothing happens can be shown only by
    // letting time pass.
    const auto spin = [](int ms) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    };
    spin(700);
    second.join();
    // The sender is told of success at once, although the file is not opened until the dialog has
    // closed.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Doc().GetPathName(), first);
    dialog.close();
    // The waiting file is opened from the event loop, so it needs more time after the close.
    spin(700);
    EXPECT_EQ(Doc().GetPathName(), handed);
}

}  // namespace
