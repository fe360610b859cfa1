#include "app/Cues.h"
#include "platform/core/Paths.h"
#include "platform/core/Sound.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Records every sound asked for; a sound plays when its file exists.
class CRecordingSound final : public tansy::CSoundDevice {
public:
    CRecordingSound() { tansy::SetSoundDevice(this); }
    ~CRecordingSound() override { tansy::SetSoundDevice(nullptr); }
    CRecordingSound(const CRecordingSound&) = delete;
    CRecordingSound& operator=(const CRecordingSound&) = delete;

    bool Play(const std::string& hostPath, unsigned flags) override
    {
        const bool exists = pwtest::FileExists(hostPath);
        m_calls.push_back(std::filesystem::path(hostPath).filename().string() + (exists ? "" : " (missing)") + " " +
                          std::to_string(flags));
        return exists;
    }
    void Stop() override {}

    std::vector<std::string> m_calls;
};

class Cues : public testing::Test {
protected:
    void SetUp() override
    {
        m_dir = tansy::TansyPrefix() + "/drive_c/GAME";
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        tansy::SetModuleFileNameForTesting("C:\\GAME\\PIPWIK.EXE");
    }
    void TearDown() override { tansy::SetModuleFileNameForTesting(""); }
    void Wave(const std::string& name) { pwtest::WriteFile(m_dir + "/" + name, "RIFF"); }

    std::string m_dir;
    CRecordingSound m_sound;
};

constexpr const char* kAsync = "131075";  // SND_FILENAME | SND_NODEFAULT | SND_ASYNC
constexpr const char* kWait = "131074";   // SND_FILENAME | SND_NODEFAULT

TEST_F(Cues, ResolveToWaveFilesBesideTheProgram)
{
    struct Case {
        std::vector<std::string> files;
        const char* cue;
        bool played;
        std::vector<std::string> calls;
    } const cases[] = {
        {{"PWKWELC.WAV"}, "PWKWELC", true, {std::string("PWKWELC.WAV ") + kAsync}},
        {{"prize.wav"}, "prize.wav", true, {std::string("prize.wav ") + kAsync}},
        {{"37.WAV"}, "37", true, {std::string("37.WAV ") + kAsync}},
        {{"30.WAV", "7.WAV"},
         "37",
         true,
         {std::string("37.WAV (missing) ") + kAsync, std::string("30.WAV ") + kWait, std::string("7.WAV ") + kWait}},
        {{"40.WAV", "3.WAV"},
         "43",
         true,
         {std::string("43.WAV (missing) ") + kAsync, std::string("40.WAV ") + kWait, std::string("3.WAV ") + kWait}},
        {{"A.WAV", "B.WAV"},
         "AB",
         true,
         {std::string("AB.WAV (missing) ") + kAsync, std::string("A.WAV ") + kWait, std::string("B.WAV ") + kWait}},
        {{"3.WAV"},  // 123 is not split further once 120 is missing
         "123",
         false,
         {std::string("123.WAV (missing) ") + kAsync, std::string("120.WAV (missing) ") + kWait}},
        {{"7.WAV"}, "20", false, {std::string("20.WAV (missing) ") + kAsync}},
        {{"A.WAV"}, "A1", false, {std::string("A1.WAV (missing) ") + kAsync}},
    };
    for (const auto& c : cases) {
        SetUp();
        m_sound.m_calls.clear();
        for (const auto& f : c.files) {
            Wave(f);
        }
        EXPECT_EQ(PlayCue(c.cue, kCueAsync), c.played) << c.cue;
        EXPECT_EQ(m_sound.m_calls, c.calls) << c.cue;
    }
}

TEST_F(Cues, BuildCuePathCutsAtTheLastSeparator)
{
    char path[kCuePathSize];
    BuildCuePath("FIND", path);
    EXPECT_STREQ(path, "C:\\GAME\\FIND");
    tansy::SetModuleFileNameForTesting("C:PIPWIK.EXE");
    BuildCuePath("FIND", path);
    EXPECT_STREQ(path, "C:\\FIND");
}

TEST_F(Cues, APathTooLongForTheBufferPlaysNothing)
{
    const std::string longDir(290, 'D');
    tansy::SetModuleFileNameForTesting("C:\\" + longDir + "\\PIPWIK.EXE");
    char path[kCuePathSize];
    BuildCuePath("PWKWELC", path);
    EXPECT_EQ(std::string(path), "C:\\" + longDir + "\\?");
    EXPECT_FALSE(PlayCue("PWKWELC", kCueAsync));
    // The name fits, but not with the added extension: not played either.
    BuildCuePath("ABCD", path);
    EXPECT_EQ(std::string(path), "C:\\" + longDir + "\\ABCD");
    EXPECT_FALSE(PlayCue("ABCD", kCueAsync));
    EXPECT_TRUE(m_sound.m_calls.empty());
}

TEST_F(Cues, AFullPathIsPlayedFromWhereItPoints)
{
    pwtest::TempDir elsewhere;
    pwtest::WriteFile(elsewhere.File("tada.wav"), "RIFF");
    EXPECT_TRUE(PlayCue(elsewhere.File("tada.wav").c_str(), kCueAsync));
    EXPECT_TRUE(PlayCue(tansy::HostToDosPath(elsewhere.File("tada.wav")).c_str(), kCueAsync));
}

}  // namespace
