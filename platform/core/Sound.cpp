#include "platform/core/Sound.h"

#include "platform/core/Paths.h"
#include "platform/core/WaveFile.h"

#include <chrono>
#include <thread>

namespace tansy {
namespace {

// Without an audio device the program behaves as if sounds played: a good
// file is accepted and a waiting call takes the clip's time, so that the game
// keeps its rhythm; nothing is heard.
class CSilentDevice final : public CSoundDevice {
public:
    bool Play(const std::string& hostPath, unsigned flags) override
    {
        const auto clip = ReadWaveFile(hostPath);
        if (!clip) {
            return false;
        }
        if ((flags & SND_ASYNC) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(clip->DurationMs()));
        }
        return true;
    }
    void Stop() override {}
};

CSilentDevice g_silentDevice;
CSoundDevice* g_device = nullptr;

}  // namespace

void SetSoundDevice(CSoundDevice* device)
{
    g_device = device;
}

CSoundDevice* GetSoundDevice()
{
    return g_device ? g_device : &g_silentDevice;
}

bool PlaySound(const char* name, unsigned flags)
{
    CSoundDevice* device = GetSoundDevice();
    device->Stop();
    if (!name || !*name) {
        return false;
    }
    const std::string text(name);
    const std::string hostPath = text[0] == '/' ? text : DosToHostPath(text).value_or(std::string());
    return !hostPath.empty() && device->Play(hostPath, flags);
}

}  // namespace tansy
