/*
 * Checks how a cue name becomes a path and which wave files are then tried. The fixture points the
 * module file name at a program folder under the Tansy prefix, and the tests put small files
 * there. PlayCue's attempts are read back from a recording sound object as text, with marks for
 * missing files and for parts that are waited for. Later tests cover the length limit of the path,
 * full paths, and voice sets chosen by the locale variables.
 */
#include "applogic/Cues.h"
#include "platform/core/Paths.h"
#include "platform/core/Sound.h"
#include "tests/support/RecordingSound.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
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
    // The module file name is global to the process, so it must not stay set for later tests.
    void TearDown() override { tansy::SetModuleFileNameForTesting(""); }
    void Wave(const std::string& name) { pwtest::WriteFile(m_dir + "/" + name, "RIFF"); }

    std::string m_dir;
    pwtest::CRecordingSound m_sound;
};

// The whole name is tried first. If it is missing, a number splits into tens and units, 37 into 30
// and 7, and a pair of letters into its two letters. 20 has no units left to speak and A1 mixes a
// letter with a digit, so neither is split. For 123 the first part, 120, is missing, and 3 is not
// tried although its file exists.
TEST_F(Cues, ResolveToWaveFilesBesideTheProgram)
{
    // The files present, the cue asked for, PlayCue's result, and the attempts in order. The signs
    // D7 and F7 lie in the middle of the accented letters, so a plain range test from C0 to FF
    // would wrongly split them.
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
        // The letters of the Windows-1252 code page, whatever the host locale says.
        {{"\xC0.WAV", "\xFF.WAV"}, "\xC0\xFF", true, {"\xC0\xFF.WAV (missing)", "\xC0.WAV (wait)", "\xFF.WAV (wait)"}},
        {{"\xDF.WAV", "\xD8.WAV"}, "\xDF\xD8", true, {"\xDF\xD8.WAV (missing)", "\xDF.WAV (wait)", "\xD8.WAV (wait)"}},
        {{"\xF6.WAV", "\xF8.WAV"}, "\xF6\xF8", true, {"\xF6\xF8.WAV (missing)", "\xF6.WAV (wait)", "\xF8.WAV (wait)"}},
        {{"\x8A.WAV", "\x9F.WAV"}, "\x8A\x9F", true, {"\x8A\x9F.WAV (missing)", "\x8A.WAV (wait)", "\x9F.WAV (wait)"}},
        {{"\x8C.WAV", "\x9C.WAV"}, "\x8C\x9C", true, {"\x8C\x9C.WAV (missing)", "\x8C.WAV (wait)", "\x9C.WAV (wait)"}},
        {{"\x8E.WAV", "\x9E.WAV"}, "\x8E\x9E", true, {"\x8E\x9E.WAV (missing)", "\x8E.WAV (wait)", "\x9E.WAV (wait)"}},
        {{"\x9A.WAV", "\x83.WAV"}, "\x9A\x83", true, {"\x9A\x83.WAV (missing)", "\x9A.WAV (wait)", "\x83.WAV (wait)"}},
        {{"\xAA.WAV", "\xBA.WAV"}, "\xAA\xBA", true, {"\xAA\xBA.WAV (missing)", "\xAA.WAV (wait)", "\xBA.WAV (wait)"}},
        {{"\xB5.WAV", "z.WAV"}, "\xB5z", true, {"\xB5z.WAV (missing)", "\xB5.WAV (wait)", "z.WAV (wait)"}},
        // Signs and symbols of its upper half are not letters.
        {{"\xD7.WAV", "Z.WAV"}, "\xD7Z", false, {"\xD7Z.WAV (missing)"}},
        {{"Z.WAV", "\xF7.WAV"}, "Z\xF7", false, {"Z\xF7.WAV (missing)"}},
        {{"\xBF.WAV", "Z.WAV"}, "\xBFZ", false, {"\xBFZ.WAV (missing)"}},
        {{"\x80.WAV", "Z.WAV"}, "\x80Z", false, {"\x80Z.WAV (missing)"}},
        {{"\x8B.WAV", "Z.WAV"}, "\x8BZ", false, {"\x8BZ.WAV (missing)"}},
        {{"\x9D.WAV", "Z.WAV"}, "\x9DZ", false, {"\x9DZ.WAV (missing)"}},
        {{"\xB2.WAV", "Z.WAV"}, "\xB2Z", false, {"\xB2Z.WAV (missing)"}},
        {{"\xA0.WAV", "Z.WAV"}, "\xA0Z", false, {"\xA0Z.WAV (missing)"}},
    };
    for (const auto& c : cases) {
        // Empties the folder again for each case. Otherwise the 37.WAV of an earlier case would be
        // found and the split into 30 and 7 would not be reached.
        SetUp();
        m_sound.Take();
        for (const auto& f : c.files) {
            Wave(f);
        }
        EXPECT_EQ(PlayCue(c.cue, kCueAsync), c.played) << c.cue;
        EXPECT_EQ(m_sound.Take(), c.calls) << c.cue;
        for (unsigned flags : m_sound.TakeFlags()) {
            // Only these two bits are compared, because the other flags may differ between a whole
            // cue and its parts.
            EXPECT_EQ(flags & 0x20002U, 0x20002U) << "played as a file, with no default sound";
        }
    }
}

