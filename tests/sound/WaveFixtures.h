#pragma once
// Wave files that the sound tests make for themselves.

#include <cstdint>
#include <string>
#include <vector>

namespace soundtest {

struct WaveSpec {
    int channels = 1;
    int sampleRate = 22050;
    int bitsPerSample = 16;
    std::uint16_t formatTag = 1;  // 1 = PCM
};

// A RIFF/WAVE file of a sine tone (full frames, every channel alike).
std::vector<std::uint8_t> MakeToneWave(double frequency, int lengthMs, const WaveSpec& spec = {});

// 16-bit mono samples as the parser hands them on (little-endian bytes).
std::vector<std::int16_t> Samples16(const std::vector<std::uint8_t>& bytes);

}  // namespace soundtest
