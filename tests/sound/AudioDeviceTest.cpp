// The sound layer with a real audio device: a PulseAudio null sink whose
// monitor the tests record, so that they check what was actually heard.

#include "platform/core/Sound.h"
#include "platform/sound/AudioChannel.h"
#include "platform/sound/MessageBeep.h"
#include "platform/sound/LoadedSoundDevice.h"
#include "platform/sound/QtSoundDevice.h"
#include "platform/sound/WaitWithoutInput.h"
#include "tests/sound/NullSink.h"
#include "tests/sound/WaveFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using soundtest::MakeToneWave;
using soundtest::SoundWindow;

// Scheduling slack for a loaded machine running many tests at once.
constexpr qint64 kSlackMs = 500;
constexpr double kLoud = 1000.0;  // the test tones have an RMS of about 11500

qint64 TimeMs(const std::function<void()>& call)
{
    QElapsedTimer clock;
    clock.start();
    call();
    return clock.elapsed();
}

// Lets the event loop run, as the game's loop does while a sound plays on.
void RunFor(qint64 ms)
{
    tansy::WaitWithoutInput(ms, ms, [] { return false; });
}

bool IsPitch(const SoundWindow& w, double frequency)
{
    return w.rms > kLoud && std::abs(w.frequency - frequency) < frequency * 0.1;
}

int CountLoud(const std::vector<SoundWindow>& windows)
{
    int n = 0;
    for (const SoundWindow& w : windows) {
        n += w.rms > kLoud ? 1 : 0;
    }
    return n;
}

class AudioDevice : public testing::Test {
protected:
    void SetUp() override
    {
        if (!soundtest::g_serverProblem.empty()) {
            GTEST_SKIP() << soundtest::g_serverProblem;
        }
        ASSERT_FALSE(QMediaDevices::defaultAudioOutput().isNull()) << "Qt does not see the null sink";
        tansy::SetSoundDevice(&m_device);
    }
    void TearDown() override { tansy::SetSoundDevice(nullptr); }

    std::string Tone(const std::string& name, double frequency, int lengthMs)
    {
        pwtest::WriteFile(m_dir.File(name), MakeToneWave(frequency, lengthMs));
        return m_dir.File(name);
    }
    std::string Recording() const { return m_dir.File("recording.raw"); }

    pwtest::TempDir m_dir;
    tansy::CQtSoundDevice m_device;
};

TEST_F(AudioDevice, AWaitingCueIsHeardWholeAndReturnsAfterItsLength)
{
    const std::string tone = Tone("A440.WAV", 440.0, 600);
    soundtest::CSinkRecorder recorder(Recording());
    bool played = false;
    const qint64 ms = TimeMs([&] { played = tansy::PlaySound(tone.c_str(), tansy::SND_SYNC); });
    RunFor(200);
    const auto windows = soundtest::Windows(recorder.Stop());

    EXPECT_TRUE(played);
    EXPECT_GE(ms, 600);
    EXPECT_LT(ms, 600 + tansy::kEndMarginMs + kSlackMs);
    int pitched = 0;
    for (const SoundWindow& w : windows) {
        pitched += IsPitch(w, 440.0) ? 1 : 0;
    }
    EXPECT_GE(pitched, 9) << "600 ms of 440 Hz are 12 windows";
    EXPECT_LE(CountLoud(windows), 14);
}

// The game plays on the device of the sound module it loads.
TEST_F(AudioDevice, TheGamesLoadedDeviceIsHeard)
{
    tansy::CLoadedSoundDevice loaded;
    ASSERT_NE(loaded.Device(), nullptr) << tansy::SoundModulePath();
    tansy::SetSoundDevice(&loaded);
    const std::string tone = Tone("A440.WAV", 440.0, 600);
    soundtest::CSinkRecorder recorder(Recording());
    EXPECT_TRUE(tansy::PlaySound(tone.c_str(), tansy::SND_SYNC));
    EXPECT_TRUE(loaded.Beep(tansy::MB_ICONASTERISK)) << "a tone to play on the sink";
    RunFor(200);
    const auto windows = soundtest::Windows(recorder.Stop());
    tansy::SetSoundDevice(nullptr);
    int pitched = 0;
    for (const SoundWindow& w : windows) {
        pitched += IsPitch(w, 440.0) ? 1 : 0;
    }
    EXPECT_GE(pitched, 9) << "600 ms of 440 Hz are 12 windows";
}

