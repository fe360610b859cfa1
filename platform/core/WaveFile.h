#pragma once
// RIFF/WAVE files with PCM data: what PlaySound accepts.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tansy {

// The largest wave file played: 256 MiB, about 25 minutes of CD sound.
inline constexpr std::size_t kMaxWaveFileBytes = std::size_t{256} << 20;

struct WaveClip {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<std::uint8_t> samples;  // the "data" chunk, whole frames only

    // Play time in milliseconds.
    std::int64_t DurationMs() const;
};

// The clip in the file, or nothing when the file is missing, cut short, not
// PCM, or larger than maxBytes.
std::optional<WaveClip> ReadWaveFile(const std::string& hostPath, std::size_t maxBytes = kMaxWaveFileBytes);
std::optional<WaveClip> ParseWave(const std::uint8_t* data, std::size_t size);

}  // namespace tansy
