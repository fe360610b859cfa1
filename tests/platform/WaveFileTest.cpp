/*
 * Builds small PCM files in memory and hands them, whole, shortened or with another format number,
 * to the parser, the file reader and the player. The sound test goes by the clock, because a
 * waiting call has to last as long as its clip.
 */
#include "platform/core/WaveFile.h"
#include "platform/core/Sound.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// A PCM wave file of the given length in milliseconds (mono, 8 kHz, 16 bits).
std::vector<std::uint8_t> MakeWave(int ms, std::uint16_t format = 1)
{
    // At 8 kHz a millisecond has 8 samples of two bytes each, so 250 ms take 4000 bytes.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(8 * ms) * 2;
    std::vector<std::uint8_t> b;
    // Wave files store numbers with the lowest byte first, whatever the host's own order is.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // Takes exactly four characters, so the string's closing zero stays out of the file.
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // The size counts what follows it: 4 bytes for WAVE, 24 for the fmt chunk and 8 for the data
    // chunk's header make 36, plus the samples.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(format);
    put16(1);
    put32(8000);
    // Bytes per second follow from the rate and the 2-byte frame, 8000 * 2; the three fields have
    // to change together.
    put32(16000);
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

TEST(WaveFile, AcceptsPcmAndRefusesCutOrOtherFormats)
{
    const auto good = MakeWave(250);
    const auto clip = tansy::ParseWave(good.data(), good.size());
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->sampleRate, 8000);
    EXPECT_EQ(clip->DurationMs(), 250);

    auto cut = good;
    // The data header still announces 4000 bytes while only 3990 follow.
    cut.resize(cut.size() - 10);
    EXPECT_FALSE(tansy::ParseWave(cut.data(), cut.size()).has_value());
    const auto adpcm = MakeWave(10, 2);
    EXPECT_FALSE(tansy::ParseWave(adpcm.data(), adpcm.size()).has_value());
    // 11 bytes end inside the 12-byte header that opens the file.
    EXPECT_FALSE(tansy::ParseWave(good.data(), 11).has_value());
    EXPECT_FALSE(tansy::ReadWaveFile("/nonexistent.wav").has_value());
}

TEST(WaveFile, ReadsAFileWholeButRefusesOtherFilesAndOversizedOnes)
{
    pwtest::TempDir dir;
    const auto wave = MakeWave(100);
    pwtest::WriteFile(dir.File("a.wav"), wave);
    EXPECT_EQ(tansy::ReadWaveFile(dir.File("a.wav"))->DurationMs(), 100);
    // The limit is inclusive: one byte less than the file's size refuses it, the exact size
    // accepts it.
    EXPECT_FALSE(tansy::ReadWaveFile(dir.File("a.wav"), wave.size() - 1).has_value());
    EXPECT_TRUE(tansy::ReadWaveFile(dir.File("a.wav"), wave.size()).has_value());

    // Anything a prize's Browse button may have found instead of a wave file.
    pwtest::WriteFile(dir.File("text.wav"), "just some text, not a sound");
    pwtest::WriteFile(dir.File("short.wav"), "RIFF");
    EXPECT_FALSE(tansy::ReadWaveFile(dir.File("text.wav")).has_value());
    EXPECT_FALSE(tansy::ReadWaveFile(dir.File("short.wav")).has_value());
    // A folder can be named like a file but has no sound to read.
    EXPECT_FALSE(tansy::ReadWaveFile(dir.Path()).has_value());
}

TEST(Sound, TheSilentDeviceKeepsTimeForWaitingCalls)
{
    pwtest::TempDir dir;
    pwtest::WriteFile(dir.File("a.wav"), MakeWave(120));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(tansy::PlaySound(dir.File("a.wav").c_str(), tansy::SND_ASYNC));
    // The clip lasts 120 ms, so returning within 100 shows that the call did not wait for its end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_TRUE(tansy::PlaySound(dir.File("a.wav").c_str(), tansy::SND_SYNC));
    // Only a lower bound is checked, as a busy machine may add time.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(120));
    EXPECT_FALSE(tansy::PlaySound(dir.File("missing.wav").c_str(), tansy::SND_SYNC));
    EXPECT_FALSE(tansy::PlaySound(nullptr, 0));
}

}  // namespace
