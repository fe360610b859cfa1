// The command line: a file to open, where "/" starts a path and only the
// known switches are flags.

#include "platform/framework/WinApp.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace tansy;

namespace {

// Every row of the table is parsed on its own. The rows cover no arguments, relative and absolute
// paths, both cases of the print switch, print-to, and an unknown switch.
TEST(CommandLineTest, TheFirstPlainArgumentIsTheFileToOpen)
{
    // A relative name comes back joined to the current directory, so the expected path is built at
    // run time: "cat.pwk" gives cwd + "/cat.pwk", while "/a/cat.pwk" stays as it is.
    const std::string cwd = QDir::currentPath().toStdString();
    const struct {
        std::vector<std::string> args;
        CCommandLineInfo::Shell command;
        std::string file;
    } cases[] = {
        {{}, CCommandLineInfo::FileNew, ""},
        {{"cat.pwk"}, CCommandLineInfo::FileOpen, cwd + "/cat.pwk"},
        {{"/drawings/cat.pwk"}, CCommandLineInfo::FileOpen, "/drawings/cat.pwk"},
        {{"/p", "cat.pwk"}, CCommandLineInfo::FilePrint, cwd + "/cat.pwk"},
        {{"/P", "/a/cat.pwk"}, CCommandLineInfo::FilePrint, "/a/cat.pwk"},
        {{"/pt", "cat.pwk", "Office", "drv", "lpt1"}, CCommandLineInfo::FilePrintTo, cwd + "/cat.pwk"},
        {{"-x", "/a/one.pwk", "/a/two.pwk"}, CCommandLineInfo::FileOpen, "/a/one.pwk"},
    };
    for (const auto& c : cases) {
        // A new info for each row keeps one row's command and file out of the next.
        CCommandLineInfo info;
        ParseCommandLineArgs(c.args, info);
        EXPECT_EQ(info.m_nShellCommand, c.command) << c.file;
        EXPECT_EQ(info.m_strFileName, c.file);
    }
}

// What follows "/pt" is read by position: file, printer, driver, port.
TEST(CommandLineTest, PrintToTakesThePrinterDriverAndPortAfterTheFile)
{
    CCommandLineInfo info;
    ParseCommandLineArgs({"/pt", "/a/cat.pwk", "Office Laser", "winspool", "Ne00:"}, info);
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FilePrintTo);
    EXPECT_EQ(info.m_strFileName, "/a/cat.pwk");
    EXPECT_EQ(info.m_strPrinterName, "Office Laser");
    EXPECT_EQ(info.m_strDriverName, "winspool");
    EXPECT_EQ(info.m_strPortName, "Ne00:");
}

}  // namespace
