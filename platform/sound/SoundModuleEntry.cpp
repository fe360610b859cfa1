// The entry of the sound module, and its way back to the game's waits.

#include "platform/sound/QtSoundDevice.h"
#include "platform/sound/SoundModule.h"
#include "platform/sound/WaitWithoutInput.h"

namespace tansy {
namespace {

// The game that loaded the module; set before the first device is made.
CSoundModuleHost g_host;

}  // namespace

// The device's waits are the game's: see SoundModule.h.
void WaitWithoutInput(std::int64_t minMs, std::int64_t maxMs, const std::function<bool()>& finished)
{
    g_host.waitWithoutInput(minMs, maxMs, finished);
}

void RunOutsideWaits(QObject* context, std::function<void()> work)
{
    g_host.runOutsideWaits(context, std::move(work));
}

}  // namespace tansy

extern "C" __attribute__((visibility("default"))) tansy::CSoundDevice* PwMakeSoundDevice(
    const tansy::CSoundModuleHost* host)
{
    if (host == nullptr || host->version != tansy::kSoundModuleVersion || host->waitWithoutInput == nullptr ||
        host->runOutsideWaits == nullptr) {
        return nullptr;
    }
    tansy::g_host = *host;
    return new tansy::CQtSoundDevice();
}
