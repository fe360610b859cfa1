// New, Open, Save and Save As through the template; the save question; the
// framework's messages; the recent-file list; dropped files; closing.

#include "tests/framework/FrameworkFixture.h"

#include "platform/core/Profile.h"
#include "platform/core/CommandIds.h"
#include "platform/sound/WaitWithoutInput.h"
#include "tests/support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

using namespace tansy;
using namespace fwtest;

namespace {

// Every test gets a fresh fixture object, so it runs against its own application and temporary
// directory. The profile is found by name and outlasts a single test, which is why SetUp clears
// the recent-file section with a null key.
class DocumentFlowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts with an empty recent-file list.
        WritePrivateProfileString("Recent File List", nullptr, nullptr, m_app.m_pszProfileName);
        // The section has to be cleared before this call, because InitInstance loads the
        // recent-file list through LoadStdProfileSettings(4). A successful return also means that
        // an untitled document and its frame exist.
        ASSERT_TRUE(m_app.InitInstance());
    }

    // The document is looked up through the template on each call. After the frame has closed,
    // GetDocument() gives null, so Doc() must not be called then.
    CTextDoc& Doc() { return *static_cast<CTextDoc*>(m_app.GetDocTemplate()->GetDocument()); }
    // Usable while the main window exists; m_pMainWnd becomes null once the closed frame has gone.
    CTestFrame& Frame() { return *static_cast<CTestFrame*>(m_app.m_pMainWnd); }
    // Replaces the content of an existing file of that name and returns the full path, ready for
    // OpenDocumentFile.
    std::string Write(const std::string& name, const std::string& text)
    {
        pwtest::WriteFile(m_dir.File(name), text);
        return m_dir.File(name);
    }

    CTestApp m_app;
    pwtest::TempDir m_dir;
};

