// Dialogs 101, 102 and 103: what they show when they open (the script's
// default and caption, the disk's label), what their buttons give, the
// capitals of the destination, and Cancel asked before it counts.

#include "installer/InstallDialogs.h"
#include "installer/InstallWindow.h"
#include "installer/InstallerState.h"
#include "installer/SetupScript.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/Window.h"
#include "tests/installer_gui/ScreensFixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

using namespace tansy;

namespace {

// Opens the installer's dialogs and works them with Qt mouse and key events, then checks return
// values and the installer's globals. Each test gives CDialogAnswers a function that runs once the
// dialog shows, while the Run call is still waiting, so that function has to click a button that
// ends the dialog. The script below is parsed before each test, because the caption and the
// default destination are taken from it.
constexpr const char* kScript =
    "[data]\ndefdir = d:\\pipwik\n[dialog]\ncaption = \"Pipwik Setup\"\n"
    "[disks]\n2 = .\\DISK2, \"Pipwik disk 2\"\n";

// A missing control or one that isn't a button casts to null. The assertion then leaves this
// helper alone; the calling function goes on.
void Click(CDialogBox& box, int id)
{
    auto* button = qobject_cast<QAbstractButton*>(box.GetDlgItem(id));
    ASSERT_TRUE(button) << "no button " << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

// The destination dialog and the disk prompt both have their edit field at id 210.
QLineEdit* Edit(CDialogBox& box)
{
    return qobject_cast<QLineEdit*>(box.GetDlgItem(210));
}

class InstallDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string script = kScript;
        ASSERT_TRUE(ParseScriptText(script.data(), script.size()));
        // The dialogs run here without an installer window behind them.
        g_mainWindow = nullptr;
    }

    // Answers IDOK once its list is empty, so an unexpected box is recorded and doesn't hold up
    // the test.
    CBoxAnswers m_boxes;
};

TEST_F(InstallDialogsTest, TheDestinationShowsTheDefaultInCapitalsAndTakesTypingInCapitals)
{
    // Needs a name: the hook is taken away when the object is destroyed, so it must outlive the
    // Run call.
    const CDialogAnswers answers([](CDialogBox& box) {
        EXPECT_EQ(box.Widget()->windowTitle().toStdString(), "Pipwik Setup") << "the caption comes from the script";
        EXPECT_EQ(Edit(box)->text().toStdString(), "D:\\PIPWIK");
        EXPECT_EQ(Edit(box)->cursorPosition(), 9) << "the caret after the last character";
        EXPECT_EQ(IsDlgButtonChecked(box, 1000), BST_CHECKED);
        Edit(box)->clear();
        // Typed key by key, so the capitals come from the field's handling of input and not from a
        // text set whole.
        QTest::keyClicks(Edit(box), "e:\\games\\kids");
        EXPECT_EQ(Edit(box)->text().toStdString(), "E:\\GAMES\\KIDS");
        // The box starts checked, so one click clears it, and SkipAudio is then true.
        Click(box, 1000);
        Click(box, 1);
    });
    EXPECT_EQ(RunDestinationDialog(), 1);
    EXPECT_STREQ(DestinationDir, "E:\\GAMES\\KIDS");
    EXPECT_TRUE(SkipAudio);
    EXPECT_TRUE(m_boxes.m_boxes.empty());
}

TEST_F(InstallDialogsTest, CancelAsksAndOnlyYesEndsTheDialog)
{
    // Used in order: the first Cancel gets No and the second gets Yes, which makes the two
    // recorded boxes.
    m_boxes.m_answers = {IDNO, IDYES};
    const CDialogAnswers answers([](CDialogBox& box) {
        Click(box, 2);
        EXPECT_TRUE(box.IsRunningModal()) << "No keeps the dialog";
        Click(box, 2);
    });
    EXPECT_EQ(RunDestinationDialog(), 0);
    ASSERT_EQ(m_boxes.m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes.m_boxes[1].caption, "Install Error");
}

TEST_F(InstallDialogsTest, TheDestinationHoldsNoMoreThanTheInstallerCanUse)
{
    const CDialogAnswers answers([](CDialogBox& box) {
        Edit(box)->clear();
        // Of the 80 characters typed the field keeps 64, and DestinationDir receives just those.
        QTest::keyClicks(Edit(box), QString(80, 'A'));
        Click(box, 1);
    });
    EXPECT_EQ(RunDestinationDialog(), 1);
    EXPECT_EQ(std::string(DestinationDir), std::string(64, 'A'));
}

TEST_F(InstallDialogsTest, TheDiskPromptShowsTheLabelAndGivesBackTheTypedDirectory)
{
    // Goes both ways: its text fills the field when the prompt opens, and OK writes the field's
    // text back into it.
    char directory[66] = "A:\\DISK2";
    const CDialogAnswers answers([](CDialogBox& box) {
        EXPECT_EQ(box.Widget()->windowTitle().toStdString(), "Pipwik Setup");
        EXPECT_EQ(GetDlgItemText(box, 211), "Pipwik disk 2");
        EXPECT_EQ(Edit(box)->text().toStdString(), "A:\\DISK2");
        const SIZE screen = GetScreenSize();
        const RECT frame = GetDialogRect(box);
        // Placed before it shows; the frame the desktop then adds may move
        // its outer edges by a few pixels.
        const int centredLeft = (screen.cx - (frame.right - frame.left)) / 2;
        // A third of the free height goes above the dialog: on a screen 768 high, a dialog of 168
        // leaves 600 and starts at 200.
        const int thirdDown = (screen.cy - (frame.bottom - frame.top)) / 3;
        EXPECT_NEAR(frame.left, centredLeft, 4) << "centred across";
        EXPECT_NEAR(frame.top, thirdDown, 4) << "a third of the way down";
        Edit(box)->setText("E:\\ELSEWHERE");
        Click(box, 1);
    });
    // OK gives 2 and Cancel gives 1 here, unlike the destination dialog with its 1 and 0.
    EXPECT_EQ(RunDiskPrompt("Pipwik disk 2", directory, sizeof directory), 2);
    EXPECT_STREQ(directory, "E:\\ELSEWHERE");

    // Replaces the hook above while that one still exists; they are destroyed in reverse order, so
    // each puts back what it found.
    const CDialogAnswers cancel([](CDialogBox& box) { Click(box, 2); });
    EXPECT_EQ(RunDiskPrompt("Pipwik disk 2", directory, sizeof directory), 1);
    // Cancel leaves the buffer as the earlier OK filled it.
    EXPECT_STREQ(directory, "E:\\ELSEWHERE");
}

TEST_F(InstallDialogsTest, TheCopyErrorDialogShowsTheMessageAndItsButtonsAnswer)
{
    const struct {
        int button;
        int result;
    } rows[] = {{201, 2}, {202, 1}, {200, 0}};
    for (const auto& row : rows) {
        // Set anew for each row, because the function clicks that row's button.
        const CDialogAnswers answers([&](CDialogBox& box) {
            EXPECT_EQ(box.Widget()->windowTitle().toStdString(), "File Copy Error");
            EXPECT_EQ(GetDlgItemText(box, 4001), "Write error; unable to copy file\nD:\\PIPWIK\\A.TXT");
            Click(box, row.button);
        });
        EXPECT_EQ(RunCopyErrorDialog("Write error; unable to copy file\nD:\\PIPWIK\\A.TXT"), row.result);
    }
}

}  // namespace