TEST_F(Cues, BuildCuePathCutsAtTheLastSeparator)
{
    char path[kCuePathSize];
    BuildCuePath("FIND", path);
    EXPECT_STREQ(path, "C:\\GAME\\FIND");
    // Without a backslash the path is cut after the drive colon, and a backslash is added before
    // the cue name.
    tansy::SetModuleFileNameForTesting("C:PIPWIK.EXE");
    BuildCuePath("FIND", path);
    EXPECT_STREQ(path, "C:\\FIND");
}

TEST_F(Cues, APathTooLongForTheBufferPlaysNothing)
{
    // The folder with its last separator takes 3 + 290 + 1 = 294 characters. PWKWELC would make
    // 301, which is too long and leaves a question mark for the name. ABCD makes 298 and fits, but
    // .WAV would bring it to 302.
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
    // No attempt is recorded at all, not even one marked as missing.
    EXPECT_TRUE(m_sound.Take().empty());
}

TEST_F(Cues, AFullPathIsPlayedFromWhereItPoints)
{
    pwtest::TempDir elsewhere;
    pwtest::WriteFile(elsewhere.File("tada.wav"), "RIFF");
    EXPECT_TRUE(PlayCue(elsewhere.File("tada.wav").c_str(), kCueAsync));
    // The same file again, this time named by its DOS path.
    EXPECT_TRUE(PlayCue(tansy::HostToDosPath(elsewhere.File("tada.wav")).c_str(), kCueAsync));
}

// Sets the locale variables for one test and puts them back afterwards.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* language)
    {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The value is copied before the variable is removed, as the pointer from getenv may
            // not outlive the change. An unset variable is kept apart from an empty one.
            m_saved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
            // All four are cleared so that the locale of the host cannot add a language of its
            // own.
            unsetenv(name);
        }
        setenv("LANGUAGE", language, 1);
    }
    ~ScopedLocale()
    {
        // Entry i of the saved values belongs to name i, so both must keep the same order.
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (m_saved[i]) {
                setenv(kNames[i], m_saved[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> m_saved;
};

TEST_F(Cues, TheCueSetOfTheUsersLanguageIsSpokenWhenInstalled)
{
    // Only plain de gets a folder, so de_AT has to fall back from its regional name.
    std::filesystem::create_directories(m_dir + "/voices/de");
    pwtest::WriteFile(m_dir + "/voices/de/30.WAV", "RIFF");
    pwtest::WriteFile(m_dir + "/voices/de/7.WAV", "RIFF");
    char path[kCuePathSize];
    {
        ScopedLocale locale("de_AT:en");
        BuildCuePath("FIND", path);
        // The folder of the set is enough to choose it: it holds no FIND file, yet the path leads
        // there.
        EXPECT_STREQ(path, "C:\\GAME\\voices\\de\\FIND");
        EXPECT_TRUE(PlayCue("37", kCueAsync));
        // The parts can only come from the set, since the program folder itself holds no wave
        // files.
        EXPECT_EQ(m_sound.Take(), (std::vector<std::string>{"37.WAV (missing)", "30.WAV (wait)", "7.WAV (wait)"}));
    }
    {
        // No set for Japanese: the program directory's own cues.
        ScopedLocale locale("ja");
        BuildCuePath("FIND", path);
        EXPECT_STREQ(path, "C:\\GAME\\FIND");
        // The files 30 and 7 lie only in the German set, which is not searched now.
        EXPECT_FALSE(PlayCue("37", kCueAsync));
    }
}

}  // namespace
