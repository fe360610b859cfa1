// WinExec: a bare name is found where the platform looks (here SYSTEM, as
// an installation leaves a program), with .EXE added, and the rest of the
// line reaches the program whole, blanks included, with no shell between.

#include "platform/core/Paths.h"
#include "platform/win16/WinExec.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

TEST(WinExec, FindsAnInstalledProgramAndHandsItTheWholeTail)
{
    const pwtest::TempDir out;
    const std::string system = tansy::WindowsDirectoryHost() + "/SYSTEM";
    std::filesystem::create_directories(system);
    const std::string program = system + "/RECORD.EXE";
    pwtest::WriteFile(program, "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > \"" + out.File("args.part") + "\"\nmv \"" +
                                   out.File("args.part") + "\" \"" + out.File("args") + "\"\n");
    chmod(program.c_str(), 0755);

    EXPECT_GE(tansy::WinExec("RECORD  D:\\MY DISK;$(x) `y`", tansy::SW_SHOWNORMAL), 32);
    for (int i = 0; i < 500 && !pwtest::FileExists(out.File("args")); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(pwtest::FileExists(out.File("args")));
    EXPECT_EQ(pwtest::ReadFile(out.File("args")), "1|D:\\MY DISK;$(x) `y`\n");

    EXPECT_EQ(tansy::WinExec("NOSUCHPROGRAM A:\\", tansy::SW_SHOWNORMAL), 2);
    EXPECT_EQ(tansy::WinExec("   ", tansy::SW_SHOWNORMAL), 2);
    std::filesystem::remove(program);
}

}  // namespace
