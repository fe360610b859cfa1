// The command line: a file to open, where "/" starts a path and only the
// known switches are flags.

#include "platform/framework/WinApp.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace tansy;

namespace {

TEST(CommandLineTest, TheFirstPlainArgumentIsTheFileToOpen)
{
    const std::string cwd = QDir::currentPath().toStdString();
    const struct {
        std::vector<std::string> args;
        CCommandLineInfo::Shell command;
        std::string file;
    } cases[] = {
        {{}, CCommandLineInfo::FileNew, ""},
        {{"cat.pwk"}, CCommandLineInfo::FileOpen, cwd + "/cat.pwk"},
        {{"/drawings/cat.pwk"}, CCommandLineInfo::FileOpen, "/drawings/cat.pwk"},
        {{"/p", "cat.pwk"}, CCommandLineInfo::FileOpen, cwd + "/cat.pwk"},
        {{"-x", "/a/one.pwk", "/a/two.pwk"}, CCommandLineInfo::FileOpen, "/a/one.pwk"},
    };
    for (const auto& c : cases) {
        CCommandLineInfo info;
        ParseCommandLineArgs(c.args, info);
        EXPECT_EQ(info.m_nShellCommand, c.command) << c.file;
        EXPECT_EQ(info.m_strFileName, c.file);
    }
}

}  // namespace
