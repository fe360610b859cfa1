// The setup launcher: the version test, the target directory, its own copy
// and the installer's command line, and whole runs that start a stand-in
// installer which records how it was started.

#include "launcher/CopyToDirectory.h"
#include "launcher/InstallerStart.h"
#include "launcher/Launcher.h"
#include "platform/ui/MessageBox.h"
#include "platform/win16/GetVersion.h"
#include "tests/support/TestEnvironment.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using pwtest::FileExists;
using pwtest::ReadFile;
using pwtest::WriteFile;

namespace {

// A disk on A:, a CD on D: and a C: drive under a fresh prefix.
class LauncherTest : public testing::Test {
protected:
    void SetUp() override
    {
        // MY DISK has a space in its name on purpose: the launcher puts the source directory on a
        // command line without quotes, and the tests check that it still arrives whole.
        for (const char* dir : {"/a", "/d/SETUP", "/d/MY DISK", "/prefix/drive_c/WINDOWS/SYSTEM", "/prefix/drive_c/TEMP"}) {
            fs::create_directories(m_root.Path() + dir);
        }
        setenv("TANSY_PREFIX", m_root.File("prefix").c_str(), 1);
        setenv("TANSY_DRIVES", ("A=" + m_root.File("a") + ";D=" + m_root.File("d")).c_str(), 1);
        // A TEMP or version setting inherited from the shell that runs the tests would change the
        // target directory or the version test, so both start unset.
        unsetenv("TEMP");
        unsetenv("TANSY_WINVER");
        // Several tests change into a disk directory. The old directory is kept so that TearDown
        // can leave the tree again.
        ASSERT_NE(getcwd(m_cwd, sizeof m_cwd), nullptr);
        // Boxes are recorded and answered with OK at once, so a run that reports an error neither
        // waits for a user nor needs a screen. The handler captures this fixture and must not
        // outlive it.
        m_oldHandler = tansy::SetMessageBoxHandler([this](const tansy::MessageBoxRequest& box) {
            m_boxes.push_back(box);
            return tansy::IDOK;
        });
    }

    void TearDown() override
    {
        // The recording handler points into this object, so the earlier one goes back before the
        // fixture is destroyed. The prefix and drive settings may stay, since the next SetUp
        // overwrites them.
        tansy::SetMessageBoxHandler(m_oldHandler);
        EXPECT_EQ(chdir(m_cwd), 0);
        unsetenv("TEMP");
        unsetenv("TANSY_WINVER");
    }

    std::string Host(const std::string& relative) const { return m_root.File(relative); }

    // A stand-in installer that writes how many arguments it got, the
    // first one and where it was started from.
    void MakeDisk(const std::string& dir)
    {
        // The record is written under a .part name and then renamed. WaitForStart looks only for
        // the final name, so it cannot read a file that holds just one or two of the three lines.
        WriteFile(Host(dir + "/delme.tmp"),
                  "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" \"$0\" > \"" + Host("started.txt") + ".part\"\n"
                  "mv \"" + Host("started.txt") + ".part\" \"" + Host("started.txt") + "\"\n");
        // The script is started through its #! line, which the system honours only if the file may
        // be executed.
        chmod(Host(dir + "/delme.tmp").c_str(), 0755);
        WriteFile(Host(dir + "/tnsetup.inf"), "[data]\ndefdir=C:\\PIPWIK\n");
    }

    // What the stand-in recorded: argument count, first argument, its path.
    std::vector<std::string> WaitForStart() const
    {
        // The installer is a separate process and its record may appear after WinMain has
        // returned. The wait is at most 500 times 10 ms, about five seconds, and then an empty
        // list comes back so that the test fails instead of hanging.
        const std::string file = Host("started.txt");
        for (int i = 0; i < 500 && !FileExists(file); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::vector<std::string> lines;
        std::string text = FileExists(file) ? ReadFile(file) : "";
        // Each round takes the text up to the next newline. After the last newline, start equals
        // the size and the loop ends, so three printed lines give three entries and no empty
        // fourth. If the final newline is missing, the rest of the text becomes the last entry.
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find('\n', start);
            lines.push_back(text.substr(start, end - start));
            start = end == std::string::npos ? text.size() : end + 1;
        }
        return lines;
    }

