// The cues that the build speaks with espeak-ng: every name the game plays
// is there, each file is a wave file our own reader accepts, and each holds
// speech of a sensible length, neither silent nor clipped.

#include "platform/core/WaveFile.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits with getline, which fails at once on an empty string, so that gives an empty list and not
// one empty name. A comma at the very end adds nothing, but two commas in a row do give an empty
// name.
std::vector<std::string> SplitList(const char* commaSeparated)
{
    std::vector<std::string> names;
    std::stringstream list(commaSeparated);
    for (std::string name; std::getline(list, name, ',');) {
        names.push_back(name);
    }
    return names;
}

// The program directory's set, each installed language set and the German run are all held to this
// one list.
std::vector<std::string> CueNames()
{
    return SplitList(PW_VOICE_CUES);
}

// rms is in sample units, from 0 to 32768; clippedShare is a fraction from 0 to 1. A clip without
// samples leaves both at 0.
struct Loudness {
    double rms = 0;
    double clippedShare = 0;
};

// Takes the clip's bytes in pairs as 16-bit samples, whatever bitsPerSample says; an odd last byte
// is left out by the division.
Loudness Measure(const tansy::WaveClip& clip)
{
    Loudness out;
    const std::size_t count = clip.samples.size() / 2;
    std::size_t clipped = 0;
    double energy = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The low byte comes first, and the cast brings the sign back: the bytes 00 80 make
        // 0x8000, which is -32768.
        const auto v = static_cast<std::int16_t>(clip.samples[2 * i] | (clip.samples[2 * i + 1] << 8));
        energy += static_cast<double>(v) * v;
        // The limit lies a little inside the full range of -32768 to 32767, so peaks flattened
        // just short of the end count too.
        clipped += (v >= 32000 || v <= -32000) ? 1 : 0;
    }
    // A clip without samples must not divide by zero; its rms of 0 then fails the caller's check
    // for speech.
    out.rms = count ? std::sqrt(energy / static_cast<double>(count)) : 0;
    out.clippedShare = count ? static_cast<double>(clipped) / static_cast<double>(count) : 0;
    return out;
}

// Checks one folder of cues; a failure names the cue.
void ExpectSpokenCues(const std::string& dir, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string path = dir;
        path.append("/").append(name).append(".WAV");
        const auto clip = tansy::ReadWaveFile(path);
        // Guards the dereferences below. A failure returns from this function only: the folder's
        // remaining cues go unchecked, but the calling test carries on.
        ASSERT_TRUE(clip) << "missing or not a PCM wave file";
        EXPECT_EQ(clip->bitsPerSample, 16);
        EXPECT_GE(clip->DurationMs(), 200);
        EXPECT_LE(clip->DurationMs(), 6000);
        const Loudness loud = Measure(*clip);
        // 500 is about 1.5 % of full scale.
        EXPECT_GT(loud.rms, 500.0) << "speech, not silence";
        EXPECT_LT(loud.clippedShare, 0.001) << "not distorted";
    }
}

TEST(Voices, TheBuildSpeaksEveryCueTheGamePlays)
{
    const std::vector<std::string> names = CueNames();
    const std::set<std::string> unique(names.begin(), names.end());
    // The sum is 147. The tens from 30 to 990 make (990 - 30) / 10 + 1 = 97 names and A to Z makes
    // 26. The next line compares the set with the list, so a name given twice fails even when the
    // count is right.
    ASSERT_EQ(names.size(), 20u + 97u + 26u + 4u);
    ASSERT_EQ(unique.size(), names.size());
    for (const char* expected : {"1", "20", "30", "990", "A", "Z", "PWKWELC", "BYE", "FIND", "WIN"}) {
        EXPECT_TRUE(unique.count(expected)) << expected;
    }
    ExpectSpokenCues(PW_VOICES_DIR, names);
}

// Every language's set that the build installed under voices/ is whole: a
// child hears every number, letter and phrase in the language of the desktop.
TEST(Voices, EveryInstalledLanguageSetIsComplete)
{
    const std::vector<std::string> sets = SplitList(PW_VOICE_SETS);
    // Without this the loop would run zero times and the test would pass having checked nothing.
    if (sets.empty()) {
        GTEST_SKIP() << "this build installs no language sets";
    }
    for (const std::string& language : sets) {
        SCOPED_TRACE(language);
        ExpectSpokenCues(std::string(PW_VOICES_DIR) + "/voices/" + language, CueNames());
        // Spoken in that language, not in the program directory's own.
        const auto win = tansy::ReadWaveFile(std::string(PW_VOICES_DIR) + "/voices/" + language + "/WIN.WAV");
        const auto own = tansy::ReadWaveFile(std::string(PW_VOICES_DIR) + "/WIN.WAV");
        ASSERT_TRUE(win && own);
        // The set in the build's own language may hold the same samples as the program directory,
        // so only the other languages must differ.
        if (language != PW_VOICE_LANGUAGE) {
            EXPECT_NE(win->samples, own->samples);
        }
    }
}

TEST(Voices, PhrasesAreLongerThanNumbers)
{
    const auto seven = tansy::ReadWaveFile(std::string(PW_VOICES_DIR) + "/7.WAV");
    const auto win = tansy::ReadWaveFile(std::string(PW_VOICES_DIR) + "/WIN.WAV");
    ASSERT_TRUE(seven && win);
    // Comparing the two cues with each other, not with fixed times, keeps the check independent of
    // the speaking rate.
    EXPECT_GT(win->DurationMs(), 2 * seven->DurationMs());
}

// Runs the tool through the shell, so args needs shell quoting. Both output streams replace the
// contents of log. Returns the exit code, or -1 if the command did not exit normally, for instance
// when a signal ended it.
int RunTool(const std::string& args, const std::string& log)
{
    const std::string command = std::string(PW_VOICE_TOOL) + " " + args + " > " + log + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Voices, AnotherLanguageMakesTheSameSet)
{
    pwtest::TempDir dir;
    ASSERT_EQ(RunTool("--language de " + dir.File("de"), dir.File("log")), 0) << pwtest::ReadFile(dir.File("log"));
    ExpectSpokenCues(dir.File("de"), CueNames());
    // Spoken differently: the German "sieben" is not the English "seven".
    EXPECT_NE(pwtest::ReadFile(dir.File("de/7.WAV")), pwtest::ReadFile(std::string(PW_VOICES_DIR) + "/7.WAV"));
}

TEST(Voices, AnUnknownLanguageOrMissingPhrasesIsRefusedClearly)
{
    pwtest::TempDir dir;
    // The inner quotes around en;rm keep the shell from ending the command at the semicolon, so
    // the tool itself gets the whole name to judge.
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--language xx", "does not speak 'xx'"},
        {"--language mt", "no phrases for 'mt'"},
        {"--language 'en;rm'", "is not a language name"},
        {"--phrases /nonexistent/phrases.txt", "no phrases"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string out = dir.File("out");
        // Exactly 2 is asked for, not just a failure: a tool that could not be started would give
        // the shell's 127.
        EXPECT_EQ(RunTool(std::string(c.args) + " " + out, dir.File("log")), 2);
        EXPECT_NE(pwtest::ReadFile(dir.File("log")).find(c.message), std::string::npos)
            << pwtest::ReadFile(dir.File("log"));
        EXPECT_FALSE(std::filesystem::exists(out)) << "nothing is written";
    }
}

}  // namespace
