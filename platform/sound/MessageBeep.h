#pragma once
// MessageBeep: the short sound with which the programs refuse a click.
// It plays a gentle tone per type through the sound layer on a channel of
// its own, so a beep never cuts the cue that is playing. Without an audio
// device it falls back to the desktop bell.

namespace tansy {

// The beep types, with the values of the message-box icon styles.
inline constexpr unsigned MB_OK = 0x00000000;
inline constexpr unsigned MB_ICONHAND = 0x00000010;
inline constexpr unsigned MB_ICONQUESTION = 0x00000020;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x00000030;
inline constexpr unsigned MB_ICONASTERISK = 0x00000040;
inline constexpr unsigned MB_SIMPLEBEEP = 0xFFFFFFFF;

// Returns true (a beep is never a failure the caller has to handle).
bool MessageBeep(unsigned type);

}  // namespace tansy
