// Program groups as menu entries: the group's menu folder, an entry per
// item running in its program's directory, Read Me opening its file, Exec
// quoted as desktop entries require, and the files accepted by the
// desktop's own validator when it is installed.

#include "platform/progman/MenuEntries.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(MenuEntriesTest, ExecArgumentsAreQuotedAndEscaped)
{
    // Arguments are put in quotes even when they hold no blank. Inside them a backslash goes
    // before a double quote, a dollar sign, a backquote and a backslash, so $HOME stays plain
    // text.
    const struct {
        const char* argument;
        const char* quoted;
    } rows[] = {
        {"/games/PIPWIK.EXE", "\"/games/PIPWIK.EXE\""},
        {"/my games/a b", "\"/my games/a b\""},
        {"/x/\"q\"", "\"/x/\\\"q\\\"\""},
        {"/x/$HOME`id`", "\"/x/\\$HOME\\`id\\`\""},
        {"/x/back\\slash", "\"/x/back\\\\slash\""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(QuoteExecArgument(row.argument), row.quoted) << row.argument;
    }
    // A raw line break would end the value and start a new key. It is written as a backslash and
    // an n, and the backslash itself is doubled so that the two can be told apart.
    EXPECT_EQ(EscapeEntryValue("a\\b\nExec=evil"), "a\\\\b\\nExec=evil");
}

// Gives each test a drive D with a program and a text file on it. The application and merged menu
// directories are not per test: CMenuWriter names them through static functions, so they are
// emptied first and entries left by an earlier test cannot satisfy a check.
class MenuWriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Has to be set before items are added, because their commands name files on D.
        setenv("TANSY_DRIVES", ("D=" + m_drive.Path()).c_str(), 1);
        std::filesystem::create_directories(m_drive.File("PIPWIK"));
        pwtest::WriteFile(m_drive.File("PIPWIK/PIPWIK.EXE"), "program");
        pwtest::WriteFile(m_drive.File("PIPWIK/README.TXT"), "read me");
        std::filesystem::remove_all(CMenuWriter::ApplicationsDirectory());
        std::filesystem::remove_all(CMenuWriter::MergedMenusDirectory());
    }
    void TearDown() override { unsetenv("TANSY_DRIVES"); }

    // Takes the item's name in the form used for files: lower case, with hyphens for blanks. "Read
    // Me" in the group "Tansy Software" is thus tansy-tansy-software-read-me.desktop.
    std::string Entry(const std::string& name) const
    {
        return pwtest::ReadFile(CMenuWriter::ApplicationsDirectory() + "/tansy-tansy-software-" + name + ".desktop");
    }

    pwtest::TempDir m_drive;
};

TEST_F(MenuWriterTest, AGroupWithTheGameAndReadMe)
{
    CMenuWriter menus;
    // An item belongs to a group, so CreateGroup has to succeed first.
    EXPECT_FALSE(menus.AddItem("D:\\PIPWIK\\PIPWIK.EXE", "Pipwik")) << "no group yet";
    ASSERT_TRUE(menus.CreateGroup("Tansy Software"));
    // The command is in lower case, yet the entry must show PIPWIK.EXE as spelled on disk, since a
    // host that tells case apart would not find it otherwise.
    ASSERT_TRUE(menus.AddItem("d:\\pipwik\\pipwik.exe", "Pipwik"));
    // NOTEPAD is no program on the host. It is dropped, and its argument is opened through
    // xdg-open, with the text file's folder as the working directory.
    ASSERT_TRUE(menus.AddItem("NOTEPAD D:\\PIPWIK\\README.TXT", "Read Me"));

    const std::string dir = m_drive.File("PIPWIK");
    EXPECT_EQ(Entry("pipwik"), "[Desktop Entry]\nType=Application\nName=Pipwik\nExec=\"" + dir +
                                   "/PIPWIK.EXE\"\nPath=" + dir + "\nTerminal=false\n");
    EXPECT_EQ(Entry("read-me"), "[Desktop Entry]\nType=Application\nName=Read Me\nExec=xdg-open \"" + dir +
                                    "/README.TXT\"\nPath=" + dir + "\nTerminal=false\n");
    const std::string menu = pwtest::ReadFile(CMenuWriter::MergedMenusDirectory() + "/tansy-tansy-software.menu");
    EXPECT_NE(menu.find("<Name>Tansy Software</Name>"), std::string::npos);
    // The menu lists the items in the order they were added, and the search text includes the line
    // break and indent between them.
    EXPECT_NE(menu.find("<Filename>tansy-tansy-software-pipwik.desktop</Filename>\n      "
                        "<Filename>tansy-tansy-software-read-me.desktop</Filename>"),
              std::string::npos)
        << menu;
    EXPECT_TRUE(pwtest::FileExists(CMenuWriter::DirectoriesDirectory() + "/tansy-tansy-software.directory"));
}

