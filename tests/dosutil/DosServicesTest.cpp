// The DOS services over the drive mapping: directories, free space and file
// date stamps.

#include "dosutil/DosDirectory.h"
#include "dosutil/DosDrive.h"
#include "dosutil/DosFileTime.h"
#include "tests/support/TestEnvironment.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

namespace {

class DosTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_root.File("Games/Sub"));
        pwtest::WriteFile(m_root.File("Games/file.txt"), "x");
        // P: maps to /proc to get a drive without free space, and Q: stays out of the list so the
        // tests can use it as a drive that is not mapped.
        setenv("TANSY_DRIVES", ("A=" + m_root.Path() + ";P=/proc").c_str(), 1);
        // The tests change the working directory of the whole process, so the first one is kept
        // here for TearDown to return to.
        ASSERT_NE(getcwd(m_cwd, sizeof m_cwd), nullptr);
    }
    void TearDown() override
    {
        EXPECT_EQ(chdir(m_cwd), 0);
        unsetenv("TANSY_DRIVES");
    }
    std::string Current()
    {
        char out[66];
        return CurrentDirectory(out, sizeof out) ? out : "<none>";
    }
    pwtest::TempDir m_root;
    char m_cwd[PATH_MAX] = {};
};

TEST_F(DosTest, CurrentDirectory)
{
    ASSERT_EQ(chdir(m_root.Path().c_str()), 0);
    EXPECT_EQ(Current(), "A:\\");
    ASSERT_EQ(chdir(m_root.File("Games/Sub").c_str()), 0);
    EXPECT_EQ(Current(), "A:\\Games\\Sub");
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(Current(), "Z:\\");
    // The old text shows whether a failing call clears the buffer. Four bytes hold "A:\" and its
    // terminator, but "A:\Games" needs nine.
    char tiny[4] = "abc";
    ASSERT_EQ(chdir(m_root.File("Games").c_str()), 0);
    EXPECT_FALSE(CurrentDirectory(tiny, sizeof tiny));
    EXPECT_STREQ(tiny, "");
}

TEST_F(DosTest, DirectoryExists)
{
    struct {
        const char* path;
        bool exists;
    } const cases[] = {
        {"A:\\GAMES\\SUB", true}, {"a:/games/sub", true}, {"A:\\", true}, {"A:\\Games\\file.txt", false},
        {"A:\\Missing", false},   {"Q:\\", false},        {"", false},    {"Z:\\", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DirectoryExists(c.path), c.exists) << c.path;
    }
    // From A:\Games, "SUB" resolves against the current directory, while "\Games" starts at the
    // root of the current drive. Taken as relative it would mean A:\Games\Games, which does not
    // exist.
    ASSERT_EQ(chdir(m_root.File("Games").c_str()), 0);
    EXPECT_TRUE(DirectoryExists("SUB"));
    const std::string rooted = "\\Games";
    EXPECT_TRUE(DirectoryExists(rooted.c_str()));
}