TEST_F(DocumentFlowTest, NewAsksToSaveAModifiedDocumentAndCancelKeepsIt)
{
    Doc().m_text = "dots";
    Doc().SetModifiedFlag(true);
    {
        // The recorder stands in for the user: the box is answered with Cancel and its text and
        // style are kept for the checks.
        CBoxRecorder boxes(IDCANCEL);
        Frame().RouteCommand(ID_FILE_NEW);
        ASSERT_EQ(boxes.m_boxes.size(), 1U);
        // The document has no path yet, so the question uses the title. With a file open it names
        // the full path instead, as the next test shows.
        EXPECT_EQ(boxes.m_boxes[0].text, "Save changes to Untitled?");
        EXPECT_EQ(boxes.m_boxes[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
    }
    EXPECT_EQ(Doc().m_text, "dots");
    EXPECT_TRUE(Doc().IsModified());
    {
        // A new recorder starts with an empty list, so the count of one below belongs to this
        // second question alone.
        CBoxRecorder boxes(IDNO);
        Frame().RouteCommand(ID_FILE_NEW);
        EXPECT_EQ(boxes.m_boxes.size(), 1U);
    }
    // Answering No drops the text: New goes ahead and leaves an empty, unmodified document.
    EXPECT_EQ(Doc().m_text, "");
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Doc().GetTitle(), "Untitled");
}

TEST_F(DocumentFlowTest, AnsweringYesSavesToTheOpenFileFirst)
{
    const std::string path = Write("a.tst", "old");
    ASSERT_TRUE(m_app.OpenDocumentFile(path));
    Doc().m_text = "new text";
    Doc().SetModifiedFlag(true);
    CBoxRecorder boxes(IDYES);
    Frame().RouteCommand(ID_FILE_NEW);
    ASSERT_EQ(boxes.m_boxes.size(), 1U);
    EXPECT_EQ(boxes.m_boxes[0].text, "Save changes to " + path + "?");
    // The text must reach the old file before New empties the document; saving in the other order
    // would write an empty file here.
    EXPECT_EQ(pwtest::ReadFile(path), "new text");
    // New still goes ahead after the save, so the document no longer has a path that a later Save
    // could write to.
    EXPECT_EQ(Doc().GetPathName(), "");
}

TEST_F(DocumentFlowTest, AnUnmodifiedDocumentIsReplacedWithoutAQuestion)
{
    CBoxRecorder boxes;
    ASSERT_TRUE(m_app.OpenDocumentFile(Write("b.tst", "hello")));
    EXPECT_TRUE(boxes.m_boxes.empty());
    EXPECT_EQ(Doc().m_text, "hello");
    EXPECT_EQ(Doc().GetTitle(), "b.tst");
    // The title is refreshed by hand before it is read. It joins the document title to "Tester",
    // the first part of the template string.
    Frame().OnUpdateFrameTitle();
    EXPECT_EQ(Frame().GetMainWindow()->windowTitle(), "b.tst - Tester");
}

TEST_F(DocumentFlowTest, FailedOpenShowsTheFrameworkMessageAndLeavesANewDocument)
{
    // Whatever failed, the document was emptied on the way: it becomes a new
    // one, so that a later Save cannot write it over the file open before.
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {Write("bad.tst", "BAD file"), "Failed to open document."},
        {m_dir.File("missing.tst"),
         m_dir.File("missing.tst") +
             "\nCannot find this file.\nPlease verify that the correct path and file name are given."},
    };
    for (const auto& c : cases) {
        // Each round first opens a good file, so that there is a path and a text which the failed
        // open could wrongly leave in place.
        const std::string good = Write("good.tst", "good");
        ASSERT_TRUE(m_app.OpenDocumentFile(good));
        CBoxRecorder boxes;
        EXPECT_EQ(m_app.OpenDocumentFile(c.path), nullptr);
        ASSERT_EQ(boxes.m_boxes.size(), 1U) << c.path;
        EXPECT_EQ(boxes.m_boxes[0].text, c.message);
        // The mask 0xF0 keeps the icon bits of the style, so the check does not depend on which
        // buttons the box has.
        EXPECT_EQ(boxes.m_boxes[0].style & 0xF0, MB_ICONEXCLAMATION);
        // For "bad.tst" this is more than a formality: CTextDoc::Serialize has already put "BAD
        // file" into m_text when it throws, so the text must be cleared after the failure.
        EXPECT_EQ(Doc().m_text, "");
        EXPECT_EQ(Doc().GetTitle(), "Untitled");
        EXPECT_EQ(Doc().GetPathName(), "");
        EXPECT_FALSE(Doc().IsModified());
        EXPECT_EQ(pwtest::ReadFile(good), "good");
    }
}

TEST_F(DocumentFlowTest, SaveWithoutAFileAsksForANameWithTheTemplateFilter)
{
    Doc().m_text = "saved";
    Doc().SetModifiedFlag(true);
    // The save dialog is answered with this path, and the request the framework made is recorded.
    CFileDialogRecorder dialogs(FileDialogResult{true, m_dir.File("new.TST"), 1});
    Frame().RouteCommand(ID_FILE_SAVE);
    ASSERT_EQ(dialogs.m_requests.size(), 1U);
    const FileDialogRequest& request = dialogs.m_requests[0];
    EXPECT_FALSE(request.open);
    ASSERT_GE(request.filters.size(), 1U);
    // The filter name is the fourth newline-separated part of the template string, and the pattern
    // comes from the fifth, ".TST".
    EXPECT_EQ(request.filters[0].description, "Test Files (*.tst)");
    EXPECT_EQ(request.filters[0].patterns, "*.TST");
    // The suggested name is the title plus the template's extension: "Untitled" and ".TST".
    EXPECT_EQ(request.fileName, "Untitled.TST");
    EXPECT_EQ(pwtest::ReadFile(m_dir.File("new.TST")), "saved");
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Doc().GetPathName(), m_dir.File("new.TST"));
    EXPECT_EQ(m_app.GetRecentFileList()->Entries().front(), m_dir.File("new.TST"));
}

