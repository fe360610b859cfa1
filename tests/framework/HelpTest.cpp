// Help pages beside the program: topics, the contents, a missing help file.

#include "tests/framework/FrameworkFixture.h"

#include "platform/framework/Help.h"
#include "tests/support/TestEnvironment.h"

#include <QMainWindow>
#include <filesystem>

#include <gtest/gtest.h>

using namespace tansy;
using namespace fwtest;

namespace {

// GAME.HLP itself is not created. The pages lie in "help/game" beside it, a directory named after
// the help file in lower case.
class HelpTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_dir.File("help/game"));
        pwtest::WriteFile(m_dir.File("help/game/index.html"), "<p>contents</p>");
        pwtest::WriteFile(m_dir.File("help/game/30000.html"), "<p>how to play</p>");
        m_helpFile = m_dir.File("GAME.HLP");
    }
    // The current help page is reached through free functions and not through the fixture, so the
    // window is closed here to keep it out of the next test.
    void TearDown() override { CloseHelp(); }

    pwtest::TempDir m_dir;
    std::string m_helpFile;
};

TEST_F(HelpTest, TopicsMapToPagesAndUnknownTopicsToTheContents)
{
    // The topic number is written in hexadecimal to form the page name: 0x30000 gives
    // "30000.html". There is no page for 0x20080, so the contents are shown instead.
    EXPECT_EQ(HelpPageFor(m_helpFile, HELP_CONTEXT, 0x30000), m_dir.File("help/game/30000.html"));
    EXPECT_EQ(HelpPageFor(m_helpFile, HELP_CONTEXT, 0x20080), m_dir.File("help/game/index.html"));
    EXPECT_EQ(HelpPageFor(m_helpFile, HELP_FINDER, 0), m_dir.File("help/game/index.html"));
    // No directory belongs to OTHER.HLP, so there is not even a contents page and the result is
    // empty.
    EXPECT_EQ(HelpPageFor(m_dir.File("OTHER.HLP"), HELP_FINDER, 0), "");
}

TEST_F(HelpTest, ShowsTheTopicInTheHelpWindowAndQuitClosesIt)
{
    QMainWindow owner;
    owner.resize(800, 600);
    owner.show();
    ASSERT_TRUE(ShowHelp(&owner, m_helpFile, HELP_CONTEXT, 0x30000));
    EXPECT_EQ(CurrentHelpPage(), m_dir.File("help/game/30000.html"));
    ASSERT_TRUE(ShowHelp(&owner, m_helpFile, HELP_FINDER, 0));
    EXPECT_EQ(CurrentHelpPage(), m_dir.File("help/game/index.html"));
    ShowHelp(&owner, m_helpFile, HELP_QUIT, 0);
    EXPECT_EQ(CurrentHelpPage(), "");
}

TEST_F(HelpTest, MissingHelpFileGivesTheFrameworkMessage)
{
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    app.m_pszHelpFilePath = m_dir.File("MISSING.HLP");
    CBoxRecorder boxes;
    // WinHelp takes the topic first and the command second, the reverse of ShowHelp.
    app.WinHelp(0x30000, HELP_CONTEXT);
    ASSERT_EQ(boxes.m_boxes.size(), 1U);
    EXPECT_EQ(boxes.m_boxes[0].text, "Failed to launch help.");

    app.m_pszHelpFilePath = m_helpFile;
    app.WinHelp(0x30000, HELP_CONTEXT);
    // The count is still one from the failure before, so the second call opened its page without a
    // message.
    EXPECT_EQ(boxes.m_boxes.size(), 1U);
    EXPECT_EQ(CurrentHelpPage(), m_dir.File("help/game/30000.html"));
}

}  // namespace