TEST_F(DosTest, MakeDirectoryCreatesOneLevel)
{
    // The existing part, GAMES, matches the directory Games in any case, while the new name is
    // created with the case given. That is why "New" collides with NEW below.
    EXPECT_EQ(MakeDirectory("A:\\GAMES\\NEW"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(m_root.File("Games/NEW")));
    EXPECT_EQ(MakeDirectory("A:\\Games\\New"), 5);              // exists
    EXPECT_EQ(MakeDirectory("A:\\Games\\file.txt"), 5);         // a file is in the way
    EXPECT_EQ(MakeDirectory("A:\\NOPE\\DEEPER"), 3);            // the parent is missing
    EXPECT_EQ(MakeDirectory("A:\\Games\\file.txt\\UNDER"), 3);  // the parent is a file
    EXPECT_EQ(MakeDirectory("Q:\\X"), 15);                      // no such drive
}

TEST_F(DosTest, DriveFreeBytes)
{
    struct statvfs fs {};
    ASSERT_EQ(statvfs(m_root.Path().c_str(), &fs), 0);
    // The block count is widened before the multiplication. The service answers in a signed 32-bit
    // number, so 100 GB of free space is expected as 2147483647.
    const unsigned long long avail = static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize;
    const auto expected =
        static_cast<std::int32_t>(std::min<unsigned long long>(avail, std::numeric_limits<std::int32_t>::max()));
    // Drive numbers start at 1 for A:, so 27 lies past Z:. A mapped drive without room gives 0,
    // which stays distinct from -1 for no drive.
    EXPECT_EQ(DriveFreeBytes(1), expected);  // A:
    EXPECT_EQ(DriveFreeBytes(16), 0);        // P: is /proc, which has no room
    EXPECT_EQ(DriveFreeBytes(17), -1);       // Q: is not mapped
    EXPECT_EQ(DriveFreeBytes(27), -1);
    ASSERT_EQ(chdir(m_root.File("Games").c_str()), 0);
    EXPECT_EQ(CurrentDriveLetter(), 'A');
    // Number 0 means the drive of the working directory, so the answer follows each chdir.
    EXPECT_EQ(DriveFreeBytes(0), expected);
    ASSERT_EQ(chdir("/proc"), 0);
    EXPECT_EQ(DriveFreeBytes(0), 0);
}

TEST_F(DosTest, AFreshPrefixIsADriveToInstallTo)
{
    const std::string saved = std::getenv("TANSY_PREFIX");
    // The test never creates this directory, yet C: (drive 3) must report its space, already hold
    // WINDOWS\SYSTEM and accept a new directory.
    setenv("TANSY_PREFIX", m_root.File("new-prefix").c_str(), 1);
    EXPECT_GE(DriveFreeBytes(3), 0);
    EXPECT_TRUE(DirectoryExists("C:\\WINDOWS\\SYSTEM"));
    EXPECT_EQ(MakeDirectory("C:\\PIPWIK"), 0);
    setenv("TANSY_PREFIX", saved.c_str(), 1);
}

std::time_t Local(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime find out whether summer time applies on that date.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

TEST(DosFileTime, StampsPackDateAndTime)
{
    // The year counts from 1980, so 2026 is stored as 46. Seconds are stored in units of two: 31
    // becomes 15, which reads back as 30.
    const DosFileStamp s = DosStampFromTime(Local(2026, 12, 20, 13, 45, 31));
    EXPECT_EQ(s.date, (46 << 9) | (12 << 5) | 20);
    EXPECT_EQ(s.time, (13 << 11) | (45 << 5) | 15);
    EXPECT_EQ(TimeFromDosStamp(s), Local(2026, 12, 20, 13, 45, 30));
    // A date before 1980 cannot be stored and becomes 1 January 1980 at midnight; the noon of the
    // input is dropped too.
    const DosFileStamp early = DosStampFromTime(Local(1975, 6, 1, 12, 0, 0));
    EXPECT_EQ(early.date, (1 << 5) | 1);
    EXPECT_EQ(early.time, 0);
}

TEST(DosFileTime, DateComesBeforeTime)
{
    // The latest time on day 2 still sorts before the earliest on day 3.
    EXPECT_LT(CompareDosStamps({2, 0xFFFF}, {3, 0}), 0);
    EXPECT_GT(CompareDosStamps({3, 0}, {2, 0xFFFF}), 0);
    EXPECT_LT(CompareDosStamps({3, 1}, {3, 2}), 0);
    EXPECT_EQ(CompareDosStamps({3, 2}, {3, 2}), 0);
}

TEST(DosFileTime, SetAndGetOnFiles)
{
    pwtest::TempDir dir;
    const std::string path = dir.File("f");
    pwtest::WriteFile(path, "data");
    const int fd = open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    const DosFileStamp wanted = DosStampFromTime(Local(2001, 2, 3, 4, 5, 6));
    EXPECT_TRUE(SetFileStamp(fd, wanted));
    DosFileStamp read;
    EXPECT_TRUE(GetFileStamp(fd, &read));
    close(fd);
    // Both sides are packed stamps, so the two-second rounding cannot make them differ.
    EXPECT_EQ(read.date, wanted.date);
    EXPECT_EQ(read.time, wanted.time);
    DosFileStamp byPath;
    ASSERT_TRUE(GetPathStamp(("Z:" + path).c_str(), &byPath));
    EXPECT_EQ(byPath.time, wanted.time);
    EXPECT_FALSE(GetPathStamp("Z:\\no\\such\\file", &byPath));
}

}  // namespace
