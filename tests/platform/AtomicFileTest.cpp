// Replacing a file in one step: whole or not at all, never through a link,
// nothing left behind by a failure, a full disk or a killed writer.

#include "platform/core/AtomicFile.h"
#include "tests/support/TestEnvironment.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

namespace {

// A set makes the result independent of the directory's order. Hidden files are listed too, so a
// stray temporary file cannot go unnoticed.
std::set<std::string> Names(const std::string& dir)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// lstat looks at the name itself and does not follow a link. For a missing file the mode stays 0.
mode_t Mode(const std::string& path)
{
    struct stat st {};
    lstat(path.c_str(), &st);
    return st.st_mode;
}

// Runs body in a child process and returns its exit status, or -signal
// when a signal ended it.
template <typename Body>
int InChild(Body body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // _exit leaves without running the exit handlers or flushing the output buffers that the
        // child inherited from the test program.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Each case runs with the unnamed temporary file the file system offers
// and with the named one that stands in where it does not.
class AtomicFileTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { tansy::UseNamedTemporaryFilesForTesting(GetParam()); }
    // The switch outlives a single test, so it is put back for the tests that run after this
    // fixture.
    void TearDown() override { tansy::UseNamedTemporaryFilesForTesting(false); }
    pwtest::TempDir m_dir;
};

TEST_P(AtomicFileTest, ReplacesTheWholeFileAndKeepsItsPermissions)
{
    const std::string target = m_dir.File("TNSW.INI");
    // Longer than the new contents, so writing over the old file without cutting it would leave a
    // visible tail.
    pwtest::WriteFile(target, "old contents, longer than the new");
    chmod(target.c_str(), 0640);
    ASSERT_TRUE(tansy::WriteFileAtomically(target, "new"));
    EXPECT_EQ(pwtest::ReadFile(target), "new");
    // The mask drops the file type and keeps the permission bits.
    EXPECT_EQ(Mode(target) & 07777, 0640u);

    const std::string fresh = m_dir.File("fresh.pwk");
    // A new file has no permissions to keep, so the umask decides: 0666 without the bits of 027 is
    // 0640.
    const mode_t mask = umask(027);
    ASSERT_TRUE(tansy::WriteFileAtomically(fresh, "drawing"));
    // The umask belongs to the whole process, so it is restored as soon as the file exists.
    umask(mask);
    EXPECT_EQ(Mode(fresh) & 07777, 0640u);
    EXPECT_EQ(Names(m_dir.Path()), (std::set<std::string>{"TNSW.INI", "fresh.pwk"}));
}

TEST_P(AtomicFileTest, ALinkAtTheNameIsReplacedNotWrittenThrough)
{
    const std::string victim = m_dir.File("victim");
    pwtest::WriteFile(victim, "precious");
    const std::string target = m_dir.File("out.bin");
    ASSERT_EQ(symlink(victim.c_str(), target.c_str()), 0);
    ASSERT_TRUE(tansy::WriteFileAtomically(target, "output"));
    // Mode does not follow links, so this shows that the name itself is now an ordinary file.
    EXPECT_TRUE(S_ISREG(Mode(target)));
    EXPECT_EQ(pwtest::ReadFile(target), "output");
    EXPECT_EQ(pwtest::ReadFile(victim), "precious");
}

TEST_P(AtomicFileTest, UncommittedContentsLeaveNothingBehind)
{
    const std::string target = m_dir.File("saved.pwk");
    pwtest::WriteFile(target, "old");
    {
        tansy::CAtomicFile file;
        ASSERT_TRUE(file.Open(target));
        // The bytes do reach the temporary file. Leaving the block without Commit is what discards
        // them.
        ASSERT_EQ(write(file.Descriptor(), "partial", 7), 7);
    }
    EXPECT_EQ(pwtest::ReadFile(target), "old");
    EXPECT_EQ(Names(m_dir.Path()), (std::set<std::string>{"saved.pwk"}));
}

TEST_P(AtomicFileTest, AFullDiskKeepsTheOldFileAndSaysSo)
{
    // The file system refuses bytes past 4096 in the child, as a full disk would.
    const std::string target = m_dir.File("big.out");
    pwtest::WriteFile(target, "old");
    // Runs in a child because the lowered limit would otherwise hold for all the tests that
    // follow.
    const int status = InChild([&] {
        // Going past the limit raises SIGXFSZ, which ends the process by default. Once it is
        // ignored, the write fails with an error instead.
        signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        int error = 0;
        const bool written = tansy::WriteFileAtomically(target, std::string(100000, 'x'), &error);
        // The error past the limit is EFBIG, so IsDiskFullError has to count that as a full disk
        // too. A child ended by a signal gives a negative status and fails the check as well.
        return !written && tansy::IsDiskFullError(error) ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(pwtest::ReadFile(target), "old");
    EXPECT_EQ(Names(m_dir.Path()), (std::set<std::string>{"big.out"}));
}

TEST_P(AtomicFileTest, NoDirectoryMeansNoFile)
{
    tansy::CAtomicFile file;
    EXPECT_FALSE(file.Open(m_dir.File("missing/x")));
    EXPECT_EQ(file.Error(), ENOENT);
    // A file that was never opened must not report a successful commit.
    EXPECT_FALSE(file.Commit());
}

// The flag becomes part of the test name, so a failure tells which kind of temporary file was in
// use.
INSTANTIATE_TEST_SUITE_P(UnnamedAndNamed, AtomicFileTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& row) { return row.param ? "Named" : "Unnamed"; });

TEST(AtomicFileKill, AWriterKilledMidSaveLeavesNoStraySibling)
{
    pwtest::TempDir dir;
    // Asks the file system directly, since only an unnamed file vanishes by itself when its writer
    // dies.
    const int probe = open(dir.Path().c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0) {
        GTEST_SKIP() << "this file system has no unnamed files; a killed writer leaves its named one";
    }
    close(probe);
    const std::string target = dir.File("drawing.pwk");
    pwtest::WriteFile(target, "old");
    int ready[2];
    // The child reports through this pipe once its data is written, so the kill cannot come too
    // early.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        tansy::CAtomicFile file;
        const std::string chunk(1 << 20, 'd');
        const bool opened = file.Open(target) && write(file.Descriptor(), chunk.data(), chunk.size()) > 0;
        (void)!write(ready[1], opened ? "1" : "0", 1);
        pause();  // killed here, before the commit
        _exit(0);
    }
    char answer = 0;
    // Blocks until the child has answered, which puts the kill after the write and before any
    // commit.
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    close(ready[1]);
    // SIGKILL cannot be caught, so no destructor in the child gets to clean up.
    kill(pid, SIGKILL);
    // Once the child is reaped its descriptors are closed and the unnamed file is gone, so the
    // listing below is stable.
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(answer, '1');
    EXPECT_EQ(pwtest::ReadFile(target), "old");
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"drawing.pwk"}));
}

}  // namespace
