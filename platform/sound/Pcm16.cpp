/*
 * Turns a clip's raw bytes into signed 16-bit samples, keeping their order.
 */
#include "platform/sound/Pcm16.h"

namespace tansy {

std::vector<std::int16_t> ToPcm16(const WaveClip& clip)
{
    const int width = clip.bitsPerSample / 8;
    // Also keeps a zero width out of the division below.
    if (width < 1 || width > 4) {
        return {};
    }
    // A cut-off last sample is dropped: 7 bytes at width 3 give 2.
    const std::size_t count = clip.samples.size() / static_cast<std::size_t>(width);
    std::vector<std::int16_t> out(count);
    const std::uint8_t* p = clip.samples.data();
    for (std::size_t i = 0; i < count; ++i, p += width) {
        if (width == 1) {
            // 0 becomes -32768, 128 becomes 0, 255 becomes 32512.
            out[i] = static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) * 256);
        } else {
            // Little-endian: the last two bytes of a sample are its top 16 bits.
            const std::uint16_t top = static_cast<std::uint16_t>(p[width - 2] | (p[width - 1] << 8));
            out[i] = static_cast<std::int16_t>(top);
        }
    }
    return out;
}

}  // namespace tansy