    pwtest::TempDir m_root;
    char m_cwd[4096] = {};
    tansy::MessageBoxHandler m_oldHandler;
    // The boxes shown during one test, in order. Tests that expect a silent run check that it is
    // empty.
    std::vector<tansy::MessageBoxRequest> m_boxes;
};

TEST_F(LauncherTest, VersionIs395UnlessTheSettingNamesAnother)
{
    struct Case {
        const char* setting;
        unsigned version;
    };
    // The major number is in the low byte and the minor in the high byte: 3.95 is 0x5F03 because
    // 95 is 0x5F, and 3.10 is 0x0A03. A setting that is not two plain numbers, or whose minor does
    // not fit a byte, such as 1000, falls back to 3.95.
    for (const Case& c : std::vector<Case>{{nullptr, 0x5F03}, {"3.10", 0x0A03}, {"4.0", 0x0004},
                                           {"3.95", 0x5F03}, {"three", 0x5F03}, {"3.", 0x5F03},
                                           {"3.1000", 0x5F03}, {"3.10x", 0x5F03}}) {
        // The setting changes between calls in one process, so GetVersion has to read it afresh
        // and may not keep the first answer.
        if (c.setting) {
            setenv("TANSY_WINVER", c.setting, 1);
        } else {
            unsetenv("TANSY_WINVER");
        }
        EXPECT_EQ(tansy::GetVersion(), c.version) << (c.setting ? c.setting : "unset");
    }
}

TEST_F(LauncherTest, CommandLineHasOneBackslashBeforeTheInstaller)
{
    struct Case {
        const char* target;
        const char* source;
        const char* line;
    };
    // A target that already ends in a backslash gets no second one, and one without gets it added.
    // The source follows after a single space and is not quoted, even when it is D:\MY DISK.
    for (const Case& c : std::vector<Case>{{"C:\\TEMP", "A:\\", "C:\\TEMP\\delme.tmp A:\\"},
                                           {"C:\\TEMP\\", "A:\\", "C:\\TEMP\\delme.tmp A:\\"},
                                           {"C:\\WINDOWS", "D:\\SETUP", "C:\\WINDOWS\\delme.tmp D:\\SETUP"},
                                           {"Z:\\tmp", "D:\\MY DISK", "Z:\\tmp\\delme.tmp D:\\MY DISK"}}) {
        char line[kLauncherPathSize];
        ASSERT_TRUE(BuildInstallerCommandLine(c.target, c.source, line, sizeof line));
        EXPECT_STREQ(line, c.line);
    }
    // The line needs 21 characters and a terminator, which 16 bytes cannot hold. The builder must
    // refuse instead of cutting the line short, since a cut line would name another program or
    // source.
    char small[16];
    EXPECT_FALSE(BuildInstallerCommandLine("C:\\TEMP", "A:\\", small, sizeof small));
}

TEST_F(LauncherTest, TargetIsAnExistingTempOrElseTheWindowsDirectory)
{
    fs::create_directories(Host("host temp"));
    struct Case {
        std::string temp;  // empty: unset
        std::string target;
    };
    // A DOS path and a host path are both accepted if the directory exists: the host's own
    // drive_c/TEMP comes back as C:\TEMP, and the host root as Z:\. A trailing backslash is kept.
    // The directory "host temp" exists and still gives the Windows directory; the installer's
    // command line has no quotes that would hold a program path with a space together.
    for (const Case& c : std::vector<Case>{{"", "C:\\WINDOWS"},
                                           {"C:\\NOSUCH", "C:\\WINDOWS"},
                                           {Host("missing"), "C:\\WINDOWS"},
                                           {"C:\\TEMP\\", "C:\\TEMP\\"},
                                           {Host("prefix/drive_c/TEMP"), "C:\\TEMP"},
                                           {Host("host temp"), "C:\\WINDOWS"},
                                           {"/", "Z:\\"}}) {
        if (c.temp.empty()) {
            unsetenv("TEMP");
        } else {
            setenv("TEMP", c.temp.c_str(), 1);
        }
        char target[kLauncherPathSize];
        ASSERT_TRUE(ChooseTargetDirectory(target, sizeof target));
        EXPECT_EQ(std::string(target), c.target) << "TEMP=" << c.temp;
    }
}

TEST_F(LauncherTest, CopyIsWholeDatedNowAndKeepsAProgramRunnable)
{
    std::string bytes;
    // The length is 12411 bytes, three blocks of 4096 and a rest of 123, so a copy made in blocks
    // must also handle a short last one. As 4096 is not a multiple of 26, each block starts on a
    // different letter, and a repeated or swapped block would show in the comparison.
    for (int i = 0; i < 3 * 4096 + 123; ++i) {
        bytes += char('a' + i % 26);
    }
    WriteFile(Host("a/delme.tmp"), bytes);
    chmod(Host("a/delme.tmp").c_str(), 0755);
    // The source is dated early 1973. If the copy took over the source's date, the check against
    // the current time below would fail.
    const struct timespec old[2] = {{100000000, 0}, {100000000, 0}};
    utimensat(AT_FDCWD, Host("a/delme.tmp").c_str(), old, 0);
    // A link planted at the target's name is replaced, never written through.
    WriteFile(Host("victim"), "keep");
    fs::create_symlink(Host("victim"), Host("prefix/drive_c/TEMP/delme.tmp"));

    bool copied = false;
    EXPECT_EQ(CopyToDirectory("A:\\delme.tmp", "C:\\TEMP\\", &copied), kCopyOk);
    EXPECT_TRUE(copied);
    const std::string copy = Host("prefix/drive_c/TEMP/delme.tmp");
    // Opening the link for writing would have put the program's bytes into victim and left the
    // link in place. The checks on the link, the copy and victim together rule that out.
    EXPECT_FALSE(fs::is_symlink(copy));
    EXPECT_EQ(ReadFile(copy), bytes);
    EXPECT_EQ(ReadFile(Host("victim")), "keep");
    struct stat st {};
    ASSERT_EQ(stat(copy.c_str(), &st), 0);
    // The minute of slack allows for a slow machine and for file times coarser than the clock.
    EXPECT_GT(st.st_mtime, std::time(nullptr) - 60);
    EXPECT_NE(st.st_mode & 0100, 0u);

    // A plain file stays plain; a bare name is found in the current directory.
    WriteFile(Host("a/tnsetup.inf"), "[data]\n");
    ASSERT_EQ(chdir(Host("a").c_str()), 0);
    // The flag pointer may be left out, and the target directory may be given without its trailing
    // backslash.
    EXPECT_EQ(CopyToDirectory("tnsetup.inf", "C:\\TEMP"), kCopyOk);
    ASSERT_EQ(stat(Host("prefix/drive_c/TEMP/tnsetup.inf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0111, 0u);
}

TEST_F(LauncherTest, CopyResultCodes)
{
    WriteFile(Host("a/delme.tmp"), "program");
    // The flag starts as true so that the check fails if CopyToDirectory returns early without
    // setting it.
    bool copied = true;
    EXPECT_EQ(CopyToDirectory("A:\\nosuch.tmp", "C:\\TEMP", &copied), kCopyCannotOpen);
    EXPECT_FALSE(copied);
    // A target that cannot be made reports 0, and no copy is in place.
    EXPECT_EQ(CopyToDirectory("A:\\delme.tmp", "C:\\NOSUCH", &copied), kCopyOk);
    // The result code is the same as for a finished copy, so only the flag tells the two apart. A
    // caller that goes on to start the copied file has to look at it.
    EXPECT_FALSE(copied);
    EXPECT_FALSE(FileExists(Host("prefix/drive_c/NOSUCH/delme.tmp")));
    // A directory opens but cannot be read: a read error.
    fs::create_directories(Host("a/folder.tmp"));
    EXPECT_EQ(CopyToDirectory("A:\\folder.tmp", "C:\\TEMP", &copied), kCopyReadError);
    EXPECT_FALSE(copied);
    // The failed read comes after the source was opened, so this also checks that no empty target
    // file is left behind.
    EXPECT_FALSE(FileExists(Host("prefix/drive_c/TEMP/folder.tmp")));
}

TEST_F(LauncherTest, ShortWriteLeavesNoHalfCopy)
{
    WriteFile(Host("a/delme.tmp"), std::string(20000, 'x'));
    // The earlier file must survive a failed copy. Truncating the target and writing into it would
    // lose these bytes, so the new content may take the name only once it is complete.
    WriteFile(Host("prefix/drive_c/TEMP/delme.tmp"), "earlier");
    // A file size limit makes writes past 8192 bytes come up short, as a
    // full disk does.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails or comes up short and CopyToDirectory gets to see it.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = old;
    // Only the soft limit is lowered. The hard limit stays, so an ordinary process may raise the
    // soft one again afterwards.
    limit.rlim_cur = 8192;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    bool copied = true;
    const int result = CopyToDirectory("A:\\delme.tmp", "C:\\TEMP", &copied);
    // The limit and the signal are restored before the first check on the result, because the
    // limit holds for the whole process and would also cut off a test log written to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(result, kCopyShortWrite);
    EXPECT_FALSE(copied);
    EXPECT_EQ(ReadFile(Host("prefix/drive_c/TEMP/delme.tmp")), "earlier");
}

TEST_F(LauncherTest, Windows31IsRefusedAndNothingIsCopied)
{
    MakeDisk("a");
    ASSERT_EQ(chdir(Host("a").c_str()), 0);
    setenv("TANSY_WINVER", "3.10", 1);
    // The return value is 0 for a refusal as well as for a good start, so the tests tell them
    // apart by the boxes and the files.
    EXPECT_EQ(WinMain(""), 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Program is intended for Windows '95 or above.  Terminating installaion.");
    EXPECT_EQ(m_boxes[0].caption, "Error");
    EXPECT_EQ(m_boxes[0].style, tansy::MB_ICONSTOP);
    // TEMP is unset here, so the Windows directory is where a copy would have gone. Its absence
    // shows that the version is tested before anything is copied.
    EXPECT_FALSE(FileExists(Host("prefix/drive_c/WINDOWS/delme.tmp")));
    EXPECT_FALSE(FileExists(Host("started.txt")));
}

TEST_F(LauncherTest, StartsTheCopiedInstallerOnTheDirectoryItWasStartedFrom)
{
    struct Case {
        const char* disk;
        const char* temp;  // nullptr: unset
        std::string source;
        std::string program;
    };
    const std::vector<Case> cases = {
        {"a", nullptr, "A:\\", Host("prefix/drive_c/WINDOWS/delme.tmp")},
        {"a", "C:\\TEMP\\", "A:\\", Host("prefix/drive_c/TEMP/delme.tmp")},
        {"d/SETUP", "C:\\NOSUCH", "D:\\SETUP", Host("prefix/drive_c/WINDOWS/delme.tmp")},
        {"d/MY DISK", "C:\\TEMP", "D:\\MY DISK", Host("prefix/drive_c/TEMP/delme.tmp")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // All cases share one tree. Without this, WaitForStart would find the record of the
        // previous case at once and compare the wrong run.
        fs::remove(Host("started.txt"));
        MakeDisk(c.disk);
        ASSERT_EQ(chdir(Host(c.disk).c_str()), 0);
        if (c.temp) {
            setenv("TEMP", c.temp, 1);
        } else {
            unsetenv("TEMP");
        }
        setenv("TANSY_WINVER", "3.95", 1);
        EXPECT_EQ(WinMain(""), 0);
        EXPECT_TRUE(m_boxes.empty());
        // The count is 1 even for D:\MY DISK: all that follows the program on the command line
        // reaches the installer as one argument, space included. The recorded path is the copy on
        // C:, not the file on the disk.
        EXPECT_EQ(WaitForStart(), (std::vector<std::string>{"1", c.source, c.program}));
        // The script has to lie beside the copied installer, whichever target directory was
        // chosen.
        EXPECT_EQ(ReadFile(fs::path(c.program).parent_path() / "tnsetup.inf"), "[data]\ndefdir=C:\\PIPWIK\n");
    }
}

TEST_F(LauncherTest, NoInstallerOnTheDiskIsReportedAndAnOldCopyIsNotStarted)
{
    // An installer left in TEMP by an earlier run (or by another user of a
    // shared temporary directory) is not started in place of the one that
    // is missing now.
    MakeDisk("d/SETUP");
    setenv("TEMP", "C:\\TEMP", 1);
    // The stale copy is taken from a disk made by MakeDisk, so it is a working script. Had the
    // launcher started it, started.txt would appear, which gives the last check its meaning.
    fs::copy_file(Host("d/SETUP/delme.tmp"), Host("prefix/drive_c/TEMP/delme.tmp"));
    fs::remove(Host("d/SETUP/delme.tmp"));
    ASSERT_EQ(chdir(Host("d/SETUP").c_str()), 0);
    EXPECT_EQ(WinMain(""), 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Problem running Tansy Software install!");
    EXPECT_EQ(m_boxes[0].caption, "Error");
    EXPECT_EQ(m_boxes[0].style, tansy::MB_ICONSTOP);
    // A missing file cannot be waited for, so a wrongly started installer gets a fifth of a second
    // to write its record before the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(FileExists(Host("started.txt")));
}

TEST_F(LauncherTest, WithoutAScriptTheInstallerStartsAndSaysItIsMissing)
{
    // The launcher copies what is there; the installer, looking for its
    // script, finds none and gives its own message.
    MakeDisk("a");
    fs::remove(Host("a/tnsetup.inf"));
    ASSERT_EQ(chdir(Host("a").c_str()), 0);
    EXPECT_EQ(WinMain(""), 0);
    EXPECT_TRUE(m_boxes.empty());
    // Three lines are enough to show that the installer ran; their content is checked in the test
    // of the full start.
    EXPECT_EQ(WaitForStart().size(), 3u);
    // The missing script must not turn into an empty file at the target, since the installer would
    // then find a script after all.
    EXPECT_FALSE(FileExists(Host("prefix/drive_c/WINDOWS/tnsetup.inf")));
}

TEST_F(LauncherTest, AnInstallerThatCannotRunIsReported)
{
    // This file can be copied, but it has no #! line and the test never makes it executable, so
    // the failure comes from starting it. The user gets the same message as for a missing
    // installer.
    WriteFile(Host("a/delme.tmp"), "not a program");
    ASSERT_EQ(chdir(Host("a").c_str()), 0);
    EXPECT_EQ(WinMain(""), 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Problem running Tansy Software install!");
}

}  // namespace
