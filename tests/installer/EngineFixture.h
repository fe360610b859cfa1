/*
 * Maps the DOS drives A:, D: and E: onto folders of a temporary directory and points the
 * installer's process-wide state at them. SetUp publishes the mapping through TANSY_DRIVES and
 * sets the source and destination paths. A test then loads script text, puts files in place, runs
 * installer code and inspects the result. The file helpers take paths below the temporary root, so
 * "d/PIPWIK" is the folder the installer knows as D:\PIPWIK.
 */
#pragma once
// Installation disks in a temporary directory: drive A: holds the disks,
// D: receives the installation, E: is a second place a user may type into
// the disk prompt.

#include "installer/InstallerState.h"
#include "installer/SetupScript.h"
#include "tests/installer/FakeScreen.h"
#include "tests/support/TestEnvironment.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

class EngineTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* dir : {"/a", "/d", "/e"}) {
            std::filesystem::create_directories(m_root.Path() + dir);
        }
        const std::string drives = "A=" + m_root.File("a") + ";D=" + m_root.File("d") + ";E=" + m_root.File("e");
        setenv("TANSY_DRIVES", drives.c_str(), 1);
        CopyText(SourceRoot, sizeof SourceRoot, "A:\\");
        CopyText(DestinationDir, sizeof DestinationDir, "D:\\PIPWIK");
        SkipAudio = false;
        ASSERT_NE(getcwd(m_cwd, sizeof m_cwd), nullptr);
    }

    void TearDown() override
    {
        // Goes back while m_root still exists, since a test may have moved into one of its
        // folders.
        EXPECT_EQ(chdir(m_cwd), 0);
        unsetenv("TANSY_DRIVES");
    }

    // A failed parse returns only from this helper; the calling test carries on.
    void Script(const std::string& text) { ASSERT_TRUE(ParseScriptText(text.data(), text.size())); }

    // A file on a drive folder ("a", "d/PIPWIK", ...), with a last-write time.
    std::string Put(const std::string& where, const std::string& bytes, std::time_t when = 1000000000)
    {
        std::string path = m_root.File(where);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        pwtest::WriteFile(path, bytes);
        // Set after the write, which would otherwise renew the time.
        SetTime(path, when);
        return path;
    }

    static void SetTime(const std::string& path, std::time_t when)
    {
        const struct timespec times[2] = {{when, 0}, {when, 0}};
        utimensat(AT_FDCWD, path.c_str(), times, 0);
    }

    static std::time_t ModTime(const std::string& path)
    {
        // Zeroed first, so a path that cannot be examined reads as time 0.
        struct stat st {};
        stat(path.c_str(), &st);
        return st.st_mtime;
    }

    std::string Host(const std::string& where) const { return m_root.File(where); }
    bool Exists(const std::string& where) const { return pwtest::FileExists(m_root.File(where)); }
    std::string Read(const std::string& where) const { return pwtest::ReadFile(m_root.File(where)); }

    pwtest::TempDir m_root;
    CFakeScreen m_screen;
    char m_cwd[PATH_MAX] = {};
};
