// The game's sound device, loaded from the sound module, on a machine
// without an audio device: the module's waits are the game's own, and a
// module that cannot be loaded leaves the game silent and on time.

#include "platform/core/Sound.h"
#include "platform/sound/LoadedSoundDevice.h"
#include "platform/sound/WaitWithoutInput.h"
#include "tests/sound/WaveFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <dlfcn.h>

#include <QElapsedTimer>
#include <QTimer>

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace {

using soundtest::MakeToneWave;

// Allowance for a busy machine, added to upper bounds only: a waiting call may end late, but not
// before its clip is over.
constexpr qint64 kSlackMs = 500;

qint64 PlayTimed(const std::string& path, unsigned flags, bool& played)
{
    QElapsedTimer clock;
    clock.start();
    played = tansy::PlaySound(path.c_str(), flags);
    return clock.elapsed();
}

class LoadedSoundDevice : public testing::Test {
protected:
    // The devices are locals of the test bodies, so the registered pointer must not stay behind
    // for the next test.
    void TearDown() override { tansy::SetSoundDevice(nullptr); }

    std::string Tone(int lengthMs)
    {
        std::string path = m_dir.File("tone" + std::to_string(lengthMs) + ".wav");
        pwtest::WriteFile(path, MakeToneWave(440.0, lengthMs));
        return path;
    }

    pwtest::TempDir m_dir;
};

TEST_F(LoadedSoundDevice, TheModulesWaitsAreTheGames)
{
    tansy::CLoadedSoundDevice device;
    tansy::SetSoundDevice(&device);
    // Stops here when the module did not load: a silent device also takes the clip's length and
    // reports success, so the timing checks below would pass without it.
    ASSERT_NE(device.Device(), nullptr) << tansy::SoundModulePath();
    bool seenWaiting = false;
    // Fires 100 ms into the 400 ms clip, and only if the wait keeps running the event loop. It
    // asks the test program's own IsWaitingWithoutInput(), so a true answer shows that program and
    // module share one state.
    QTimer::singleShot(100, [&] { seenWaiting = tansy::IsWaitingWithoutInput(); });
    bool played = false;
    const qint64 ms = PlayTimed(Tone(400), tansy::SND_SYNC, played);
    EXPECT_TRUE(played);
    EXPECT_GE(ms, 400);
    EXPECT_LT(ms, 400 + kSlackMs);
    EXPECT_TRUE(seenWaiting) << "the module waited in a copy of the waits of its own";
    EXPECT_FALSE(tansy::IsWaitingWithoutInput());
}

// A shared object that is not the sound module.
std::string SomeOtherLibrary()
{
    Dl_info info{};
    // The cast picks the double overload of std::cos. dladdr then names the library that holds
    // that address, and a failed lookup gives an empty string, on which the test stops.
    const auto symbol = reinterpret_cast<void*>(static_cast<double (*)(double)>(&std::cos));
    return dladdr(symbol, &info) != 0 && info.dli_fname != nullptr ? info.dli_fname : std::string();
}

TEST_F(LoadedSoundDevice, AModuleThatCannotBeLoadedLeavesTheGameSilentAndSaysWhy)
{
    const std::string notALibrary = m_dir.File("PWSOUND.SO");
    pwtest::WriteFile(notALibrary, std::string("not a library"));
    const struct {
        std::string module;
        std::string said;
    } cases[] = {
        {m_dir.File("missing/PWSOUND.SO"), "missing/PWSOUND.SO"},
        {notALibrary, notALibrary},
        {SomeOtherLibrary(), "is not the sound module"},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.module.empty());
        // Capturing starts before the device exists, so the message is caught whether loading
        // happens in the constructor or at the first sound.
        testing::internal::CaptureStderr();
        {
            tansy::CLoadedSoundDevice device(c.module);
            tansy::SetSoundDevice(&device);
            EXPECT_FALSE(device.Beep(0)) << c.module;
            bool played = false;
            const qint64 ms = PlayTimed(Tone(300), tansy::SND_SYNC, played);
            EXPECT_TRUE(played) << "a good file counts as played: " << c.module;
            EXPECT_GE(ms, 300) << c.module;
            EXPECT_LT(ms, 300 + kSlackMs) << c.module;
            EXPECT_FALSE(tansy::PlaySound(m_dir.File("none.wav").c_str(), tansy::SND_SYNC)) << c.module;
            // Unregistered while the device is still alive, as it is destroyed at the end of this
            // block.
            tansy::SetSoundDevice(nullptr);
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("no sound: "), std::string::npos) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // The first and last match coincide only if the text occurs once, although a beep and two
        // plays went through the device.
        EXPECT_EQ(said.find("no sound: "), said.rfind("no sound: ")) << "said once: " << said;
    }
}

}  // namespace
