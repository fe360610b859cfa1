// The setuptool command line, run as the disk makers run it.

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Result {
    int status;
    std::string out;
};

Result RunTool(const std::vector<std::string>& args)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return {-1, {}};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv;
        std::string tool = PW_SETUPTOOL;
        argv.push_back(tool.data());
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    Result result{-1, {}};
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        result.out.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(Setuptool, ScriptCommands)
{
    pwtest::TempDir dir;
    const std::string script = dir.File("tnsetup.inf");
    pwtest::WriteFile(script, "[data]\ndefdir = C:\\PIPWIK\n[disks]\n1=.,\"Disk 1\"\n");
    struct {
        std::vector<std::string> args;
        int status;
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
    for (int i = 0; i < 2000; ++i) {
        data += "chunk " + std::to_string(i % 13) + ";";
    }
    pwtest::WriteFile(dir.File("README.TXT"), data);
    ASSERT_EQ(RunTool({"compress", dir.File("README.TXT"), dir.File("README.TX_")}).status, 0);
    ASSERT_EQ(mkdir(dir.File("out").c_str(), 0755), 0);
    const Result r = RunTool({"expand", dir.File("README.TX_"), dir.File("out")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "README.TXT\n");
    EXPECT_EQ(pwtest::ReadFile(dir.File("out/README.TXT")), data);
    EXPECT_EQ(RunTool({"expand", dir.File("nothing"), dir.File("out")}).status, 3);
}

}  // namespace
