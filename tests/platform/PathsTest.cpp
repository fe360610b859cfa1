#include "platform/core/Paths.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(Paths, DriveCIsUnderThePrefixAndZIsTheHostRoot)
{
    const std::string prefix = tansy::TansyPrefix();
    EXPECT_EQ(tansy::DosToHostPath("C:\\WINDOWS\\TNSW.INI").value(), prefix + "/drive_c/WINDOWS/TNSW.INI");
    EXPECT_EQ(tansy::DosToHostPath("z:\\tmp/x").value(), "/tmp/x");
    EXPECT_EQ(tansy::HostToDosPath(prefix + "/drive_c/PIPWIK/A.PWK"), "C:\\PIPWIK\\A.PWK");
    EXPECT_EQ(tansy::HostToDosPath("/usr/bin"), "Z:\\usr\\bin");
    EXPECT_FALSE(tansy::DosToHostPath("Q:\\x").has_value());
}

TEST(Paths, ExtraDrivesAndCaseInsensitiveNames)
{
    pwtest::TempDir disk;
    std::filesystem::create_directories(disk.File("Setup/Files"));
    pwtest::WriteFile(disk.File("Setup/Files/PipWik.Ex_"), "x");
    setenv("TANSY_DRIVES", ("A=" + disk.Path() + ";D=/nowhere").c_str(), 1);
    EXPECT_EQ(tansy::DosToHostPath("a:\\SETUP\\FILES\\PIPWIK.EX_").value(), disk.File("Setup/Files/PipWik.Ex_"));
    EXPECT_EQ(tansy::DosToHostPath("A:/setup/files/new.txt").value(), disk.File("Setup/Files/new.txt"));
    EXPECT_EQ(tansy::HostToDosPath(disk.File("Setup")), "A:\\Setup");
    unsetenv("TANSY_DRIVES");
}

TEST(Paths, TheProgramFileCanBePlacedForTests)
{
    tansy::SetModuleFileNameForTesting("C:\\GAME\\PIPWIK.EXE");
    EXPECT_EQ(tansy::GetModuleFileName(), "C:\\GAME\\PIPWIK.EXE");
    EXPECT_EQ(tansy::ProgramDirectoryHost(), tansy::TansyPrefix() + "/drive_c/GAME");
    tansy::SetModuleFileNameForTesting("");
    EXPECT_EQ(tansy::GetModuleFileName().substr(0, 2), "Z:");
}

}  // namespace