// CTextDoc::SavesWholeTo refuses paths ending in ".txt". A plain Save into such a file must
// therefore ask for another name, although the document already has a path.
TEST_F(DocumentFlowTest, SaveIntoAFileThatCannotHoldTheWholeDocumentAsksForAName)
{
    const std::string path = Write("notes.txt", "old");
    ASSERT_TRUE(m_app.OpenDocumentFile(path));
    Doc().m_text = "new";
    Doc().SetModifiedFlag(true);
    {
        CFileDialogRecorder cancelled(FileDialogResult{false, {}, 0});
        Frame().RouteCommand(ID_FILE_SAVE);
        ASSERT_EQ(cancelled.m_requests.size(), 1U);
        // The suggestion keeps the base name and swaps the extension for the template's, so
        // "notes.txt" becomes "notes.TST".
        EXPECT_EQ(cancelled.m_requests[0].fileName, "notes.TST");
    }
    // Cancelling the dialog must leave the old file untouched and the document still marked as
    // modified, or the changes could be lost without a question.
    EXPECT_EQ(pwtest::ReadFile(path), "old");
    EXPECT_TRUE(Doc().IsModified());

    CFileDialogRecorder dialogs(FileDialogResult{true, m_dir.File("notes.TST"), 1});
    Frame().RouteCommand(ID_FILE_SAVE);
    EXPECT_EQ(pwtest::ReadFile(m_dir.File("notes.TST")), "new");
    EXPECT_EQ(Doc().GetPathName(), m_dir.File("notes.TST"));
    // Its own file holds it whole: the next Save asks nothing.
    Doc().m_text = "newer";
    // The modified flag is not set again after the text was changed, yet Save still writes the
    // file.
    Frame().RouteCommand(ID_FILE_SAVE);
    // The one request is from the save before; a second would mean that the dialog had come up
    // again.
    EXPECT_EQ(dialogs.m_requests.size(), 1U);
    EXPECT_EQ(pwtest::ReadFile(m_dir.File("notes.TST")), "newer");
}

TEST_F(DocumentFlowTest, FailedSaveReportsAndKeepsTheDocumentModified)
{
    Doc().m_text = "x";
    Doc().SetModifiedFlag(true);
    CBoxRecorder boxes;
    // The parent directory does not exist, so the file cannot be created even though the dialog
    // was accepted.
    CFileDialogRecorder dialogs(FileDialogResult{true, m_dir.File("no/such/dir/x.tst"), 1});
    Frame().RouteCommand(ID_FILE_SAVE_AS);
    ASSERT_EQ(boxes.m_boxes.size(), 1U);
    EXPECT_EQ(boxes.m_boxes[0].text, "Failed to save document.");
    EXPECT_TRUE(Doc().IsModified());
    // A failed Save As must not adopt the chosen name, or the document would claim a file that was
    // not written.
    EXPECT_EQ(Doc().GetPathName(), "");
}

