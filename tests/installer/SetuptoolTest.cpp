// The setuptool command line, run as the disk makers run it.

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Forks and executes the setuptool program for each check, then judges it by its exit status, its
// two output streams and the files it leaves. RunTool starts the child and hands both pipes to
// ReadAll, and the Result carries everything back to the test. The expected statuses are 0 for
// success, 1 for a value that isn't found, 2 for a wrong command or argument and 3 for a file that
// can't be read or written. Inputs are made afresh in temporary folders, mostly by running the
// tool's own compress command first.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// Reads until end of file, which comes once every write end of the pipe is closed, so the caller
// must close its own copy first or this waits forever. Takes over fd and closes it.
std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    // A read error (-1) ends the loop just as end of file (0) does, and the text gathered so far
    // is returned.
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        // The count is needed because read puts no terminator in the buffer, and it also keeps
        // zero bytes in the output.
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return text;
}

// The tool run with args; in a directory of its own when cwd is given, and
// then with $PWD set to pwd, as a parent that changed directory without
// updating $PWD leaves it. A file size limit (bytes) makes the file system
// refuse bytes past it, as a full disk does.
Result RunTool(const std::vector<std::string>& args, const std::string& cwd = "", const std::string& pwd = "",
               rlim_t fileLimit = 0)
{
    int pipeFds[2];
    int errFds[2];
    // Status -1 matches no status a test expects, so a failed setup shows up as a failed check.
    if (pipe(pipeFds) != 0 || pipe(errFds) != 0) {
        return {-1, {}, {}};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // Two pipes keep the streams apart, so a test can compare standard output exactly while
        // error text goes elsewhere.
        dup2(pipeFds[1], 1);
        dup2(errFds[1], 2);
        // The copies at 1 and 2 stay open through execv; the four original descriptors are of no
        // more use to the child.
        for (int fd : {pipeFds[0], pipeFds[1], errFds[0], errFds[1]}) {
            close(fd);
        }
        // 126 marks a child that could not be prepared. _exit skips the exit handlers and the
        // buffered output inherited from the test process.
        if (!cwd.empty() && (chdir(cwd.c_str()) != 0 || setenv("PWD", pwd.c_str(), 1) != 0)) {
            _exit(126);
        }
        // The default action of SIGXFSZ would kill the tool at the limit. An ignored signal and
        // the limit both survive execv, so the tool's write fails with an error it can report.
        // Pipes are not regular files, so its messages are not limited.
        if (fileLimit > 0) {
            signal(SIGXFSZ, SIG_IGN);
            const struct rlimit limit = {fileLimit, fileLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::vector<char*> argv;
        std::string tool = PW_SETUPTOOL;
        argv.push_back(tool.data());
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv failed, since a successful call doesn't return.
        _exit(127);
    }
    // While the parent held these write ends, ReadAll would see no end of file even after the tool
    // had exited.
    close(pipeFds[1]);
    close(errFds[1]);
    // A braced list is evaluated from left to right, so standard output is read to its end before
    // standard error.
    Result result{-1, ReadAll(pipeFds[0]), ReadAll(errFds[0])};
    int status = 0;
    // Waits after the reading, because a tool blocked on a full pipe could not exit.
    waitpid(pid, &status, 0);
    // A tool killed by a signal gives -1, so a crash can't pass for an ordinary failure status.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Each row is one run of the tool on the same small script. Lookups ignore case (DATA finds
// [data]), get keeps the quotes of a value, and field counts from 1 after the equals sign and
// drops them: field 2 of the disk line is Disk 1, and field 3 doesn't exist.
TEST(Setuptool, ScriptCommands)
{
    pwtest::TempDir dir;
    const std::string script = dir.File("tnsetup.inf");
    pwtest::WriteFile(script, "[data]\ndefdir = C:\\PIPWIK\n[disks]\n1=.,\"Disk 1\"\n");
    struct {
        std::vector<std::string> args;
        int status;
        // The whole of standard output, line end included; a failing row must print nothing there.
        const char* out;
    } const cases[] = {
        {{"parse", script}, 0, "[data]\ndefdir=C:\\PIPWIK\n<empty>\n[disks]\n1=.,\"Disk 1\"\n<empty>\n"},
        {{"get", script, "DATA", "DefDir"}, 0, "C:\\PIPWIK\n"},
        {{"get", script, "disks", "1"}, 0, ".,\"Disk 1\"\n"},
        {{"get", script, "data", "defdirx"}, 1, ""},
        {{"dotted", script, "data.defdir"}, 0, "C:\\PIPWIK\n"},
        {{"dotted", script, "Click Continue."}, 1, ""},
        {{"field", "1=.,\"Disk 1\"", "2"}, 0, "Disk 1\n"},
        {{"field", "1=.,\"Disk 1\"", "3"}, 1, ""},
        {{"field", "x", "minus"}, 2, ""},
        {{"parse", dir.File("missing.inf")}, 3, ""},
        {{"bogus"}, 2, ""},
    };
    for (const auto& c : cases) {
        const Result r = RunTool(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0];
        EXPECT_EQ(r.out, c.out) << c.args[0];
    }
}

TEST(Setuptool, CompressAndExpand)
{
    pwtest::TempDir dir;
    std::string data;
    // The text repeats every 13 chunks, or 107 bytes, which gives the compressor plenty to match
    // in 16460 bytes.
    for (int i = 0; i < 2000; ++i) {
        data += "chunk " + std::to_string(i % 13) + ";";
    }
    pwtest::WriteFile(dir.File("README.TXT"), data);
    ASSERT_EQ(RunTool({"compress", dir.File("README.TXT"), dir.File("README.TX_")}).status, 0);
    // A folder apart from the source, so that the README.TXT compared below can only be the
    // expanded one.
    ASSERT_EQ(mkdir(dir.File("out").c_str(), 0755), 0);
    const Result r = RunTool({"expand", dir.File("README.TX_"), dir.File("out")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "README.TXT\n");
    EXPECT_EQ(pwtest::ReadFile(dir.File("out/README.TXT")), data);
    EXPECT_EQ(RunTool({"expand", dir.File("nothing"), dir.File("out")}).status, 3);
}

TEST(Setuptool, ExpandingIntoTheInputsOwnFolderLeavesItWhole)
{
    // NOTES.TX_ expands to its own name: a plain file, or a compressed one
    // that recorded '_'.
    pwtest::TempDir dir;
    const std::string plain = "not compressed at all";
    // Compressed under a name ending in '_', so that '_' is the character recorded for the
    // expanded name.
    const std::string text(20000, 't');
    pwtest::WriteFile(dir.File("ORIGINAL.TX_"), text);
    ASSERT_EQ(RunTool({"compress", dir.File("ORIGINAL.TX_"), dir.File("PACKED.TX_")}).status, 0);
    const std::string packed = pwtest::ReadFile(dir.File("PACKED.TX_"));
    // Three bytes short, so the damage shows only at the end, after nearly all the output has been
    // produced.
    const std::string cut = packed.substr(0, packed.size() - 3);
    struct {
        const char* what;
        std::string bytes;
        int status;
        std::string after;
    } const cases[] = {
        {"plain", plain, 0, plain},
        {"compressed", packed, 0, text},
        {"cut short", cut, 3, cut},
    };
    for (const auto& c : cases) {
        pwtest::TempDir work;
        pwtest::WriteFile(work.File("NOTES.TX_"), c.bytes);
        const Result r = RunTool({"expand", work.File("NOTES.TX_"), work.Path()});
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.out, c.status == 0 ? "NOTES.TX_\n" : "") << c.what;
        EXPECT_EQ(pwtest::ReadFile(work.File("NOTES.TX_")), c.after) << c.what;
        // One entry means that no temporary file stays beside NOTES.TX_, after success or failure.
        const auto entries = std::distance(std::filesystem::directory_iterator(work.Path()), {});
        EXPECT_EQ(entries, 1) << c.what;
    }
}

// What the output folder holds after each failure: the old output whole,
// and no file of ours beside it.
class SetuptoolOutput : public testing::Test {
protected:
    // Leaves one old output for each command: out/BIG.DAT stands where expand writes, out/OLD.DA_
    // where a test points compress.
    void SetUp() override
    {
        pwtest::WriteFile(m_dir.File("BIG.DAT"), Data());
        ASSERT_EQ(RunTool({"compress", m_dir.File("BIG.DAT"), m_dir.File("BIG.DA_")}).status, 0);
        ASSERT_EQ(mkdir(m_dir.File("out").c_str(), 0755), 0);
        pwtest::WriteFile(m_dir.File("out/BIG.DAT"), "the old output");
        pwtest::WriteFile(m_dir.File("out/OLD.DA_"), "the old output");
    }
    // 10007 is prime, so the numbers (0, 7919, 5831, ...) don't repeat for 10007 steps. The text
    // is about 97 KB and packs poorly, so both the plain and the packed form run past the 4096
    // byte limit used below.
    static std::string Data()
    {
        std::string data;
        for (int i = 0; i < 20000; ++i) {
            data += std::to_string(i * 7919 % 10007) + ",";
        }
        return data;
    }
    // The count of 2 catches a partly written file left under any other name.
    void ExpectOldOutputsOnly()
    {
        EXPECT_EQ(pwtest::ReadFile(m_dir.File("out/BIG.DAT")), "the old output");
        EXPECT_EQ(pwtest::ReadFile(m_dir.File("out/OLD.DA_")), "the old output");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.File("out")), {}), 2);
    }
    pwtest::TempDir m_dir;
};

