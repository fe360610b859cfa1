// Reads arbitrary bytes as a wave file. Every input must parse or be refused;
// an accepted clip must be in a form the player can play, hold whole frames
// only, and its samples must be the start of a "data" chunk's body in the input.

#include "platform/core/WaveFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

std::uint32_t Le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Whether some "data" chunk of the input, cut to whole frames, holds exactly
// the samples. Tags are searched anywhere rather than by walking the chunks,
// so that this check does not repeat the parser's own reasoning.
bool SamplesComeFromADataChunk(const std::uint8_t* data, std::size_t size, const tansy::WaveClip& clip,
                               std::size_t frame)
{
    const std::size_t n = clip.samples.size();
    for (std::size_t pos = 0; pos + 8 <= size; ++pos) {
        if (std::memcmp(data + pos, "data", 4) != 0) {
            continue;
        }
        const std::uint32_t length = Le32(data + pos + 4);
        if (length - length % frame == n && n <= size - (pos + 8) &&
            (n == 0 || std::memcmp(data + pos + 8, clip.samples.data(), n) == 0)) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto clip = tansy::ParseWave(data, size);
    if (!clip) {
        return 0;
    }
    const int bits = clip->bitsPerSample;
    if (clip->channels < 1 || clip->channels > 8 || clip->sampleRate < 1000 || clip->sampleRate > 384000 ||
        (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        std::abort();
    }
    const std::size_t frame = static_cast<std::size_t>(clip->channels) * static_cast<std::size_t>(bits / 8);
    if (clip->samples.size() % frame != 0 || !SamplesComeFromADataChunk(data, size, *clip, frame)) {
        std::abort();
    }
    // The play time is the whole milliseconds the frames last.
    const std::int64_t frames = static_cast<std::int64_t>(clip->samples.size() / frame);
    const std::int64_t ms = clip->DurationMs();
    if (ms < 0 || ms * clip->sampleRate > frames * 1000 || (ms + 1) * clip->sampleRate <= frames * 1000) {
        std::abort();
    }
    return 0;
}
