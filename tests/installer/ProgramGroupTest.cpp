// The program group over DDE: the commands sent for what the destination
// holds; a program manager that is not running is started and asked once
// more; one that never answers or hangs up cannot hold up or crash
// the installer.

#include "installer/DdeClient.h"
#include "installer/InstallerState.h"
#include "installer/ProgramGroup.h"
#include "platform/core/Paths.h"
#include "platform/win16/DdeLink.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace tansy;

namespace {

enum class Behaviour { kAnswer, kSilent, kHangUp };

// A program manager of our own in a thread, recording every execute.
class FakeProgman {
public:
    explicit FakeProgman(Behaviour behaviour)
    {
        EXPECT_TRUE(m_server.Register("PROGMAN", "PROGMAN"));
        m_thread = std::thread([this, behaviour] { Serve(behaviour); });
    }
    ~FakeProgman() { m_thread.join(); }
    const std::vector<std::string>& Commands() const { return m_commands; }

private:
    void Serve(Behaviour behaviour)
    {
        auto link = m_server.Accept(5000);
        if (!link) {
            return;
        }
        DdeFrame message;
        while (link->Receive(message, 3000) == DdeReceive::kFrame) {
            if (message.kind != DdeKind::kExecute) {
                continue;
            }
            m_commands.push_back(message.payload);
            if (behaviour == Behaviour::kHangUp) {
                return;  // hangs up half-way through the talk
            }
            if (behaviour == Behaviour::kAnswer) {
                link->Send({DdeKind::kAck, kDdeAckPositive, {}});
            }
        }
    }

    CDdeServer m_server;
    std::thread m_thread;
    std::vector<std::string> m_commands;
};

class ProgramGroupTest : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("TANSY_DRIVES", ("D=" + m_drive.Path()).c_str(), 1);
        std::filesystem::create_directories(m_drive.File("PIPWIK"));
        pwtest::WriteFile(m_drive.File("PIPWIK/PIPWIK.EXE"), "program");
        pwtest::WriteFile(m_drive.File("PIPWIK/README.TXT"), "read me");
        CopyText(DestinationDir, sizeof DestinationDir, "D:\\PIPWIK");
        // No program manager to start unless a test puts one there.
        SetModuleFileNameForTesting(HostToDosPath(m_drive.File("tno_install")));
        m_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", "/nonexistent", 1);
        SetDdeAnswerTimeout(300);
        SetDdeStartTimeout(5000);
        ASSERT_TRUE(CreateDdeWindow());
    }
    void TearDown() override
    {
        DestroyDdeWindow();
        setenv("PATH", m_path.c_str(), 1);
        SetModuleFileNameForTesting("");
        unsetenv("TANSY_DRIVES");
    }

    pwtest::TempDir m_drive;
    std::string m_path;
};

TEST_F(ProgramGroupTest, TheGameAndReadMeMakeAGroupOfTwoItems)
{
    const FakeProgman progman(Behaviour::kAnswer);
    CreateProgramGroup();
    const std::vector<std::string> expected = {
        "[creategroup(Tansy Software)]",
        "[additem(D:\\PIPWIK\\PIPWIK.EXE,\"Pipwik\",,0)]",
        "[additem(NOTEPAD D:\\PIPWIK\\README.TXT,\"Read Me\",,0)]",
        "[exitprogman(1)]",
    };
    DestroyDdeWindow();  // hangs up, so the fake's wait ends
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(progman.Commands(), expected);
}

TEST_F(ProgramGroupTest, AProgramManagerThatNeverAnswersGetsEveryCommandInTurn)
{
    const FakeProgman progman(Behaviour::kSilent);
    const auto start = std::chrono::steady_clock::now();
    CreateProgramGroup();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    DestroyDdeWindow();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(progman.Commands().size(), 4u);
}

TEST_F(ProgramGroupTest, AProgramManagerThatHangsUpEndsTheTalk)
{
    const FakeProgman progman(Behaviour::kHangUp);
    CreateProgramGroup();
    EXPECT_EQ(progman.Commands().size(), 1u) << "the commands after it had no one to go to";
}

TEST_F(ProgramGroupTest, WithNoProgramManagerToStartThereIsNoGroup)
{
    const auto start = std::chrono::steady_clock::now();
    CreateProgramGroup();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(pwtest::FileExists(std::string(std::getenv("XDG_CONFIG_HOME")) +
                                    "/menus/applications-merged/tansy-tansy-software.menu"));
}

TEST_F(ProgramGroupTest, AProgramManagerNotRunningIsStartedAndEndsWhenTold)
{
    // The real one, placed beside the "installer" as it is shipped.
    std::filesystem::copy_file(PW_PROGMAN, m_drive.File("progman"));
    CreateProgramGroup();
    const std::string apps = std::string(std::getenv("XDG_DATA_HOME")) + "/applications/";
    EXPECT_TRUE(pwtest::FileExists(apps + "tansy-tansy-software-pipwik.desktop"));
    EXPECT_TRUE(pwtest::FileExists(apps + "tansy-tansy-software-read-me.desktop"));
    // ExitProgman ended it: its service is gone within a moment.
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
        gone = !DdeConnectServer("PROGMAN", "PROGMAN", 100);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(gone);
}

}  // namespace
