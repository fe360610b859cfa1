/*
 * Builds complete WAVE files in memory from sine tones, and reads 16-bit samples back out of raw
 * bytes. The sample data is made first because the header in front of it states its size. The Put
 * helpers only append, low byte first, so the order of the calls is the layout of the file.
 */
#include "tests/sound/WaveFixtures.h"

#include <cmath>
#include <numbers>

namespace soundtest {
namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag)
{
    // Takes exactly four characters, without the terminating zero.
    out.insert(out.end(), tag, tag + 4);
}

// One sample of the given width, little-endian; 8-bit samples are unsigned.
void PutSample(std::vector<std::uint8_t>& out, double value, int bits)
{
    if (bits == 8) {
        // Silence is 128; -1.0 gives 1 and 1.0 gives 255, so no value in that range wraps.
        out.push_back(static_cast<std::uint8_t>(std::lround(128.0 + 127.0 * value)));
        return;
    }
    const double scale = std::ldexp(1.0, bits - 1) - 1.0;
    // The conversion to unsigned keeps the two's complement bits, so -1 at 24 bits is written as
    // FF FF FF.
    const auto v = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::llround(scale * value)));
    for (int b = 0; b < bits / 8; ++b) {
        out.push_back(static_cast<std::uint8_t>((v >> (8 * b)) & 0xFF));
    }
}

}  // namespace

std::vector<std::uint8_t> MakeToneWave(double frequency, int lengthMs, const WaveSpec& spec)
{
    // Multiplied in 64 bits, since 44100 Hz times 60000 ms would already overflow an int.
    const int frames = static_cast<int>(static_cast<std::int64_t>(spec.sampleRate) * lengthMs / 1000);
    std::vector<std::uint8_t> data;
    for (int i = 0; i < frames; ++i) {
        const double value = 0.5 * std::sin(2.0 * std::numbers::pi * frequency * i / spec.sampleRate);
        for (int c = 0; c < spec.channels; ++c) {
            PutSample(data, value, spec.bitsPerSample);
        }
    }
    const int frameBytes = spec.channels * spec.bitsPerSample / 8;
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // Counts everything after this field: the WAVE tag, the fmt header and its 16 bytes, the data
    // header and the samples. 800 bytes of samples give 836.
    Put32(out, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    // The tag changes only the header; the samples are written as integers whatever it says.
    Put16(out, spec.formatTag);
    Put16(out, static_cast<std::uint32_t>(spec.channels));
    Put32(out, static_cast<std::uint32_t>(spec.sampleRate));
    Put32(out, static_cast<std::uint32_t>(spec.sampleRate * frameBytes));
    Put16(out, static_cast<std::uint32_t>(frameBytes));
    Put16(out, static_cast<std::uint32_t>(spec.bitsPerSample));
    PutTag(out, "data");
    Put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<std::int16_t> Samples16(const std::vector<std::uint8_t>& bytes)
{
    // An odd last byte is left out.
    std::vector<std::int16_t> out(bytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    return out;
}

}  // namespace soundtest
