#pragma once
// The game's sound device: the device of the sound module (SoundModule.h),
// loaded on a worker thread and taken into use on the thread that plays.
//
// The load starts at the first sound or at the first turn of the event
// loop, whichever comes first, not when this is made: while the worker
// loads, the loader is locked, and the program's own loads at start (the
// platform's plugins, the image formats) would wait for it. A cue asked for
// without waiting before the module is loaded starts as soon as it is (a
// few milliseconds later); a waiting cue or a beep waits for the load.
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
#include <optional>
#include <string>

class QObject;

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

    // The module's device, once loaded (loading it, or waiting for the load,
    // if need be); null when the module could not be loaded.
    CSoundDevice* Device();

    // What the worker found: the module's entry, or null when the module
    // could not be loaded (and the reason was said).
    struct CLoaded {
        SoundModuleEntry entry = nullptr;
    };

private:
    struct CPendingCue {
        std::string hostPath;
        unsigned flags = 0;
    };

    void StartLoading();
    // On the user-interface thread, once the worker has loaded the module.
    void OnLoaded();
    bool IsLoaded() const;

    std::string m_modulePath;
    std::future<CLoaded> m_loading;
    bool m_loadingStarted = false;
    std::unique_ptr<CSoundDevice> m_device;
    // The cue to start when the module has loaded.
    std::optional<CPendingCue> m_pending;
    // Receives the worker's word that the load is done; the word is dropped
    // with it when this goes first.
    std::unique_ptr<QObject> m_context;
};

}  // namespace tansy