TEST_F(MenuWriterTest, ItemsThatNameNoFileOrOddTextAreRefused)
{
    CMenuWriter menus;
    ASSERT_TRUE(menus.CreateGroup("Tansy Software"));
    EXPECT_FALSE(menus.AddItem("D:\\PIPWIK\\MISSING.EXE", "Missing"));
    // No folder stands behind Q, so the path has no host form.
    EXPECT_FALSE(menus.AddItem("Q:\\NODRIVE.EXE", "No drive"));
    // Without an argument there is no file to open.
    EXPECT_FALSE(menus.AddItem("NOTEPAD", "Nothing to read"));
    // The program exists, so the empty title alone has to cause the refusal.
    EXPECT_FALSE(menus.AddItem("D:\\PIPWIK\\PIPWIK.EXE", ""));
    EXPECT_FALSE(menus.CreateGroup(""));
}

TEST_F(MenuWriterTest, ASecondRunRewritesTheSameEntries)
{
    for (int run = 0; run < 2; ++run) {
        // Each round starts with a new writer, so the second knows of the first only through the
        // files on disk.
        CMenuWriter menus;
        ASSERT_TRUE(menus.CreateGroup("Tansy Software"));
        ASSERT_TRUE(menus.AddItem("D:\\PIPWIK\\PIPWIK.EXE", "Pipwik"));
    }
    const std::string menu = pwtest::ReadFile(CMenuWriter::MergedMenusDirectory() + "/tansy-tansy-software.menu");
    // The first and last place found are the same when the entry is listed no more than once.
    EXPECT_EQ(menu.find("pipwik.desktop"), menu.rfind("pipwik.desktop")) << menu;
}

TEST_F(MenuWriterTest, TheDesktopsValidatorAcceptsTheEntries)
{
#ifndef PW_DESKTOP_FILE_VALIDATE
    // The macro holds the validator's path and has to be defined when the tests are built; without
    // it there is nothing to run.
    GTEST_SKIP() << "desktop-file-validate is not installed";
#else
    CMenuWriter menus;
    ASSERT_TRUE(menus.CreateGroup("Tansy Software"));
    ASSERT_TRUE(menus.AddItem("D:\\PIPWIK\\PIPWIK.EXE", "Pipwik"));
    ASSERT_TRUE(menus.AddItem("NOTEPAD D:\\PIPWIK\\README.TXT", "Read Me"));
    for (const std::string& file : {CMenuWriter::ApplicationsDirectory() + "/tansy-tansy-software-pipwik.desktop",
                                   CMenuWriter::ApplicationsDirectory() + "/tansy-tansy-software-read-me.desktop",
                                   CMenuWriter::DirectoriesDirectory() + "/tansy-tansy-software.directory"}) {
        // The output is thrown away because only the exit status counts, and 0 means the file was
        // accepted.
        const std::string command = std::string(PW_DESKTOP_FILE_VALIDATE) + " '" + file + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << file;
    }
#endif
}

}  // namespace
