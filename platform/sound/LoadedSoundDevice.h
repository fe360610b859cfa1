#pragma once
// The game's sound device: the device of the sound module (SoundModule.h),
// loaded on a worker thread from the moment this is made and taken into use
// at the first sound, on the thread that plays it. Until then nothing can
// be playing, so stopping is nothing to do.
//
// A module that is missing or cannot be loaded leaves the game silent, as a
// machine without an audio device does (a good wave file still counts as
// played and a waiting call takes the clip's time), with one message on
// the standard error saying why, as soon as the load has failed.
//
// The program makes one after its QApplication, installs it with
// tansy::SetSoundDevice, and uninstalls it before the application goes.

#include "platform/core/Sound.h"
#include "platform/sound/SoundModule.h"

#include <future>
#include <memory>
#include <string>

namespace tansy {

// Where the sound module is for this program: beside it, else in
// PREFIX/lib/pipwik for a program in PREFIX/bin.
std::string SoundModulePath();

class CLoadedSoundDevice final : public CSoundDevice {
public:
    explicit CLoadedSoundDevice(const std::string& modulePath = SoundModulePath());
    ~CLoadedSoundDevice() override;
    CLoadedSoundDevice(const CLoadedSoundDevice&) = delete;
    CLoadedSoundDevice& operator=(const CLoadedSoundDevice&) = delete;

    bool Play(const std::string& hostPath, unsigned flags) override;
    void Stop() override;
    bool Beep(unsigned type) override;

    // The module's device, once loaded (waiting for the load if need be);
    // null when the module could not be loaded.
    CSoundDevice* Device();

    // What the worker found: the module's entry, or null when the module
    // could not be loaded (and the reason was said).
    struct CLoaded {
        SoundModuleEntry entry = nullptr;
    };

private:
    std::string m_modulePath;
    std::future<CLoaded> m_loading;
    std::unique_ptr<CSoundDevice> m_device;
};

}  // namespace tansy
