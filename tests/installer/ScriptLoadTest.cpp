// Finding and loading "tnsetup.inf", with the installer's two messages.

#include "installer/SetupScript.h"
#include "platform/core/Paths.h"
#include "tests/installer/EngineFixture.h"

#include <filesystem>

namespace {

// The fake screen joins caption and text with ": ", so "Pipwik Installation" is the caption and
// the rest the message.
const char* const kNotFound = "Pipwik Installation: Cannot find the TNSETUP.INF file necessary to run Pipwik "
                              "Install; check to ensure that the file is on the default path.";
const char* const kNoMemory = "Pipwik Installation: Insufficient memory to run Pipwik Install; close one or more "
                              "Windows applications to increase available memory and try again.";

// Controls the three places a script can come from: the current directory, the Windows directory
// and PATH, which is narrowed to one folder below the temporary root.
class LoadTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        const char* path = getenv("PATH");
        // Copied into a string, because the pointer from getenv may not survive the setenv that
        // follows.
        m_path = path ? path : "";
        setenv("PATH", m_root.File("bin").c_str(), 1);
        ASSERT_EQ(chdir(Host("a").c_str()), 0);
        // A copy left here would be found before the one on PATH. Removing a file that does not
        // exist is no error.
        std::filesystem::remove(tansy::WindowsDirectoryHost() + "/tnsetup.inf");
    }
    void TearDown() override
    {
        setenv("PATH", m_path.c_str(), 1);
        std::filesystem::remove(tansy::WindowsDirectoryHost() + "/tnsetup.inf");
        EngineTest::TearDown();
    }
    std::string DefDir()
    {
        char value[kValueSize];
        return LookupDottedName("data.defdir", value, sizeof value) ? value : "<none>";
    }
    std::string m_path;
};

// The current directory wins over PATH, and the capital letters of the file name do not matter.
TEST_F(LoadTest, FromTheCurrentDirectoryInAnyCase)
{
    Put("a/TNSETUP.INF", "[data]\ndefdir=C:\\HERE\n");
    Put("bin/tnsetup.inf", "[data]\ndefdir=C:\\PATH\n");
    ASSERT_TRUE(LoadSetupScript());
    EXPECT_EQ(DefDir(), "C:\\HERE");
    EXPECT_TRUE(m_screen.m_messages.empty());
}

// With nothing in the current directory, the PATH copy loads first. Once the Windows directory has
// one too, a second load prefers it and replaces the script held from the first.
TEST_F(LoadTest, FromTheWindowsDirectoryThenPath)
{
    Put("bin/tnsetup.inf", "[data]\ndefdir=C:\\PATH\n");
    ASSERT_TRUE(LoadSetupScript());
    EXPECT_EQ(DefDir(), "C:\\PATH");
    std::filesystem::create_directories(tansy::WindowsDirectoryHost());
    pwtest::WriteFile(tansy::WindowsDirectoryHost() + "/tnsetup.inf", "[data]\ndefdir=C:\\WIN\n");
    ASSERT_TRUE(LoadSetupScript());
    EXPECT_EQ(DefDir(), "C:\\WIN");
}

TEST_F(LoadTest, MissingScriptShowsMessage500)
{
    EXPECT_FALSE(LoadSetupScript());
    ASSERT_EQ(m_screen.m_messages.size(), 1u);
    EXPECT_EQ(m_screen.m_messages[0], kNotFound);
}

TEST_F(LoadTest, SizeLimit)
{
    const std::string head = "[data]\ndefdir=C:\\BIG\n";
    // Header, blanks and line break add up to exactly kScriptFileLimit bytes, the largest size
    // accepted. The blanks vanish in parsing and do not disturb the value.
    Put("a/tnsetup.inf", head + std::string(kScriptFileLimit - head.size() - 1, ' ') + "\n");
    ASSERT_TRUE(LoadSetupScript());
    EXPECT_EQ(DefDir(), "C:\\BIG");

    // One byte more than the limit is refused, with the memory message rather than the
    // missing-file one.
    Put("a/tnsetup.inf", head + std::string(kScriptFileLimit - head.size(), ' ') + "\n");
    EXPECT_FALSE(LoadSetupScript());
    ASSERT_EQ(m_screen.m_messages.size(), 1u);
    EXPECT_EQ(m_screen.m_messages[0], kNoMemory);
}

}  // namespace
