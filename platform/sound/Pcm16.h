#pragma once
// The one sample format our audio channels hand to the device: signed
// 16-bit, interleaved, at the clip's own rate and channel count. Converting
// every accepted wave file to it keeps a single, well-tested path to the
// device whatever the file's sample width.

#include "platform/core/WaveFile.h"

#include <cstdint>
#include <vector>

namespace tansy {

// The clip's frames as signed 16-bit samples. 8-bit files are unsigned by
// the wave format's rule; 24- and 32-bit samples keep their top 16 bits.
std::vector<std::int16_t> ToPcm16(const WaveClip& clip);

}  // namespace tansy
