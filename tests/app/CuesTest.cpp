#include "app/Cues.h"
#include "platform/core/Paths.h"
#include "platform/core/Sound.h"
#include "tests/support/RecordingSound.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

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
    pwtest::CRecordingSound m_sound;
};

TEST_F(Cues, ResolveToWaveFilesBesideTheProgram)
{
    struct Case {
        std::vector<std::string> files;
        const char* cue;
        bool played;
        std::vector<std::string> calls;
    } const cases[] = {
        {{"PWKWELC.WAV"}, "PWKWELC", true, {"PWKWELC.WAV"}},
        {{"prize.wav"}, "prize.wav", true, {"prize.wav"}},
        {{"37.WAV"}, "37", true, {"37.WAV"}},
        {{"30.WAV", "7.WAV"}, "37", true, {"37.WAV (missing)", "30.WAV (wait)", "7.WAV (wait)"}},
        {{"40.WAV", "3.WAV"}, "43", true, {"43.WAV (missing)", "40.WAV (wait)", "3.WAV (wait)"}},
        {{"A.WAV", "B.WAV"}, "AB", true, {"AB.WAV (missing)", "A.WAV (wait)", "B.WAV (wait)"}},
        {{"3.WAV"},  // 123 is not split further once 120 is missing
         "123",
         false,
         {"123.WAV (missing)", "120.WAV (wait) (missing)"}},
        {{"7.WAV"}, "20", false, {"20.WAV (missing)"}},
        {{"A.WAV"}, "A1", false, {"A1.WAV (missing)"}},
    };
    for (const auto& c : cases) {
        SetUp();
        m_sound.Take();
        for (const auto& f : c.files) {
            Wave(f);
        }
        EXPECT_EQ(PlayCue(c.cue, kCueAsync), c.played) << c.cue;
        EXPECT_EQ(m_sound.Take(), c.calls) << c.cue;
        for (unsigned flags : m_sound.TakeFlags()) {
            EXPECT_EQ(flags & 0x20002U, 0x20002U) << "played as a file, with no default sound";
        }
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
    EXPECT_TRUE(m_sound.Take().empty());
}

TEST_F(Cues, AFullPathIsPlayedFromWhereItPoints)
{
    pwtest::TempDir elsewhere;
    pwtest::WriteFile(elsewhere.File("tada.wav"), "RIFF");
    EXPECT_TRUE(PlayCue(elsewhere.File("tada.wav").c_str(), kCueAsync));
    EXPECT_TRUE(PlayCue(tansy::HostToDosPath(elsewhere.File("tada.wav")).c_str(), kCueAsync));
}

}  // namespace
