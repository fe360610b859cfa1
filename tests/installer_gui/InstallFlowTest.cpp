// The installer from start to end, in process, from disks in a temporary
// folder: a whole install, Cancel, a rejected space test, Esc while
// copying, and a disk asked for. No program manager can be started here,
// so there is no group; the flow goes on without one.

#include "installer/InstallFlow.h"
#include "installer/InstallWindow.h"
#include "installer/InstallerState.h"
#include "installer/Progress.h"
#include "platform/core/Paths.h"
#include "platform/ui/DialogControls.h"
#include "platform/win16/Registry.h"
#include "tests/installer_gui/ScreensFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tools/setuptool/SzddCompress.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace tansy;

namespace {

// Runs the installer's own WinMain in the test process and checks the files, registry entries,
// message boxes and globals it leaves. SetUp maps the drives A, D and E to folders of a temporary
// root and puts the script and the files to install on A. The fake clock ends the welcome,
// CDialogAnswers works the dialogs and CBoxAnswers the message boxes, so WinMain runs through
// without a user. Since the current directory, the environment and the module name belong to the
// whole process, TearDown has to put them back.
constexpr const char* kScript =
    "[data]\ndefdir = D:\\PIPWIK\n"
    "[needed.space]\nminspace = 1000\nmaxbar = 40960\n"
    "[dialog]\ncaption = \"Pipwik Setup\"\n"
    "[disks]\n1 = ., \"Pipwik disk 1\"\n2 = .\\DISK2, \"Pipwik disk 2\"\n"
    "[app.copy.appstuff]\n#files, 0:\n"
    "[files]\n1:PIPWIK.EXE,,,\"Copying the game\"\n1:README.TXT\n2:HOUSE.PW_,,COMP,\"Copying a drawing\"\n";

void Click(CDialogBox& box, int id)
{
    QTest::mouseClick(qobject_cast<QAbstractButton*>(box.GetDlgItem(id)), Qt::LeftButton);
}

QLineEdit* Edit(CDialogBox& box)
{
    return qobject_cast<QLineEdit*>(box.GetDlgItem(210));
}

class InstallFlowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Taken before the chdir below, so that TearDown can return here.
        ASSERT_NE(getcwd(m_cwd, sizeof m_cwd), nullptr);
        // A holds both source disks, D receives the install, and E:\DISK2 is the other place a
        // disk can be found.
        for (const char* dir : {"a/DISK2", "d", "e/DISK2"}) {
            std::filesystem::create_directories(m_root.File(dir));
        }
        // Must name every drive a test means to exist: Q is left out, and one test relies on that.
        setenv("TANSY_DRIVES", ("A=" + m_root.File("a") + ";D=" + m_root.File("d") + ";E=" + m_root.File("e")).c_str(),
               1);
        pwtest::WriteFile(m_root.File("a/tnsetup.inf"), kScript);
        pwtest::WriteFile(m_root.File("a/PIPWIK.EXE"), std::string(5000, 'p'));
        pwtest::WriteFile(m_root.File("a/README.TXT"), "Have fun!\n");
        std::vector<unsigned char> packed;
        const std::string drawing(20000, 'h');
        // 'K' is the letter that the packed name HOUSE.PW_ lacks; the file is installed as
        // HOUSE.PWK.
        setuptool::SzddCompress(reinterpret_cast<const unsigned char*>(drawing.data()), drawing.size(), 'K', &packed);
        // Kept because the progress check works from the packed size.
        m_packed.assign(packed.begin(), packed.end());
        pwtest::WriteFile(m_root.File("a/DISK2/HOUSE.PW_"), m_packed);
        // The current directory is now the root of drive A, where tnsetup.inf and the files of
        // disk 1 lie.
        ASSERT_EQ(chdir(m_root.File("a").c_str()), 0);

