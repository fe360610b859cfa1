// Making a drawing in the game's own frame: a picture opened or dropped as
// a new drawing, a picture the readers refuse, the Dot Properties dialog's
// Apply reaching the frame's active view, and Save As a drawing.

#include "tests/app_gui/AppFixture.h"

#include "app/MainFrame.h"
#include "applogic/AppSettings.h"
#include "dialogs/DotPropsDlg.h"
#include "platform/core/CommandIds.h"
#include "platform/core/Profile.h"
#include "platform/ui/DialogBox.h"
#include "platform/ui/DialogControls.h"
#include "view/dotsView.h"

#include <QComboBox>
#include <QImage>
#include <QMainWindow>
#include <QTest>

#include <filesystem>

#include <gtest/gtest.h>

using namespace tansy;
using namespace apptest;

namespace {

// Runs the application with the real CdotsView, because the dialog and the dot layout work through
// the view. The folder holds a drawing with three dots, a readable bitmap and a broken one.
class CreateLoopTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::remove(ProfileHostPath("TNSW.INI"));
        // Written before InitInstance, so that the start finds a drawing and shows no message box
        // that nobody would answer.
        WriteDrawing(m_dir.File("a.pwk"), 3);
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::green);
        ASSERT_TRUE(picture.save(QString::fromStdString(m_dir.File("meadow.bmp")), "BMP"));
        // Starts with the two letters of a bitmap file, but no valid header follows.
        pwtest::WriteFile(m_dir.File("broken.bmp"), "BM this is no picture at all");
        m_app = std::make_unique<CPipwikApp>([] { return std::make_unique<CdotsView>(); });
        m_app->m_refreshShellCaches = false;
        ASSERT_TRUE(m_app->InitInstance());
        m_frame = static_cast<CMainFrame*>(m_app->m_pMainWnd);
        m_frame->GetMainWindow()->resize(800, 600);
    }
    void TearDown() override { SetDialogShownHook(m_oldHook); }

    CdotsDoc& Doc() { return *static_cast<CdotsDoc*>(m_frame->GetActiveDocument()); }
    CdotsView& View() { return *static_cast<CdotsView*>(m_frame->GetActiveView()); }

    void OpenWithDialog(const std::string& path, int filter)
    {
        CFileDialogRecorder dialogs(FileDialogResult{true, path, filter});
        ASSERT_TRUE(m_frame->RouteCommand(ID_FILE_OPEN));
    }

    // Runs Dot Properties on dot index as a right click does, answered by answer.
    bool EditDot(int index, std::function<void(CDialogBox&)> answer)
    {
        // The hook must be in place before the dialog opens, since the answer has to be given
        // while EditDotProperties is still running.
        m_oldHook = SetDialogShownHook(std::move(answer));
        View().m_currentDot = index;
        const bool ok = View().EditDotProperties(Doc().GetDot(index));
        // Undoes the selection made above, so that no dot stays current after the dialog.
        View().m_currentDot = CdotsView::kNoDot;
        SetDialogShownHook(m_oldHook);
        return ok;
    }

    pwtest::TempDir m_dir;
    CCurrentDirectory m_cwd{m_dir.Path()};
    std::unique_ptr<CPipwikApp> m_app;
    CMainFrame* m_frame = nullptr;
    DialogShownHook m_oldHook;
};

// Moves the list by key presses, as a user would, so the steps count from the present choice: 12
// steps from colour 0 give 12, and one more gives 13.
void ChooseColor(CDialogBox& box, int steps)
{
    auto* colors = static_cast<QComboBox*>(box.GetDlgItem(IDC_DOTCOLOR));
    colors->setFocus();
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(colors, Qt::Key_Down);
    }
}

}  // namespace

TEST_F(CreateLoopTest, APictureOpensAsANewDrawingInDotLayout)
{
    std::filesystem::copy_file(PW_SOURCE_DIR "/fuzz/picture/corpus/fuzz_gif_image/two.gif", m_dir.File("two.gif"));
    struct Case {
        const char* name;
        int filter;  // 0: dropped on the window
    };
    // Each picture is read twice, once through the dialog with its filter and once dropped.
    for (const Case c : {Case{"meadow.bmp", kOpenBitmap}, Case{"meadow.bmp", 0}, Case{"two.gif", kOpenGif},
                         Case{"two.gif", 0}}) {
        SCOPED_TRACE(std::string(c.name) + (c.filter ? " from File / Open" : " dropped"));
        // The round before may have left a picture kind behind, and a.pwk has to be read as a
        // drawing.
        AppSettings().m_openKind = kOpenDrawing;
        m_app->OpenDocumentFile(m_dir.File("a.pwk"));
        // Three dots to begin with, so the count of 0 below proves that the document was replaced.
        ASSERT_EQ(Doc().GetDotCount(), 3);
        // Whatever the Open dialog chose last, a dropped file is read as its name says.
        if (c.filter) {
            OpenWithDialog(m_dir.File(c.name), c.filter);
        } else {
            m_frame->OnDropFiles({m_dir.File(c.name)});
        }
        EXPECT_EQ(Doc().GetDotCount(), 0);
        EXPECT_EQ(Doc().m_mode, kModeDotLayout);
        EXPECT_NE(Doc().m_pPicture, nullptr);
        EXPECT_EQ(Doc().GetTitle(), c.name);
        // Leaves layout mode, so the check in the next round cannot pass on a leftover value.
        Doc().m_mode = kModePlaying;
    }
}

