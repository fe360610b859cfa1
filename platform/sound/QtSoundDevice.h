#pragma once
// The sound device of the programs: wave cues and beeps through Qt
// Multimedia's default audio output. Cues and beeps have a channel each, so
// a refused click's beep never cuts the number being spoken.
//
// With no audio output (no sound server, no sound card) everything stays
// silent: a good wave file still counts as played and a waiting call takes
// the clip's time, so the game keeps its rhythm; beeps fall back to the
// desktop bell. Nothing is ever shown to the user.
//
// The program makes one after its QApplication, installs it with
// tansy::SetSoundDevice, and uninstalls it before the application goes.

#include "platform/core/Sound.h"
#include "platform/sound/AudioChannel.h"

#include <string>

namespace tansy {

class CQtSoundDevice final : public CSoundDevice {
public:
    bool Play(const std::string& hostPath, unsigned flags) override;
    void Stop() override;
    bool Beep(unsigned type) override;

    // What the channels are doing, for the tests.
    bool IsCuePlaying() const { return m_cue.IsPlaying(); }
    bool IsBeepPlaying() const { return m_beep.IsPlaying(); }

private:
    CAudioChannel m_cue;
    CAudioChannel m_beep;
};

}  // namespace tansy
