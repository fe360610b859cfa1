// The sound layer on a machine without an audio device: every call answers
// at once or after the clip's length, never hangs, crashes or complains.

#include "platform/core/Sound.h"
#include "platform/sound/AudioChannel.h"
#include "platform/sound/MessageBeep.h"
#include "platform/sound/QtSoundDevice.h"
#include "platform/sound/WaitWithoutInput.h"
#include "tests/sound/WaveFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using soundtest::MakeToneWave;
using soundtest::WaveSpec;

// Scheduling slack for a loaded machine running many tests at once (and
// the sanitizers); the bounds under test are the clip's length and the end
// margin.
constexpr qint64 kSlackMs = 500;

qint64 TimeMs(const std::function<void()>& call)
{
    QElapsedTimer clock;
    clock.start();
    call();
    return clock.elapsed();
}

class NoAudioDevice : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QMediaDevices::defaultAudioOutput().isNull()) << "this test needs a machine without sound";
        tansy::SetSoundDevice(&m_device);
    }
    void TearDown() override { tansy::SetSoundDevice(nullptr); }

    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        pwtest::WriteFile(m_dir.File(name), bytes);
        return m_dir.File(name);
    }

    pwtest::TempDir m_dir;
    tansy::CQtSoundDevice m_device;
};

TEST_F(NoAudioDevice, UnplayableFilesFailAtOnce)
{
    // Clips of 2 s: a call that waited for one could not pass for "at once".
    auto cut = MakeToneWave(440.0, 2000);
    cut.resize(cut.size() / 2);
    std::vector<std::uint8_t> notRiff = MakeToneWave(440.0, 2000);
    notRiff[0] = 'X';
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"cut.wav", cut},
        {"float.wav", MakeToneWave(440.0, 2000, WaveSpec{1, 22050, 32, 3})},
        {"notriff.wav", notRiff},
        {"empty.wav", {}},
    };
    for (const auto& c : cases) {
        const std::string path = Write(c.name, c.bytes);
        bool played = true;
        EXPECT_LT(TimeMs([&] { played = tansy::PlaySound(path.c_str(), tansy::SND_SYNC); }), kSlackMs) << c.name;
        EXPECT_FALSE(played) << c.name;
    }
    bool played = true;
    const std::string missing = m_dir.File("missing.wav");
    EXPECT_LT(TimeMs([&] { played = tansy::PlaySound(missing.c_str(), tansy::SND_SYNC); }), kSlackMs);
    EXPECT_FALSE(played);
}

TEST_F(NoAudioDevice, WaitingCallTakesTheClipsLengthAndNoMore)
{
    const std::string path = Write("tone.wav", MakeToneWave(440.0, 400));
    bool played = false;
    const qint64 ms = TimeMs([&] { played = tansy::PlaySound(path.c_str(), tansy::SND_SYNC); });
    EXPECT_TRUE(played);
    EXPECT_GE(ms, 400);
    EXPECT_LT(ms, 400 + tansy::kEndMarginMs + kSlackMs);
}

TEST_F(NoAudioDevice, AsynchronousCallReturnsAtOnce)
{
    const std::string path = Write("long.wav", MakeToneWave(440.0, 3000, WaveSpec{2, 44100, 16, 1}));
    bool played = false;
    // Reading the file takes a moment; waiting would take the clip's 3 s.
    EXPECT_LT(TimeMs([&] { played = tansy::PlaySound(path.c_str(), tansy::SND_ASYNC); }), 1000);
    EXPECT_TRUE(played);
    EXPECT_FALSE(m_device.IsCuePlaying());
}

TEST_F(NoAudioDevice, BeepsFallBackToTheBellWithoutWaiting)
{
    for (unsigned type : {tansy::MB_ICONASTERISK, tansy::MB_ICONQUESTION, tansy::MB_SIMPLEBEEP}) {
        EXPECT_FALSE(m_device.Beep(type)) << "no output to play the tone on";
        bool result = false;
        EXPECT_LT(TimeMs([&] { result = tansy::MessageBeep(type); }), kSlackMs);
        EXPECT_TRUE(result);
    }
}

TEST(WaitWithoutInput, KeepsTimeAfterTheProgramHasAskedToQuit)
{
    // The good-bye cue waits after the message loop has ended.
    QCoreApplication::exit(0);
    const qint64 ms = TimeMs([] { tansy::WaitWithoutInput(200, 300, [] { return false; }); });
    EXPECT_GE(ms, 200);
    EXPECT_LT(ms, 300 + kSlackMs);
    // Running the application's loop once clears the request to quit.
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
}

// Work that would take the window or the drawing away is held while a
// handler waits for its sound, and runs once that handler has returned.
TEST(WaitWithoutInput, HeldWorkRunsAfterTheWaitingHandlerHasReturned)
{
    std::vector<std::string> order;
    QObject context;
    QObject gone;
    auto* goneToo = new QObject;
    tansy::RunOutsideWaits(&context, [&] { order.push_back("at once"); });
    QTimer::singleShot(20, [&] {
        EXPECT_TRUE(tansy::IsWaitingWithoutInput());
        tansy::RunOutsideWaits(&context, [&] { order.push_back("held"); });
        tansy::RunOutsideWaits(goneToo, [&] { order.push_back("context destroyed"); });
    });
    QTimer::singleShot(150, [&] { delete goneToo; });
    tansy::WaitWithoutInput(100, 100, [] { return true; });
    // A second wait in the same handler, as a label spoken in two parts.
    tansy::WaitWithoutInput(100, 100, [] { return true; });
    order.push_back("handler done");
    EXPECT_FALSE(tansy::IsWaitingWithoutInput());
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"at once", "handler done", "held"}));
}

TEST(WaitWithoutInput, EndsAtTheLatestAfterTheMargin)
{
    const qint64 never = TimeMs([] { tansy::WaitWithoutInput(100, 600, [] { return false; }); });
    EXPECT_GE(never, 600);
    EXPECT_LT(never, 600 + kSlackMs);
    const qint64 atOnce = TimeMs([] { tansy::WaitWithoutInput(100, 3000, [] { return true; }); });
    EXPECT_GE(atOnce, 100);
    EXPECT_LT(atOnce, 100 + kSlackMs);
}

}  // namespace
