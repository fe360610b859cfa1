// The Qt-free pieces of the sound layer: sample conversion and beep tones.

#include "platform/core/WaveFile.h"
#include "platform/sound/BeepTones.h"
#include "platform/sound/MessageBeep.h"
#include "platform/sound/Pcm16.h"
#include "tests/sound/WaveFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

using soundtest::MakeToneWave;
using soundtest::WaveSpec;
using tansy::ToPcm16;
using tansy::WaveClip;

struct WidthCase {
    int bits;
    int channels;
    int tolerance;  // 8-bit samples have only 256 steps
};

class Pcm16Widths : public testing::TestWithParam<WidthCase> {};

TEST_P(Pcm16Widths, EveryWidthBecomesTheSameSignedWave)
{
    const WidthCase c = GetParam();
    const WaveSpec spec{c.channels, 8000, c.bits, 1};
    const auto bytes = MakeToneWave(500.0, 50, spec);
    const auto clip = tansy::ParseWave(bytes.data(), bytes.size());
    ASSERT_TRUE(clip);
    const auto samples = ToPcm16(*clip);
    // 8000 frames a second for 50 ms make 400 frames, each with one sample per channel.
    ASSERT_EQ(samples.size(), 400u * static_cast<unsigned>(c.channels));
    for (std::size_t frame = 0; frame < 400; ++frame) {
        // The fixture's tone at half of full scale, computed afresh. A cycle takes 8000 / 500 = 16
        // frames, so frame 4 is the first peak, at about 16383.
        const double expected = 0.5 * 32767.0 * std::sin(2.0 * std::numbers::pi * 500.0 * frame / 8000.0);
        for (int ch = 0; ch < c.channels; ++ch) {
            EXPECT_NEAR(samples[frame * c.channels + ch], expected, c.tolerance) << "frame " << frame;
        }
    }
}

// The 8-bit tolerance covers two errors of up to about 128 each: rounding to a step of 256, and a
// full scale of 127 * 256 = 32512 instead of 32767, halved by the tone's amplitude.
INSTANTIATE_TEST_SUITE_P(Widths, Pcm16Widths,
                         testing::Values(WidthCase{8, 1, 300}, WidthCase{16, 1, 2}, WidthCase{16, 2, 2},
                                         WidthCase{24, 1, 2}, WidthCase{32, 2, 2}));

TEST(Pcm16, EightBitSamplesAreUnsignedAroundTheirMiddle)
{
    WaveClip clip;
    clip.channels = 1;
    clip.sampleRate = 8000;
    clip.bitsPerSample = 8;
    clip.samples = {0, 128, 255};
    // Each sample becomes (v - 128) * 256, so 255 gives 127 * 256 = 32512 and the positive end
    // stays short of 32767.
    EXPECT_EQ(ToPcm16(clip), (std::vector<std::int16_t>{-32768, 0, 32512}));
}

// The dominant frequency of a stretch of 16-bit samples, from its zero crossings.
double CrossingFrequency(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to, int rate)
{
    int crossings = 0;
    // Starts one past from because each sample is compared with the one before it; to is exclusive
    // and must lie above from.
    for (std::size_t i = from + 1; i < to; ++i) {
        if ((s[i - 1] < 0) != (s[i] < 0)) {
            ++crossings;
        }
    }
    // Two crossings make a cycle: 100 crossings in 800 samples at 8000 Hz give 100 * 8000 / 2 /
    // 800 = 500 Hz.
    return crossings * rate / 2.0 / static_cast<double>(to - from);
}

TEST(BeepTones, EachToneIsShortSoftAndEndsInSilence)
{
    for (unsigned type :
         {tansy::MB_ICONASTERISK, tansy::MB_ICONQUESTION, tansy::MB_OK, tansy::MB_SIMPLEBEEP, tansy::MB_ICONHAND}) {
        SCOPED_TRACE(type);
        const WaveClip tone = tansy::MakeBeepTone(type);
        EXPECT_EQ(tone.channels, 1);
        EXPECT_EQ(tone.bitsPerSample, 16);
        EXPECT_GE(tone.DurationMs(), 100);
        EXPECT_LE(tone.DurationMs(), 400);
        const auto s = ToPcm16(tone);
        int peak = 0;
        for (std::int16_t v : s) {
            // Widened to int because the magnitude of -32768 does not fit in 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        }
        EXPECT_GT(peak, 32767 / 8) << "loud enough to be heard";
        EXPECT_LT(peak, 32767 * 4 / 10) << "soft enough not to startle";
        // A wave that starts or stops far from zero makes a jump, which is heard as a click.
        EXPECT_LT(std::abs(s.front()), 200) << "no click at the start";
        EXPECT_LT(std::abs(s.back()), 200) << "no click at the end";
    }
}

TEST(BeepTones, AsteriskFallsQuestionRisesOthersShareTheDefault)
{
    const auto asterisk = ToPcm16(tansy::MakeBeepTone(tansy::MB_ICONASTERISK));
    const auto question = ToPcm16(tansy::MakeBeepTone(tansy::MB_ICONQUESTION));
    const auto plain = ToPcm16(tansy::MakeBeepTone(tansy::MB_SIMPLEBEEP));
    const int rate = tansy::kBeepSampleRate;
    // Compares the outer thirds and leaves out the middle, where the pitch may be changing: of
    // 3000 samples, 0 to 999 against 2000 to 2999.
    const auto firstNote = [&](const auto& s) { return CrossingFrequency(s, 0, s.size() / 3, rate); };
    const auto lastNote = [&](const auto& s) { return CrossingFrequency(s, s.size() * 2 / 3, s.size(), rate); };
    // The ten percent margin keeps a miscounted crossing or two from passing for a change of
    // pitch.
    EXPECT_GT(firstNote(asterisk), lastNote(asterisk) * 1.1);
    EXPECT_LT(firstNote(question), lastNote(question) / 1.1);
    EXPECT_NE(asterisk, question);
    EXPECT_NE(asterisk, plain);
    EXPECT_EQ(ToPcm16(tansy::MakeBeepTone(tansy::MB_OK)), plain);
}

}  // namespace