TEST_F(SetuptoolOutput, AFullDiskSaysSoAndKeepsTheOldOutput)
{
    // The limit binds the child alone; the test process still writes its own files freely.
    const Result expand = RunTool({"expand", m_dir.File("BIG.DA_"), m_dir.File("out")}, "", "", 4096);
    EXPECT_EQ(expand.status, 3);
    EXPECT_NE(expand.err.find("disk full"), std::string::npos) << expand.err;
    EXPECT_EQ(expand.err.find("damaged"), std::string::npos) << expand.err;
    const Result compress = RunTool({"compress", m_dir.File("BIG.DAT"), m_dir.File("out/OLD.DA_")}, "", "", 4096);
    EXPECT_EQ(compress.status, 3);
    EXPECT_NE(compress.err.find("disk full"), std::string::npos) << compress.err;
    ExpectOldOutputsOnly();
}

TEST_F(SetuptoolOutput, ACutInputKeepsTheOldOutput)
{
    const std::string packed = pwtest::ReadFile(m_dir.File("BIG.DA_"));
    // The cut file lies outside out, so whatever changes in that folder is the tool's doing.
    pwtest::WriteFile(m_dir.File("BIG.DA_"), packed.substr(0, packed.size() / 2));
    const Result r = RunTool({"expand", m_dir.File("BIG.DA_"), m_dir.File("out")});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("damaged or cut short"), std::string::npos) << r.err;
    ExpectOldOutputsOnly();
}