TEST_F(CreateLoopTest, APictureTheReadersRefuseLeavesTheDrawingAsItWas)
{
    m_app->OpenDocumentFile(m_dir.File("a.pwk"));
    // WriteDrawing put this dot at (15, 10). Finding it at (33, 22) afterwards shows that the
    // document was kept in memory, not read again from its file.
    Doc().GetDot(1)->m_pos = POINT{33, 22};  // an unsaved change
    Doc().SetModifiedFlag();
    CBoxRecorder boxes(IDNO);  // "Save changes?" No; then the failure is reported
    OpenWithDialog(m_dir.File("broken.bmp"), kOpenBitmap);
    ASSERT_EQ(boxes.m_boxes.size(), 2U);
    EXPECT_EQ(boxes.m_boxes[1].text, "Failed to open document.");
    EXPECT_EQ(Doc().GetDotCount(), 3);
    EXPECT_EQ(Doc().GetDot(1)->m_pos, (POINT{33, 22}));
    EXPECT_EQ(Doc().GetTitle(), "a.pwk");
    EXPECT_TRUE(Doc().IsModified());
    ASSERT_NE(Doc().m_pPicture, nullptr);
    // The width of the picture made by WriteDrawing; the document still has its own picture.
    EXPECT_EQ(Doc().m_pPicture->Width(), 40);
}

TEST_F(CreateLoopTest, ApplyChangesTheDotAtOnceAndOkBecomesClose)
{
    m_app->OpenDocumentFile(m_dir.File("a.pwk"));
    Doc().OnCreateModeDotLayout();
    int applied = -1;
    // The answer runs inside EditDot, so its checks see the document while the dialog is still
    // open.
    const bool ok = EditDot(0, [&](CDialogBox& box) {
        ChooseColor(box, 12);  // Blue
        EXPECT_EQ(Doc().GetDot(0)->m_color, 0U) << "nothing changes before Apply";
        QTest::mouseClick(box.GetDlgItem(ID_APPLY_NOW), Qt::LeftButton);
        // Read from dot 2 although dot 0 is being edited, and stored now because Close will change
        // the colour again.
        applied = DotColorIndex(Doc().GetDot(2)->m_color);  // the whole chain, at once
        EXPECT_EQ(GetDlgItemText(box, IDOK), "Close");
        EXPECT_FALSE(IsDlgItemEnabled(box, IDCANCEL));
        EXPECT_FALSE(IsDlgItemEnabled(box, ID_APPLY_NOW));
        EXPECT_FALSE(IsDlgItemEnabled(box, IDC_FIRSTINCHAIN));
        QTest::keyClick(box.Widget(), Qt::Key_Escape);  // Cancel is gone: Escape does nothing
        EXPECT_TRUE(box.Widget()->isVisible());
        ChooseColor(box, 1);  // Fuchsia, after the Apply
        EXPECT_TRUE(IsDlgItemEnabled(box, ID_APPLY_NOW));
        QTest::mouseClick(box.GetDlgItem(IDOK), Qt::LeftButton);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(applied, 12);
    // The colour chosen after Apply, 12 + 1 = 13, was still pending; Close carries it to all three
    // dots.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(DotColorIndex(Doc().GetDot(i)->m_color), 13) << "Close applies once more, dot " << i;
    }
    // The view must not keep a pointer to the dialog once it has closed.
    EXPECT_EQ(View().GetDotPropsDlg(), nullptr);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(CreateLoopTest, CancelWithoutApplyChangesNothing)
{
    m_app->OpenDocumentFile(m_dir.File("a.pwk"));
    Doc().OnCreateModeDotLayout();
    const bool ok = EditDot(1, [](CDialogBox& box) {
        // Two changes are left pending, the chain start and a colour, so that Cancel has both to
        // drop.
        QTest::mouseClick(box.GetDlgItem(IDC_FIRSTINCHAIN), Qt::LeftButton);
        ChooseColor(box, 3);
        QTest::mouseClick(box.GetDlgItem(IDCANCEL), Qt::LeftButton);
    });
    EXPECT_FALSE(ok);
    // Numbers count from 1, so the dot at index 1 still has number 2 and still belongs to the
    // first chain.
    EXPECT_EQ(Doc().GetDot(1)->m_number, 2);
    EXPECT_EQ(Doc().GetDot(1)->m_color, 0U);
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(CreateLoopTest, APictureWithDotsIsSavedAsADrawingUnderItsName)
{
    OpenWithDialog(m_dir.File("meadow.bmp"), kOpenBitmap);
    // The dot goes into the document after the picture was opened, so the save holds both.
    Doc().AddDot(POINT{10, 20}, 100);
    CFileDialogRecorder dialogs(FileDialogResult{true, m_dir.File("meadow.pwk"), 1});
    ASSERT_TRUE(m_frame->RouteCommand(ID_FILE_SAVE_AS));
    const std::string saved = pwtest::ReadFile(m_dir.File("meadow.pwk"));
    // The picture is expected at offset 418 + 36 = 454. The size is asserted first because substr
    // throws when its start lies beyond the end.
    ASSERT_GT(saved.size(), 418U + 36U);
    EXPECT_EQ(saved.substr(0, 6), "PIPWIK");
    EXPECT_EQ(saved.substr(418 + 36, 2), "BM");
    // The title changes from meadow.bmp to the name just saved.
    EXPECT_EQ(Doc().GetTitle(), "meadow.pwk");
    EXPECT_FALSE(Doc().IsModified());
}