// A cue asked for without waiting while the module still loads (as the
// game's welcome is) is heard once the module has loaded; one stopped
// before that is never heard.
TEST_F(AudioDevice, ACueAskedForWhileTheModuleLoadsIsHeardUnlessStopped)
{
    const std::string tone = Tone("A440.WAV", 440.0, 600);
    for (const bool stopped : {false, true}) {
        tansy::CLoadedSoundDevice loaded;
        tansy::SetSoundDevice(&loaded);
        soundtest::CSinkRecorder recorder(m_dir.File(stopped ? "stopped.raw" : "played.raw"));
        EXPECT_FALSE(tansy::PlaySound(m_dir.File("NONE.WAV").c_str(), tansy::SND_ASYNC)) << "checked before the load";
        EXPECT_TRUE(tansy::PlaySound(tone.c_str(), tansy::SND_ASYNC));
        if (stopped) {
            tansy::PlaySound(nullptr, 0);
        }
        RunFor(1000);
        const auto windows = soundtest::Windows(recorder.Stop());
        tansy::SetSoundDevice(nullptr);
        ASSERT_GE(windows.size(), 15U) << "the second of listening was recorded";
        int pitched = 0;
        for (const SoundWindow& w : windows) {
            pitched += IsPitch(w, 440.0) ? 1 : 0;
        }
        if (stopped) {
            EXPECT_EQ(CountLoud(windows), 0) << "a stopped cue was heard";
        } else {
            EXPECT_GE(pitched, 9) << "600 ms of 440 Hz are 12 windows";
        }
    }
}

TEST_F(AudioDevice, ANewCueCutsThePlayingOne)
{
    const std::string low = Tone("LOW.WAV", 440.0, 2000);
    const std::string high = Tone("HIGH.WAV", 880.0, 300);
    soundtest::CSinkRecorder recorder(Recording());
    EXPECT_LT(TimeMs([&] { EXPECT_TRUE(tansy::PlaySound(low.c_str(), tansy::SND_ASYNC)); }), kSlackMs);
    EXPECT_TRUE(m_device.IsCuePlaying());
    RunFor(400);
    EXPECT_TRUE(tansy::PlaySound(high.c_str(), tansy::SND_SYNC));
    RunFor(400);
    const auto windows = soundtest::Windows(recorder.Stop());

    int lastLow = -1;
    int firstHigh = -1;
    int lastLoud = -1;
    std::string heard;  // one letter a window, printed when a check fails
    for (int i = 0; i < static_cast<int>(windows.size()); ++i) {
        heard += IsPitch(windows[i], 440.0)   ? 'L'
                 : IsPitch(windows[i], 880.0) ? 'H'
                 : windows[i].rms > kLoud     ? '?'
                                              : '.';
        if (IsPitch(windows[i], 440.0)) {
            lastLow = i;
        }
        if (IsPitch(windows[i], 880.0) && firstHigh < 0) {
            firstHigh = i;
        }
        if (windows[i].rms > kLoud) {
            lastLoud = i;
        }
    }
    SCOPED_TRACE("heard: " + heard);
    ASSERT_GE(lastLow, 0) << "the first cue was heard";
    ASSERT_GE(firstHigh, 0) << "the second cue was heard";
    EXPECT_LT(lastLow, firstHigh) << "nothing of the first cue after the second began";
    EXPECT_LE(lastLoud - firstHigh, 7) << "silence after the second cue";
    EXPECT_LT(CountLoud(windows), 20) << "the 2 s cue did not play to its end";
}

// Cutting a cue happens inside a click's handler: nothing else may run
// there, no paint and no other click, however the sound server is waited on.
TEST_F(AudioDevice, CuttingACueRunsNoEventsInsideTheCall)
{
    const std::string first = Tone("FIRST.WAV", 440.0, 1000);
    const std::string second = Tone("SECOND.WAV", 660.0, 300);
    EXPECT_TRUE(tansy::PlaySound(first.c_str(), tansy::SND_ASYNC));
    RunFor(200);
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    EXPECT_TRUE(tansy::PlaySound(second.c_str(), tansy::SND_ASYNC));
    EXPECT_FALSE(tansy::PlaySound(nullptr, tansy::SND_SYNC));
    EXPECT_TRUE(tansy::MessageBeep(tansy::MB_ICONASTERISK));
    EXPECT_TRUE(tansy::MessageBeep(tansy::MB_ICONQUESTION));
    EXPECT_FALSE(ran) << "an event ran inside the call that cut the cue";
    RunFor(100);
    EXPECT_TRUE(ran);
}