TEST_F(SetuptoolOutput, ALinkAtTheOutputNameIsReplaced)
{
    pwtest::WriteFile(m_dir.File("victim"), "precious");
    // symlink fails on a name that exists, so the old output has to go first.
    std::filesystem::remove(m_dir.File("out/BIG.DAT"));
    std::filesystem::remove(m_dir.File("out/OLD.DA_"));
    for (const char* name : {"out/BIG.DAT", "out/NEW.DA_"}) {
        ASSERT_EQ(symlink(m_dir.File("victim").c_str(), m_dir.File(name).c_str()), 0);
    }
    EXPECT_EQ(RunTool({"expand", m_dir.File("BIG.DA_"), m_dir.File("out")}).status, 0);
    EXPECT_EQ(RunTool({"compress", m_dir.File("BIG.DAT"), m_dir.File("out/NEW.DA_")}).status, 0);
    // Writing through either link would have changed this file.
    EXPECT_EQ(pwtest::ReadFile(m_dir.File("victim")), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(m_dir.File("out/BIG.DAT")));
    EXPECT_FALSE(std::filesystem::is_symlink(m_dir.File("out/NEW.DA_")));
    EXPECT_EQ(pwtest::ReadFile(m_dir.File("out/BIG.DAT")), Data());
    EXPECT_EQ(pwtest::ReadFile(m_dir.File("out/NEW.DA_")), pwtest::ReadFile(m_dir.File("BIG.DA_")));
}

TEST(Setuptool, RelativeNamesAreTakenFromTheRealCurrentDirectory)
{
    pwtest::TempDir dir;
    pwtest::TempDir stale;
    const std::string data = "the file in the real current directory";
    pwtest::WriteFile(dir.File("README.TXT"), data);
    ASSERT_EQ(RunTool({"compress", dir.File("README.TXT"), dir.File("README.TX_")}).status, 0);
    ASSERT_EQ(mkdir(dir.File("out").c_str(), 0755), 0);
    // A decoy where the stale $PWD points, which a lookup through it would use.
    pwtest::WriteFile(stale.File("README.TXT"), "decoy");
    // The decoy is a complete setup with its own out folder, so a lookup by $PWD would succeed and
    // give the wrong text, not merely fail.
    ASSERT_EQ(RunTool({"compress", stale.File("README.TXT"), stale.File("README.TX_")}).status, 0);
    ASSERT_EQ(mkdir(stale.File("out").c_str(), 0755), 0);
    const Result r = RunTool({"expand", "README.TX_", "out"}, dir.Path(), stale.Path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "README.TXT\n");
    EXPECT_EQ(pwtest::ReadFile(dir.File("out/README.TXT")), data);
    EXPECT_FALSE(pwtest::FileExists(stale.File("out/README.TXT")));
}

}  // namespace
