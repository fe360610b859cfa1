/*
 * Checks reading and writing of settings files made of sections and keys. Most tests lay down
 * exact bytes through a host path, call the profile functions with the DOS name of the same file,
 * and compare the value or the whole file afterwards. The line ends and blank lines in the
 * expected texts are therefore part of what is checked.
 */
#include "platform/core/Profile.h"
#include "platform/core/Paths.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using pwtest::ReadFile;
using pwtest::TempDir;
using pwtest::WriteFile;
using tansy::GetPrivateProfileInt;
using tansy::GetPrivateProfileString;
using tansy::WritePrivateProfileString;

namespace {

TEST(Profile, MissingFileSectionOrKeyGivesTheDefault)
{
    TempDir dir;
    const std::string file = tansy::HostToDosPath(dir.File("a.ini"));
    // The file does not exist yet at this point.
    EXPECT_EQ(GetPrivateProfileInt("pipwik", "thresh", 10, file), 10U);
    WriteFile(dir.File("a.ini"), "[other]\r\nthresh=5\r\n[pipwik]\r\nsnddot=0\r\n");
    // The key stands only under [other], so the search must not run over into another section.
    EXPECT_EQ(GetPrivateProfileInt("pipwik", "thresh", 10, file), 10U);
    EXPECT_EQ(GetPrivateProfileInt("nothere", "thresh", 7, file), 7U);
    EXPECT_EQ(GetPrivateProfileInt("PIPWIK", "SndDot", 1, file), 0U);  // names ignore case
}

TEST(Profile, ReadsNumbersAsTheOriginalDid)
{
    TempDir dir;
    const std::string file = tansy::HostToDosPath(dir.File("n.ini"));
    WriteFile(dir.File("n.ini"), "[s]\nbig=70000\nneg=-3\nlead= 42xyz\nbad=abc\nempty=\n");
    // 70000 does not fit in 16 bits; cut down to them it would read as 4464.
    EXPECT_EQ(GetPrivateProfileInt("s", "big", 0, file), 70000U);
    // The function returns an unsigned number, and the cast brings the negative value back.
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("s", "neg", 0, file)), -3);
    // Leading blanks are skipped and reading stops at the first character that is no digit. With
    // no digits at all, the default is returned.
    EXPECT_EQ(GetPrivateProfileInt("s", "lead", 0, file), 42U);
    EXPECT_EQ(GetPrivateProfileInt("s", "bad", 9, file), 9U);
    EXPECT_EQ(GetPrivateProfileInt("s", "empty", 9, file), 9U);
}

TEST(Profile, AFileLongerThanOneReadIsReadToItsEnd)
{
    TempDir dir;
    const std::string file = tansy::HostToDosPath(dir.File("long.ini"));
    std::string text = "[first]\r\nkey=1\r\n";
    // The filler puts [last] more than 8192 bytes into the file, beyond two blocks of 4096.
    while (text.size() < 4096 * 2 + 100) {
        text += "; a comment line that fills the file\r\n";
    }
    text += "[last]\r\nkey=2\r\n";
    WriteFile(dir.File("long.ini"), text);
    EXPECT_EQ(GetPrivateProfileInt("first", "key", 0, file), 1U);
    EXPECT_EQ(GetPrivateProfileInt("last", "key", 0, file), 2U);
}

TEST(Profile, WritingKeepsEverythingElse)
{
    TempDir dir;
    const std::string path = dir.File("keep.ini");
    const std::string file = tansy::HostToDosPath(path);
    WriteFile(path, "; settings\r\n[a]\r\nx=1\r\n; note\r\n\r\n[pipwik]\r\nthresh=3\r\n");
    // The names are matched without regard to case. The replaced line takes the caller's spelling,
    // THRESH, while the section header stays as it was.
    ASSERT_TRUE(WritePrivateProfileString("PipWik", "THRESH", "12", file));
    ASSERT_TRUE(WritePrivateProfileString("pipwik", "snddot", "0", file));
    // A new key goes after the section's last line that is not blank, here the note, so the blank
    // line before [pipwik] stays in place.
    ASSERT_TRUE(WritePrivateProfileString("a", "y", "2", file));
    ASSERT_TRUE(WritePrivateProfileString("new", "k", "v", file));
    EXPECT_EQ(
        ReadFile(path),
        "; settings\r\n[a]\r\nx=1\r\n; note\r\ny=2\r\n\r\n[pipwik]\r\nTHRESH=12\r\nsnddot=0\r\n\r\n[new]\r\nk=v\r\n");
    EXPECT_EQ(GetPrivateProfileString("new", "k", "", file), "v");

    ASSERT_TRUE(WritePrivateProfileString("a", "x", nullptr, file));        // delete a key
    // A null key removes the section together with the blank line that was put before it.
    ASSERT_TRUE(WritePrivateProfileString("new", nullptr, nullptr, file));  // delete a section
    EXPECT_EQ(ReadFile(path), "; settings\r\n[a]\r\n; note\r\ny=2\r\n\r\n[pipwik]\r\nTHRESH=12\r\nsnddot=0\r\n");
}

TEST(Profile, BareNamesLiveInTheWindowsDirectoryAndAreCreated)
{
    ASSERT_TRUE(WritePrivateProfileString("pipwik", "thresh", "10", "TEST1.INI"));
    const std::string host = tansy::WindowsDirectoryHost() + "/TEST1.INI";
    EXPECT_EQ(ReadFile(host), "[pipwik]\r\nthresh=10\r\n");
    // The lower-case name has to find the file created in upper case.
    EXPECT_EQ(GetPrivateProfileInt("pipwik", "thresh", 0, "test1.ini"), 10U);
}

TEST(Profile, AnUnwritableDirectoryFailsAndLeavesTheOldFile)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes through directory permissions";
    }
    TempDir dir;
    const std::string path = dir.File("ro.ini");
    WriteFile(path, "[s]\nk=1\n");
    // Only the folder loses its write permission, so the call fails only if saving has to create
    // or replace an entry there.
    chmod(dir.Path().c_str(), 0500);
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "2", tansy::HostToDosPath(path)));
    // Write permission is given back so that the folder's contents can be deleted again.
    chmod(dir.Path().c_str(), 0700);
    EXPECT_EQ(ReadFile(path), "[s]\nk=1\n");
}

}  // namespace