TEST_F(DocumentFlowTest, RecentFilesKeepTheLastFourNewestFirstAndAreWrittenToTheProfile)
{
    std::vector<std::string> paths;
    // Opening 1 to 5 leaves 5, 4, 3, 2, as the list holds four and 1 drops off the end. Opening 3
    // again moves it to the front rather than listing it twice, giving 3, 5, 4, 2. Each file holds
    // its own name as text, which identifies it later.
    for (const char* name : {"1.tst", "2.tst", "3.tst", "4.tst", "5.tst", "3.tst"}) {
        paths.push_back(Write(name, name));
        ASSERT_TRUE(m_app.OpenDocumentFile(paths.back()));
    }
    const std::vector<std::string> expected = {m_dir.File("3.tst"), m_dir.File("5.tst"), m_dir.File("4.tst"),
                                               m_dir.File("2.tst")};
    EXPECT_EQ(m_app.GetRecentFileList()->Entries(), expected);

    m_app.SaveStdProfileSettings();
    // The profile keys count from one: entry 0 is stored under "File1" and entry 3 under "File4".
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(
            GetPrivateProfileString("Recent File List", "File" + std::to_string(i + 1), "", m_app.m_pszProfileName),
            expected[i]);
    }
    // A separate list object reads the profile back, which shows that the order survives a restart
    // and not just in memory.
    CRecentFileList reread(4, m_app.m_pszProfileName);
    reread.ReadList();
    EXPECT_EQ(reread.Entries(), expected);

    // The menu shows them in place of "Recent File"; the second opens 5.tst.
    Frame().UpdateRecentFileMenu();
    QMenu* file = Frame().GetMainWindow()->menuBar()->actions().front()->menu();
    QStringList texts;
    for (QAction* action : file->actions()) {
        // Hidden actions and separators are left out, so a placeholder that is merely hidden
        // counts as gone.
        if (action->isVisible() && !action->isSeparator()) {
            texts << action->text();
        }
    }
    EXPECT_TRUE(texts.contains("&1 " + QString::fromStdString(expected[0])));
    EXPECT_FALSE(texts.contains("Recent File"));
    // The command ids run on from ID_FILE_MRU_FILE1, so adding 1 selects the second entry, 5.tst.
    Frame().RouteCommand(ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(Doc().m_text, "5.tst");
}

TEST_F(DocumentFlowTest, EmptyRecentFileListShowsTheGreyedPlaceholder)
{
    Frame().UpdateRecentFileMenu();
    QMenu* file = Frame().GetMainWindow()->menuBar()->actions().front()->menu();
    // The signal is emitted by hand, so whatever is connected to it runs as it would when the user
    // opens the menu.
    emit file->aboutToShow();
    bool found = false;
    for (QAction* action : file->actions()) {
        if (action->text() == "Recent File") {
            found = true;
            EXPECT_TRUE(action->isVisible());
            EXPECT_FALSE(action->isEnabled());
        }
    }
    // Without this check the test would pass if the placeholder were missing, since the loop would
    // then check nothing.
    EXPECT_TRUE(found);
    EXPECT_FALSE(Frame().GetCommandState(ID_FILE_MRU_FILE1).m_enabled);
}