        // Nothing to start as a program manager.
        m_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", "/nonexistent", 1);
        SetModuleFileNameForTesting(HostToDosPath(m_root.File("d/tno_install")));
        MakeHostDirectories(WindowsDirectoryHost());
        // Associations left by an earlier run would otherwise satisfy Registered, or break the
        // tests that expect no registry file.
        std::remove(RegistryFilePath().c_str());
        // The welcome ends at the first frame, as after Return.
        m_clock.m_onIdle = [] { PostMessage(g_mainWindow, WM_KEYDOWN, VK_RETURN, 0); };
    }
    void TearDown() override
    {
        // Done before m_root is destroyed, so the process doesn't stay in a folder that is being
        // removed.
        EXPECT_EQ(chdir(m_cwd), 0);
        setenv("PATH", m_path.c_str(), 1);
        SetModuleFileNameForTesting("");
        unsetenv("TANSY_DRIVES");
        MSG msg;
        // Empties the queue, or a quit or key left over from this run would reach the next test's
        // installer.
        while (PeekMessage(msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // A key that can't be read comes back as a visible marker, so a failed comparison shows what
    // was wrong.
    static std::string Registered(const char* key)
    {
        char value[128];
        // Tells RegQueryValue how much room value has.
        LONG size = sizeof value;
        return RegQueryValue(HKEY_CLASSES_ROOT, key, value, &size) == ERROR_SUCCESS ? value : "<missing>";
    }

    // The texts in the order the boxes appeared; comparing the whole list also shows that no other
    // box came up.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : m_boxes.m_boxes) {
            texts.push_back(box.text);
        }
        return texts;
    }

    pwtest::TempDir m_root;
    char m_cwd[PATH_MAX] = {};
    std::string m_path;
    std::string m_packed;
    CFakeClock m_clock;
    CBoxAnswers m_boxes;
};

TEST_F(InstallFlowTest, AWholeInstallCopiesRegistersAndSaysSo)
{
    const CDialogAnswers answers([](CDialogBox& box) {
        // Answers the destination dialog alone; a whole install from complete disks needs no
        // other.
        if (box.Template().id == 101) {
            Edit(box)->clear();
            // Typed in small letters, yet the files below are looked for in d/PIPWIK, because the
            // field turns them into capitals.
            QTest::keyClicks(Edit(box), "d:\\pipwik");
            Click(box, 1);
        }
    });
    EXPECT_EQ(WinMain("A:\\"), 0);
    EXPECT_EQ(pwtest::ReadFile(m_root.File("d/PIPWIK/PIPWIK.EXE")), std::string(5000, 'p'));
    EXPECT_EQ(pwtest::ReadFile(m_root.File("d/PIPWIK/README.TXT")), "Have fun!\n");
    EXPECT_EQ(pwtest::ReadFile(m_root.File("d/PIPWIK/HOUSE.PWK")), std::string(20000, 'h'));
    EXPECT_EQ(Registered("TNOrrin\\shell\\open\\command"), "D:\\PIPWIK\\TNORRIN.EXE %1");
    EXPECT_EQ(Texts(), std::vector<std::string>{"Pipwik installation complete."});
    EXPECT_EQ(m_boxes.m_boxes[0].caption, "Pipwik Installation");
    EXPECT_EQ(m_boxes.m_boxes[0].style, MB_OK);
    // maxbar is given in bytes and the bar counts kilobytes: 40960 / 1024 = 40.
    EXPECT_EQ(BarTotal, 40);
    // Each plain file by its chunks, the compressed one by its packed size.
    const int packedKilobytes = static_cast<int>((m_packed.size() + 512) / 1024);
    // The 5000 bytes of PIPWIK.EXE count as 5 and the 10 bytes of README.TXT as 0. Adding 512
    // rounds the packed size to the nearest kilobyte, so 2400 bytes would count as 2.
    EXPECT_EQ(ProgressTotal, 5 + 0 + packedKilobytes);
    EXPECT_EQ(g_mainWindow, nullptr);
}