TEST_F(AudioDevice, PlayingNoSoundStopsTheCue)
{
    const std::string tone = Tone("LONG.WAV", 440.0, 2000);
    soundtest::CSinkRecorder recorder(Recording());
    EXPECT_TRUE(tansy::PlaySound(tone.c_str(), tansy::SND_ASYNC));
    RunFor(300);
    EXPECT_FALSE(tansy::PlaySound(nullptr, tansy::SND_SYNC));
    EXPECT_FALSE(m_device.IsCuePlaying());
    RunFor(500);
    const auto windows = soundtest::Windows(recorder.Stop());
    EXPECT_GE(CountLoud(windows), 3);
    EXPECT_LE(CountLoud(windows), 12) << "about 300 ms of a 2 s cue";
}

TEST_F(AudioDevice, ABeepIsHeardAsItsOwnShortTone)
{
    soundtest::CSinkRecorder recorder(Recording());
    EXPECT_TRUE(tansy::MessageBeep(tansy::MB_ICONQUESTION));
    RunFor(800);
    const auto samples = recorder.Stop();
    const auto windows = soundtest::Windows(samples);
    EXPECT_GE(CountLoud(windows), 3) << "the beep was heard";
    EXPECT_LE(CountLoud(windows), 8) << "a beep is short";
    // The question's two notes go up, from C (523 Hz) to G (784 Hz): the
    // loud windows first hold more C, then more G.
    const auto c = soundtest::ToneStrength(samples, 523.3);
    const auto g = soundtest::ToneStrength(samples, 784.0);
    int firstC = -1;
    int lastG = -1;
    for (int i = 0; i < static_cast<int>(windows.size()); ++i) {
        if (windows[i].rms > kLoud && c[i] > 2 * g[i] && firstC < 0) {
            firstC = i;
        }
        if (windows[i].rms > kLoud && g[i] > 2 * c[i]) {
            lastG = i;
        }
    }
    ASSERT_GE(firstC, 0);
    ASSERT_GE(lastG, 0);
    EXPECT_LT(firstC, lastG);
}

TEST_F(AudioDevice, ABeepPlaysBesideTheCueWithoutCuttingIt)
{
    const std::string tone = Tone("CUE.WAV", 440.0, 1500);
    soundtest::CSinkRecorder recorder(Recording());
    EXPECT_TRUE(tansy::PlaySound(tone.c_str(), tansy::SND_ASYNC));
    RunFor(200);
    EXPECT_TRUE(tansy::MessageBeep(tansy::MB_ICONASTERISK));
    EXPECT_TRUE(m_device.IsBeepPlaying());
    EXPECT_TRUE(m_device.IsCuePlaying());
    RunFor(700);
    EXPECT_FALSE(m_device.IsBeepPlaying()) << "a beep is short";
    EXPECT_TRUE(m_device.IsCuePlaying()) << "the cue plays on";
    RunFor(900);
    const auto windows = soundtest::Windows(recorder.Stop());
    EXPECT_GE(CountLoud(windows), 25) << "the 1.5 s of the cue (30 windows) were heard";
}

}  // namespace

namespace {

// The spoken hint waits for "FIND" and plays the dot's label at once after
// it, which cuts whatever the sound server still holds of the first cue. A
// server may hold a second or two beyond what it has played (a null sink
// recorded with a long latency does), so the wait lasts until the server
// has played the whole cue.
TEST_F(AudioDevice, AWaitingCueIsHeardWholeBeforeTheNextCueStarts)
{
    const std::string find = Tone("FIND.WAV", 440.0, 2000);
    const std::string label = Tone("7.WAV", 880.0, 400);
    soundtest::CSinkRecorder recorder(Recording(), 2000);
    EXPECT_TRUE(tansy::PlaySound(find.c_str(), tansy::SND_SYNC));
    EXPECT_TRUE(tansy::PlaySound(label.c_str(), tansy::SND_ASYNC));
    RunFor(5000);
    const auto windows = soundtest::Windows(recorder.Stop());
    std::string heard;
    int low = 0;
    int high = 0;
    for (const SoundWindow& w : windows) {
        heard += IsPitch(w, 440.0) ? 'L' : (IsPitch(w, 880.0) ? 'H' : (w.rms > kLoud ? '?' : '.'));
        low += IsPitch(w, 440.0) ? 1 : 0;
        high += IsPitch(w, 880.0) ? 1 : 0;
    }
    SCOPED_TRACE("heard: " + heard);
    EXPECT_GE(low, 36) << "2 s of 440 Hz are 40 windows";
    EXPECT_GE(high, 6) << "then the label";
}

}  // namespace
