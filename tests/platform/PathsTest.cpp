/*
 * Checks the translation between DOS paths with drive letters and host paths in both directions,
 * and the lookups that rest on it: the program's own place, names in a host directory, a path from
 * the environment and the folders of a new prefix. The tests steer it through environment
 * variables and the working directory. Both belong to the whole process, so a test that runs to
 * its end clears or restores what it changed, or later tests would translate against the wrong
 * drives.
 */
#include "platform/core/Paths.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(Paths, DriveCIsUnderThePrefixAndZIsTheHostRoot)
{
    const std::string prefix = tansy::TansyPrefix();
    EXPECT_EQ(tansy::DosToHostPath("C:\\WINDOWS\\TNSW.INI").value(), prefix + "/drive_c/WINDOWS/TNSW.INI");
    // The drive letter may be in either case, and both kinds of slash separate names.
    EXPECT_EQ(tansy::DosToHostPath("z:\\tmp/x").value(), "/tmp/x");
    // This path lies under the host root too, so drive C has to win over Z.
    EXPECT_EQ(tansy::HostToDosPath(prefix + "/drive_c/PIPWIK/A.PWK"), "C:\\PIPWIK\\A.PWK");
    EXPECT_EQ(tansy::HostToDosPath("/usr/bin"), "Z:\\usr\\bin");
    // A letter with no folder behind it gives no value rather than a guessed path.
    EXPECT_FALSE(tansy::DosToHostPath("Q:\\x").has_value());
}

TEST(Paths, ExtraDrivesAndCaseInsensitiveNames)
{
    pwtest::TempDir disk;
    std::filesystem::create_directories(disk.File("Setup/Files"));
    pwtest::WriteFile(disk.File("Setup/Files/PipWik.Ex_"), "x");
    // Entries have the form letter=folder and are separated by semicolons.
    setenv("TANSY_DRIVES", ("A=" + disk.Path() + ";D=/nowhere").c_str(), 1);
    // The result carries the spelling found on disk, since the host may tell case apart.
    EXPECT_EQ(tansy::DosToHostPath("a:\\SETUP\\FILES\\PIPWIK.EX_").value(), disk.File("Setup/Files/PipWik.Ex_"));
    // The folders exist and take their spelling from the disk; the file does not exist yet and
    // keeps the name as given.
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
    // Paths without a drive or a leading slash depend on the working directory, so the cases move
    // around in it and the old one is kept for the end.
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    const std::string c = tansy::TansyPrefix() + "/drive_c";
    // Surplus ".." steps are dropped at the drive's root. From Setup/Files, "A:..\..\..\.." uses
    // two steps to reach the root of A and the other two change nothing.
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
        // An empty entry means the directory the test started in; "." means the root of the disk.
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
    // Neither Setup nor Files exists on this disk, so the dots have to be resolved from the text
    // alone.
    EXPECT_EQ(tansy::HostToDosPath(disk.Path() + "/Setup/../Files/./X"), "A:\\Files\\X");
    // The ".." leads out of drive_c, so the result must not be named as a path on C.
    EXPECT_EQ(tansy::HostToDosPath(prefix + "/drive_c/../other"), tansy::HostToDosPath(prefix) + "\\other");
    EXPECT_EQ(tansy::HostToDosPath(prefix + "//drive_c//PIPWIK/"), "C:\\PIPWIK");
    // Going above the host root stays there, and the root keeps its backslash.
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

// Runs a program and returns what it printed.
std::string Output(const std::string& program)
{
    std::string out;
    // The single quotes keep the shell from reading a backslash or a space in the path as its own
    // syntax. If the pipe cannot be opened, the result is empty.
    if (FILE* pipe = popen(("'" + program + "'").c_str(), "r")) {
        char buffer[4096];
        // The bytes are appended by count, so output longer than the buffer is put together from
        // several reads.
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            out.append(buffer, n);
        }
        pclose(pipe);
    }
    return out;
}

