#pragma once
// PlaySound for wave files. Every call first stops the sound that is
// playing. A missing, cut or non-PCM file plays nothing and returns false at
// once. Without an audio device the program stays silent and never fails.
// The sound device is a seam: the game installs the real one at start-up,
// tests install a recording fake.

#include <string>

namespace tansy {

inline constexpr unsigned SND_SYNC = 0x0000;       // return when the sound has played
inline constexpr unsigned SND_ASYNC = 0x0001;      // return at once, the sound plays on
inline constexpr unsigned SND_NODEFAULT = 0x0002;  // no default sound when the file is missing
inline constexpr unsigned SND_FILENAME = 0x20000;  // the name is a file name

class CSoundDevice {
public:
    virtual ~CSoundDevice() = default;
    // Plays the wave file at hostPath; returns false when it cannot be played.
    virtual bool Play(const std::string& hostPath, unsigned flags) = 0;
    virtual void Stop() = 0;
    // Plays the short tone of a MessageBeep type without stopping the sound
    // that is playing; false when there is nothing to play it on (the caller
    // then rings the desktop bell). A device without tones has none.
    virtual bool Beep(unsigned type)
    {
        (void)type;
        return false;
    }
};

// Installs the device used by PlaySound (not owned); null restores the
// built-in silent device, which checks the file and keeps time but makes no sound.
void SetSoundDevice(CSoundDevice* device);
CSoundDevice* GetSoundDevice();

// name: a DOS or host path of a wave file, or null to stop the sound that is playing.
bool PlaySound(const char* name, unsigned flags);

}  // namespace tansy