TEST_F(DocumentFlowTest, TheWaitCursorShowsOnlyForAnOpenThatIsNotOverAtOnce)
{
    const std::string path = Write("read.tst", "text");
    // The slow case comes first: Serialize sets m_readUnderWaitCursor to true, and the second open
    // must set it back to false. The flag starts as false, so the other order would prove less.
    for (const bool atOnce : {false, true}) {
        Doc().m_opensAtOnce = atOnce;
        m_app.OpenDocumentFile(path);
        EXPECT_EQ(Doc().m_text, "text");
        EXPECT_EQ(Doc().m_readUnderWaitCursor, !atOnce) << "opens at once: " << atOnce;
        // The wait cursor has to be taken off again after the open, or it would stay over the
        // whole application.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(DocumentFlowTest, ADroppedFileIsOpened)
{
    const std::string path = Write("dropped.tst", "from the desktop");
    Frame().DragAcceptFiles(true);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QMainWindow* window = Frame().GetMainWindow();
    // The event keeps a pointer to the mime data, which therefore has to outlive it. sendEvent
    // delivers at once, so the result can be checked on the next line.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    EXPECT_EQ(Doc().m_text, "from the desktop");
    EXPECT_EQ(m_app.GetRecentFileList()->Entries().front(), path);

    // A folder is not a drawing: it is refused at the door.
    QMimeData folder;
    folder.setUrls({QUrl::fromLocalFile(QString::fromStdString(m_dir.Path()))});
    QDragEnterEvent folderEnter(QPoint(10, 10), Qt::CopyAction, &folder, Qt::LeftButton, Qt::NoModifier);
    // Starting from an ignored event means that an accepted one could only come from the window's
    // own handling.
    folderEnter.ignore();
    QApplication::sendEvent(window, &folderEnter);
    EXPECT_FALSE(folderEnter.isAccepted());
}

TEST_F(DocumentFlowTest, ClosingAsksFirstAndTakesTheViewDownBeforeTheDocument)
{
    Doc().SetModifiedFlag(true);
    {
        CBoxRecorder boxes(IDCANCEL);
        // close() returns false when the window refuses the close event, here because the question
        // was cancelled.
        EXPECT_FALSE(Frame().GetMainWindow()->close());
        EXPECT_EQ(boxes.m_boxes.size(), 1U);
    }
    // The frame must have survived the cancelled close, as Frame() is dereferenced again below.
    ASSERT_NE(m_app.m_pMainWnd, nullptr);
    CBoxRecorder boxes(IDNO);
    EXPECT_TRUE(Frame().GetMainWindow()->close());
    // The frame goes once the close event has been handled.
    QApplication::processEvents();
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    EXPECT_EQ(m_app.GetDocTemplate()->GetDocument(), nullptr);
}

// Closing while a handler waits for its sound: nothing is taken down under
// the handler, and the close is asked once afterwards, however often the
// close button was pressed meanwhile.
TEST_F(DocumentFlowTest, AClosePressedDuringASpokenLabelIsAskedOnceAfterIt)
{
    Doc().SetModifiedFlag(true);
    CBoxRecorder boxes(IDCANCEL);
    QMainWindow* window = Frame().GetMainWindow();
    // Due after 20 ms, this runs inside the 150 ms wait started below. It captures locals by
    // reference, which are still alive because the wait runs in this function.
    QTimer::singleShot(20, [&] {
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(window->close());
        }
        EXPECT_TRUE(boxes.m_boxes.empty()) << "no question inside the waiting handler";
    });
    tansy::WaitWithoutInput(150, 150, [] { return true; });
    // The window must still be there when the wait returns, since the handler that waited may go
    // on using it.
    EXPECT_NE(m_app.m_pMainWnd, nullptr);
    // The postponed close is handled here, and three presses lead to a single question.
    QApplication::processEvents();
    EXPECT_EQ(boxes.m_boxes.size(), 1U);
    EXPECT_NE(m_app.m_pMainWnd, nullptr) << "cancelled";
}

TEST_F(DocumentFlowTest, InitialUpdateReachesTheViewOnEveryOpen)
{
    // The reference is used again after the open, so the test relies on the view being kept and
    // not created anew.
    auto& view = *static_cast<CTestView*>(Frame().GetActiveView());
    // The count is taken as a baseline, so updates made while the application started do not
    // matter.
    const int before = view.m_initialUpdates;
    ASSERT_TRUE(m_app.OpenDocumentFile(Write("c.tst", "c")));
    EXPECT_EQ(view.m_initialUpdates, before + 1);
    EXPECT_EQ(view.GetDocument(), &Doc());
}

// Display names are made for a given current directory, "/draw" here, passed in so that the result
// does not depend on where the test runs.
TEST(RecentFileListTest, MenuNamesAreShortInTheCurrentDirectoryAndKeepTheirAmpersands)
{
    CRecentFileList list(4, "UNUSED.INI");
    // Add puts the newest entry in front, so the path added last gets number 1.
    for (const char* path : {"/other/place/d.pwk", "/draw/sub/c.pwk", "/draw/Tom & Jerry.pwk", "/draw/a.pwk"}) {
        list.Add(path);
    }
    // A file directly in "/draw" loses its directory, while one in "/draw/sub" keeps its full
    // path. The ampersand is doubled because a single one in a menu text marks the shortcut
    // letter.
    const char* expected[] = {"&1 a.pwk", "&2 Tom && Jerry.pwk", "&3 /draw/sub/c.pwk", "&4 /other/place/d.pwk"};
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_EQ(list.GetDisplayName(i, "/draw"), expected[i]);
    }
    // Index 4 is one past the last of the four entries and gives an empty name.
    EXPECT_EQ(list.GetDisplayName(4, "/draw"), "");
}

}  // namespace