TEST_F(InstallFlowTest, CancelConfirmedEndsWithNothingInstalledOrRegistered)
{
    // The one answer confirms the Cancel; without it the box would get IDOK.
    m_boxes.m_answers = {IDYES};
    const CDialogAnswers answers([](CDialogBox& box) { Click(box, 2); });
    EXPECT_EQ(WinMain("A:\\"), 1);
    EXPECT_FALSE(pwtest::FileExists(m_root.File("d/PIPWIK")));
    // SetUp removed this file, so its absence shows that the run registered nothing.
    EXPECT_FALSE(pwtest::FileExists(RegistryFilePath()));
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(InstallFlowTest, ClosingTheWindowDuringTheWelcomeEndsTheInstaller)
{
    // Takes the place of the Return that SetUp prepared. The window is looked up when the action
    // runs, by which time WinMain has created it.
    m_clock.m_onIdle = [] { PostMessage(g_mainWindow, WM_CLOSE, 0, 0); };
    int dialogs = 0;
    const CDialogAnswers answers([&](CDialogBox& box) {
        ++dialogs;
        Click(box, 2);
    });
    // Ends with 0, where a confirmed Cancel in the destination dialog ends with 1.
    EXPECT_EQ(WinMain("A:\\"), 0);
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(pwtest::FileExists(RegistryFilePath()));
}

// The first showing names a drive that doesn't exist and is refused. The second must offer the
// script's D:\PIPWIK again, not the refused text, and is then cancelled.
TEST_F(InstallFlowTest, ARejectedSpaceTestShowsTheDefaultAgain)
{
    int showings = 0;
    // IDOK dismisses the disk space message and IDYES confirms the later Cancel.
    m_boxes.m_answers = {IDOK, IDYES};
    const CDialogAnswers answers([&](CDialogBox& box) {
        if (++showings == 1) {
            Edit(box)->setText("Q:\\PIPWIK");  // no such drive
            Click(box, 1);
        } else {
            EXPECT_EQ(Edit(box)->text().toStdString(), "D:\\PIPWIK");
            Click(box, 2);
        }
    });
    EXPECT_EQ(WinMain("A:\\"), 1);
    EXPECT_EQ(showings, 2);
    // Stops the test before the first box is read if none was shown.
    ASSERT_GE(m_boxes.m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes.m_boxes[0].text, "Insufficent disk space on\nspecified destination drive.");
    EXPECT_EQ(m_boxes.m_boxes[0].caption, "Install Error");
    EXPECT_EQ(m_boxes.m_boxes[0].style, MB_SYSTEMMODAL | MB_ICONEXCLAMATION);
}

TEST_F(InstallFlowTest, EscWhileCopyingConfirmedStopsButKeepsTheAssociations)
{
    m_boxes.m_answers = {IDYES};
    const CDialogAnswers answers([](CDialogBox& box) {
        Click(box, 1);
        // Posted, not sent: the key waits in the queue until the installer looks at its messages,
        // after the dialog has closed.
        PostMessage(g_mainWindow, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_EQ(WinMain("A:\\"), 0);
    // This question is the sole box, so a stopped copy doesn't announce a complete installation.
    EXPECT_EQ(Texts(), std::vector<std::string>{
                           "Pipwik installation is not yet complete.\nAre you sure you want to exit Install ?"});
    EXPECT_EQ(Registered(".tno"), "TNOrrin");
    // The last file in the script, so it is missing if the copying stopped early.
    EXPECT_FALSE(pwtest::FileExists(m_root.File("d/PIPWIK/HOUSE.PWK")));
}

TEST_F(InstallFlowTest, AMissingDiskIsAskedForAndTheTypedPlaceUsed)
{
    // Disk 1 stays complete, so the installer has to ask just when it reaches the file of disk 2.
    std::filesystem::rename(m_root.File("a/DISK2/HOUSE.PW_"), m_root.File("e/DISK2/HOUSE.PW_"));
    std::vector<std::string> prompts;
    const CDialogAnswers answers([&](CDialogBox& box) {
        if (box.Template().id == 101) {
            Click(box, 1);
            return;
        }
        ASSERT_EQ(box.Template().id, 102);
        // Caption, label and suggested directory joined in one string, so the comparison below
        // covers all three and the number of prompts. The suggestion A:\DISK2 is the script's
        // .\DISK2 taken from the source root A:\.
        prompts.push_back(box.Widget()->windowTitle().toStdString() + " | " + GetDlgItemText(box, 211) + " | " +
                          Edit(box)->text().toStdString());
        Edit(box)->setText("E:\\DISK2");
        Click(box, 1);
    });
    EXPECT_EQ(WinMain("A:\\"), 0);
    EXPECT_EQ(prompts, std::vector<std::string>{"Pipwik Setup | Pipwik disk 2 | A:\\DISK2"});
    EXPECT_EQ(pwtest::ReadFile(m_root.File("d/PIPWIK/HOUSE.PWK")), std::string(20000, 'h'));
    // The typed directory has become the source root.
    EXPECT_STREQ(SourceRoot, "E:\\DISK2");
    EXPECT_EQ(Texts(), std::vector<std::string>{"Pipwik installation complete."});
}

}  // namespace
