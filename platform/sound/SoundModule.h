#pragma once
// The sound device on Qt Multimedia lives in a module of its own, loaded at
// the first sound, so that a start does not wait for the audio libraries
// (the sound server's client, the codecs, their own dependencies) before
// the window shows. This is the whole of what the game and the module
// share: the module's name, its one exported entry, and the calls the
// module makes back into the game.
//
// The waits of a sound keep their state in the game (how deep the waits
// are, the work held back until they end): the module is given the game's
// own calls instead of a second copy that would know nothing of the first.

#include <cstdint>
#include <functional>

class QObject;

namespace tansy {

class CSoundDevice;

// Beside the game, or in PREFIX/lib/pipwik for a game in PREFIX/bin.
inline constexpr char kSoundModuleFile[] = "PWSOUND.SO";
inline constexpr char kSoundModuleEntry[] = "PwMakeSoundDevice";
// Raised whenever CSoundModuleHost or CSoundDevice changes, so that a
// module of another build is refused rather than called wrongly.
inline constexpr int kSoundModuleVersion = 1;

struct CSoundModuleHost {
    int version = kSoundModuleVersion;
    void (*waitWithoutInput)(std::int64_t minMs, std::int64_t maxMs, const std::function<bool()>& finished) = nullptr;
    void (*runOutsideWaits)(QObject* context, std::function<void()> work) = nullptr;
};

// The module's entry: a new device the caller owns, or null when the
// module does not speak the host's version.
using SoundModuleEntry = CSoundDevice* (*)(const CSoundModuleHost* host);

}  // namespace tansy
