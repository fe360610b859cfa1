#include "platform/sound/QtSoundDevice.h"

#include "platform/sound/BeepTones.h"
#include "platform/sound/WaitWithoutInput.h"

#include <QCoreApplication>
#include <QMediaDevices>

namespace tansy {
namespace {

// The output to play on now. Asked at every call so that a sound server
// that starts (or a headset that is plugged in) while the game runs is used.
QAudioDevice CurrentOutput()
{
    if (!QCoreApplication::instance()) {
        return {};
    }
    return QMediaDevices::defaultAudioOutput();
}

}  // namespace

bool CQtSoundDevice::Play(const std::string& hostPath, unsigned flags)
{
    m_cue.Stop();
    const std::optional<WaveClip> clip = ReadWaveFile(hostPath);
    if (!clip) {
        return false;
    }
    const bool waiting = (flags & SND_ASYNC) == 0;
    if (!m_cue.Start(CurrentOutput(), *clip)) {
        // Nothing to hear it on: silent, but on time.
        if (waiting) {
            WaitWithoutInput(clip->DurationMs(), clip->DurationMs(), [] { return true; });
        }
        return true;
    }
    if (waiting) {
        m_cue.WaitForEnd();
    }
    return true;
}

void CQtSoundDevice::Stop()
{
    m_cue.Stop();
}

bool CQtSoundDevice::Beep(unsigned type)
{
    const WaveClip tone = MakeBeepTone(type);
    return m_beep.Start(CurrentOutput(), tone);
}

}  // namespace tansy
