/*
 * Turns a RIFF/WAVE file into a clip of PCM samples. ReadWaveFile checks the first twelve bytes,
 * gathers the rest in blocks up to a size limit and hands the whole to ParseWave, which walks the
 * chunks until it meets the sample data. The clip's own fields then give its play time.
 */
#include "platform/core/WaveFile.h"

#include <cstring>
#include <fstream>

namespace tansy {
namespace {

std::uint32_t Le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Le16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

bool IsTag(const std::uint8_t* p, const char* tag)
{
    return std::memcmp(p, tag, 4) == 0;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kWaveHeaderBytes = 12;  // "RIFF", its length, "WAVE"

}  // namespace

std::int64_t WaveClip::DurationMs() const
{
    const std::int64_t frameBytes = static_cast<std::int64_t>(channels) * (bitsPerSample / 8);
    if (frameBytes <= 0 || sampleRate <= 0) {
        return 0;
    }
    // For 16-bit stereo at 44100 Hz, 176400 bytes make 44100 frames of 4 bytes, which is 1000 ms.
    const std::int64_t frames = static_cast<std::int64_t>(samples.size()) / frameBytes;
    return frames * 1000 / sampleRate;
}

std::optional<WaveClip> ParseWave(const std::uint8_t* data, std::size_t size)
{
    if (size < 12 || !IsTag(data, "RIFF") || !IsTag(data + 8, "WAVE")) {
        return std::nullopt;
    }
    WaveClip clip;
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        const std::uint8_t* chunk = data + pos;
        const std::uint32_t length = Le32(chunk + 4);
        const std::size_t body = pos + 8;
        // The loop condition keeps body within size, so this subtraction cannot wrap, while body +
        // length could where size_t has 32 bits.
        if (length > size - body) {
            return std::nullopt;  // a chunk that runs past the end: the file was cut
        }
        if (IsTag(chunk, "fmt ")) {
            if (length < 16) {
                return std::nullopt;
            }
            const std::uint16_t format = Le16(data + body);
            clip.channels = Le16(data + body + 2);
            // A rate too large for int turns negative here and is refused by the range check
            // below.
            clip.sampleRate = static_cast<int>(Le32(data + body + 4));
            clip.bitsPerSample = Le16(data + body + 14);
            // An extensible header names its real format at offset 24, in the subformat field that
            // only the 40-byte form has.
            const bool pcm = format == kFormatPcm ||
                             (format == kFormatExtensible && length >= 40 && Le16(data + body + 24) == kFormatPcm);
            if (!pcm || clip.channels < 1 || clip.channels > 8 || clip.sampleRate < 1000 || clip.sampleRate > 384000 ||
                (clip.bitsPerSample != 8 && clip.bitsPerSample != 16 && clip.bitsPerSample != 24 &&
                 clip.bitsPerSample != 32)) {
                return std::nullopt;
            }
            haveFormat = true;
        } else if (IsTag(chunk, "data")) {
            // The remainder below divides by the frame size, which is nonzero only once a format
            // has been accepted.
            if (!haveFormat) {
                return std::nullopt;
            }
            const std::size_t frame = static_cast<std::size_t>(clip.channels) * (clip.bitsPerSample / 8);
            // Drops a partial last frame: with 4-byte frames, 10 bytes of data keep 8.
            const std::size_t whole = length - length % frame;
            clip.samples.assign(data + body, data + body + whole);
            return clip;
        }
        // A 5-byte chunk at 12 has its body at 20, so the next chunk starts at 26.
        pos = body + length + (length & 1);  // chunks are padded to even lengths
    }
    return std::nullopt;
}

std::optional<WaveClip> ReadWaveFile(const std::string& hostPath, std::size_t maxBytes)
{
    // A prize sound can be any file the Browse button found. Its header is
    // looked at before the rest is read, so that a film or a disk image
    // picked by mistake is refused at once instead of being loaded whole.
    std::ifstream in(hostPath, std::ios::binary);
    std::uint8_t header[kWaveHeaderBytes] = {};
    if (!in || !in.read(reinterpret_cast<char*>(header), sizeof header) || !IsTag(header, "RIFF") ||
        !IsTag(header + 8, "WAVE")) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(header, header + sizeof header);
    std::vector<char> block(std::size_t{64} * 1024);
    // A short last block makes read fail, yet gcount still reports the bytes that came; the read
    // after it gets none and ends the loop.
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        const auto got = static_cast<std::size_t>(in.gcount());
        if (bytes.size() + got > maxBytes) {
            return std::nullopt;
        }
        bytes.insert(bytes.end(), block.data(), block.data() + got);
    }
    return ParseWave(bytes.data(), bytes.size());
}

}  // namespace tansy
