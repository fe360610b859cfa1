#pragma once
// The tones MessageBeep plays. A refusal in the game is answered with a beep,
// and the one hearing it is a small child: each beep type gets a short, soft
// chime of its own (sine notes with a gentle attack and decay, well below
// full scale, no click at either end) instead of a harsh system bell.

#include "platform/core/WaveFile.h"

namespace tansy {

inline constexpr int kBeepSampleRate = 22050;

// A mono 16-bit clip for the beep type (MB_ICONASTERISK, MB_ICONQUESTION;
// every other value, 0xFFFFFFFF included, gets the default tone).
WaveClip MakeBeepTone(unsigned type);

}  // namespace tansy