TEST(Paths, TheProgramFileIsItsRealHostPath)
{
    // A backslash in a folder's name is a separator in DOS form: the host
    // path must not pass through it, or a desktop entry names another program.
    pwtest::TempDir dir;
    const std::string folder = dir.File("Games\\Kids");
    std::filesystem::create_directories(folder);
    const std::string program = folder + "/program-path-probe";
    // The probe reports its own location, so it has to be run from inside the odd folder. Copying
    // keeps the permission bits, so the copy can be executed.
    std::filesystem::copy_file(PW_PROGRAM_PATH_PROBE, program);
    EXPECT_EQ(Output(program), program + "\n" + folder + "\n");
}

TEST(Paths, HostPathsInADirectoryStayHostPaths)
{
    pwtest::TempDir dir;
    const std::string odd = dir.File("a\\b");
    std::filesystem::create_directories(odd);
    pwtest::WriteFile(odd + "/Tnsetup.Inf", "x");
    // Only the last name is matched without regard to case. The directory is taken as a host path,
    // so the backslash in it stays part of a name.
    EXPECT_EQ(tansy::HostPathInDirectory(odd, "TNSETUP.INF"), odd + "/Tnsetup.Inf");
    // A slash already at the end is not doubled, which also covers the root in the next check.
    EXPECT_EQ(tansy::HostPathInDirectory(odd + "/", "new.txt"), odd + "/new.txt");
    EXPECT_EQ(tansy::HostPathInDirectory("/", "tmp"), "/tmp");
}

TEST(Paths, APathFromTheEnvironmentKeepsItsKind)
{
    pwtest::TempDir disk;
    // The disk gets a tmp of its own. If "/tmp" were read as a DOS path on the current drive it
    // would become A:\tmp instead of Z:\tmp.
    std::filesystem::create_directories(disk.File("tmp"));
    setenv("TANSY_DRIVES", ("A=" + disk.Path()).c_str(), 1);
    char saved[PATH_MAX];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    // Started from a floppy: a host TEMP is still the host's folder.
    ASSERT_EQ(chdir(disk.Path().c_str()), 0);
    const struct {
        const char* value;
        // Unset and empty both give no value. A value already in DOS form comes back unchanged,
        // with its trailing backslash.
        std::optional<std::string> dos;
    } cases[] = {
        {"/tmp", "Z:\\tmp"},
        {nullptr, std::nullopt},
        {"", std::nullopt},
        {"C:\\TEMP\\", "C:\\TEMP\\"},
    };
    for (const auto& c : cases) {
        if (c.value) {
            setenv("TEMP", c.value, 1);
        } else {
            unsetenv("TEMP");
        }
        EXPECT_EQ(tansy::DosPathFromEnvironment("TEMP"), c.dos) << (c.value ? c.value : "unset");
    }
    // A host path below a mapped folder is named by that drive, not by Z.
    setenv("TEMP", disk.File("tmp").c_str(), 1);
    EXPECT_EQ(tansy::DosPathFromEnvironment("TEMP"), "A:\\tmp");
    unsetenv("TEMP");
    ASSERT_EQ(chdir(saved), 0);
    unsetenv("TANSY_DRIVES");
}

// Names in a directory.
std::vector<std::string> Entries(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST(Paths, AFreshPrefixGetsTheFoldersOfAWindowsDrive)
{
    const std::string saved = tansy::TansyPrefix();
    pwtest::TempDir dir;
    setenv("TANSY_PREFIX", dir.File("fresh").c_str(), 1);
    // This translation has to come before the next check: the test itself creates nothing under
    // "fresh", so the folders appear through the call.
    EXPECT_EQ(tansy::DosToHostPath("C:\\PIPWIK").value(), dir.File("fresh/drive_c/PIPWIK"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("fresh/drive_c/WINDOWS/SYSTEM")));

    // Folders that exist in another case are used, not doubled.
    std::filesystem::create_directories(dir.File("old/drive_c/windows/system"));
    setenv("TANSY_PREFIX", dir.File("old").c_str(), 1);
    EXPECT_EQ(tansy::DosToHostPath("C:\\WINDOWS\\SYSTEM").value(), dir.File("old/drive_c/windows/system"));
    // The listing must hold the one lower-case name; a WINDOWS folder beside it would show up
    // here.
    EXPECT_EQ(Entries(dir.File("old/drive_c")), std::vector<std::string>{"windows"});
    setenv("TANSY_PREFIX", saved.c_str(), 1);
}

}  // namespace
