#include "platform/core/Paths.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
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

TEST(Paths, DotDotStopsAtTheRootOfItsDrive)
{
    pwtest::TempDir disk;
    std::filesystem::create_directories(disk.File("Setup/Files"));
    setenv("TANSY_DRIVES", ("A=" + disk.Path()).c_str(), 1);
    char saved[PATH_MAX];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    const std::string c = tansy::TansyPrefix() + "/drive_c";
    struct {
        const char* current;  // the host directory to be in, under the disk
        const char* dos;
        std::string host;
    } const cases[] = {
        {"", "C:\\..", c},
        {"", "C:\\..\\..\\WINDOWS", c + "/WINDOWS"},
        {"", "C:\\A\\..\\..\\B", c + "/B"},
        {"", "A:\\..\\d", disk.File("d")},
        {"", "a:/Setup/../../Setup/Files", disk.File("Setup/Files")},
        {"", "Z:\\..\\tmp", "/tmp"},
        {".", "..\\d", disk.File("d")},
        {".", "A:..\\d", disk.File("d")},
        {".", "\\..\\d", disk.File("d")},
        {"Setup", "..\\..\\d", disk.File("d")},
        {"Setup/Files", "A:..\\..\\..\\..", disk.Path()},
    };
    for (const auto& t : cases) {
        const std::string where = *t.current ? disk.File(t.current) : std::string(saved);
        ASSERT_EQ(chdir(where.c_str()), 0) << where;
        EXPECT_EQ(tansy::DosToHostPath(t.dos).value(), t.host) << t.dos << " in " << t.current;
    }
    ASSERT_EQ(chdir(saved), 0);
    unsetenv("TANSY_DRIVES");
}

TEST(Paths, AHostPathNamesTheDriveOfWhereItLeads)
{
    pwtest::TempDir disk;
    setenv("TANSY_DRIVES", ("A=" + disk.Path()).c_str(), 1);
    const std::string prefix = tansy::TansyPrefix();
    EXPECT_EQ(tansy::HostToDosPath(disk.Path() + "/Setup/../Files/./X"), "A:\\Files\\X");
    EXPECT_EQ(tansy::HostToDosPath(prefix + "/drive_c/../other"), tansy::HostToDosPath(prefix) + "\\other");
    EXPECT_EQ(tansy::HostToDosPath(prefix + "//drive_c//PIPWIK/"), "C:\\PIPWIK");
    EXPECT_EQ(tansy::HostToDosPath("/.."), "Z:\\");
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
