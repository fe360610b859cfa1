// The program manager's command language: what the installer sends reads
// as its commands and arguments; anything else is refused whole.

#include "platform/progman/ProgmanCommands.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgmanCommandsTest, TheInstallersCommandsReadAsWritten)
{
    // Command names come back in lower case while arguments keep theirs. The two commas in a row
    // give an empty argument, which holds its place so that "0" remains the fourth. Blanks between
    // commands are allowed.
    const auto commands = ParseProgmanCommands(
        "[creategroup(Tansy Software)][additem(C:\\PIPWIK\\PIPWIK.EXE,\"Pipwik\",,0)] [ExitProgman(1)]");
    ASSERT_TRUE(commands);
    ASSERT_EQ(commands->size(), 3u);
    EXPECT_EQ((*commands)[0].name, "creategroup");
    EXPECT_EQ((*commands)[0].args, std::vector<std::string>{"Tansy Software"});
    EXPECT_EQ((*commands)[1].name, "additem");
    EXPECT_EQ((*commands)[1].args, (std::vector<std::string>{"C:\\PIPWIK\\PIPWIK.EXE", "Pipwik", "", "0"}));
    EXPECT_EQ((*commands)[2].name, "exitprogman");
    EXPECT_EQ((*commands)[2].args, std::vector<std::string>{"1"});
}

TEST(ProgmanCommandsTest, QuotesGroupSeparatorsAndCommandsWithoutArgumentsStand)
{
    // Within quotes a comma, a parenthesis and a closing bracket are plain text. The blanks around
    // the quoted argument are dropped, and a command without parentheses has an empty argument
    // list.
    const auto commands = ParseProgmanCommands("[AddItem(NOTEPAD C:\\A\\README.TXT, \"Read, (me) ]\" ,,0)][Reload]");
    ASSERT_TRUE(commands);
    ASSERT_EQ(commands->size(), 2u);
    EXPECT_EQ((*commands)[0].args, (std::vector<std::string>{"NOTEPAD C:\\A\\README.TXT", "Read, (me) ]", "", "0"}));
    EXPECT_EQ((*commands)[1].name, "reload");
    EXPECT_TRUE((*commands)[1].args.empty());
}

TEST(ProgmanCommandsTest, MalformedTextIsRefused)
{
    // One flaw spoils the whole text: "[a(b)]x[c]" holds two good commands, but the x between them
    // refuses both. Text without any command is refused too, rather than read as an empty list.
    for (const char* text : {"", "   ", "creategroup(x)", "[creategroup(x)", "[creategroup(x]", "[(x)]",
                             "[additem(\"open quote)]", "[a(b(c))]", "[a(b)] trailing", "[a(b)]x[c]"}) {
        EXPECT_FALSE(ParseProgmanCommands(text)) << text;
    }
}

}  // namespace
