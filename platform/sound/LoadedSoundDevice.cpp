#include "platform/sound/LoadedSoundDevice.h"

#include "platform/core/WaveFile.h"
#include "platform/sound/SoundModule.h"
#include "platform/sound/WaitWithoutInput.h"

#include <QObject>
#include <QTimer>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <optional>
#include <system_error>
#include <utility>

namespace tansy {
namespace {

std::string ExecutableDirectory()
{
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    const std::string path = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool IsFile(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void ReportSilence(const std::string& why)
{
    std::fprintf(stderr, "%s: no sound: %s\n", program_invocation_short_name, why.c_str());
}

}  // namespace

std::string SoundModulePath()
{
    const std::string dir = ExecutableDirectory();
    const std::string beside = dir + "/" + kSoundModuleFile;
    const std::string packaged = dir + "/../lib/pipwik/" + kSoundModuleFile;
    return IsFile(beside) || !IsFile(packaged) ? beside : packaged;
}

namespace {

// Loads the module and finds its entry. On a worker thread: dlerror is per
// thread, so it is read here, and a failure is said at once, so that a
// broken installation shows on the first start rather than at a sound.
CLoadedSoundDevice::CLoaded LoadModule(const std::string& path)
{
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* error = dlerror();
        ReportSilence(error != nullptr ? error : path + " cannot be loaded");
        return {};
    }
    const auto entry = reinterpret_cast<SoundModuleEntry>(dlsym(handle, kSoundModuleEntry));
    if (entry == nullptr) {
        ReportSilence(path + " is not the sound module");
    }
    return {entry};
}

}  // namespace

CLoadedSoundDevice::CLoadedSoundDevice(const std::string& modulePath)
    : m_modulePath(modulePath), m_context(std::make_unique<QObject>())
{
    QTimer::singleShot(0, m_context.get(), [this] { StartLoading(); });
}

// The module stays loaded to the end of the process: the audio back end
// may keep threads and handlers of its own that outlive the device.
CLoadedSoundDevice::~CLoadedSoundDevice()
{
    // The worker may still be posting its word to the context: it is
    // finished before the context goes.
    if (m_loading.valid()) {
        m_loading.wait();
    }
    m_device.reset();
}

void CLoadedSoundDevice::StartLoading()
{
    if (m_loadingStarted) {
        return;
    }
    m_loadingStarted = true;
    // Every symbol is bound on the worker (RTLD_NOW), so that the first
    // sound, on the user-interface thread, finds nothing left to look up.
    QObject* context = m_context.get();
    const auto load = [path = m_modulePath, context, this] {
        CLoaded loaded = LoadModule(path);
        QMetaObject::invokeMethod(context, [this] { OnLoaded(); }, Qt::QueuedConnection);
        return loaded;
    };
    try {
        m_loading = std::async(std::launch::async, load);
    } catch (const std::system_error&) {
        // No thread to spare: loaded here, from the event loop.
        m_loading = std::async(std::launch::deferred, [path = m_modulePath] { return LoadModule(path); });
        QTimer::singleShot(0, context, [this] { OnLoaded(); });
    }
}

bool CLoadedSoundDevice::IsLoaded() const
{
    // Started, and either taken into use or ready to be.
    return m_loadingStarted &&
           (!m_loading.valid() || m_loading.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
}

void CLoadedSoundDevice::OnLoaded()
{
    if (!m_pending) {
        return;  // taken into use at the first sound
    }
    const CPendingCue cue = std::move(*m_pending);
    m_pending.reset();
    if (CSoundDevice* device = Device()) {
        device->Play(cue.hostPath, cue.flags);
    }
}

CSoundDevice* CLoadedSoundDevice::Device()
{
    StartLoading();
    if (!m_loading.valid()) {
        return m_device.get();
    }
    const CLoaded loaded = m_loading.get();
    if (loaded.entry == nullptr) {
        return nullptr;  // said when it was loaded
    }
    // The device is made here, on the thread that plays: its objects
    // belong to the user-interface thread.
    CSoundModuleHost host;
    host.waitWithoutInput = &WaitWithoutInput;
    host.runOutsideWaits = &RunOutsideWaits;
    m_device.reset(loaded.entry(&host));
    if (!m_device) {
        ReportSilence(m_modulePath + " belongs to another version of the program");
    }
    return m_device.get();
}

bool CLoadedSoundDevice::Play(const std::string& hostPath, unsigned flags)
{
    // Every call cuts the cue asked for before, whether it has started or not.
    m_pending.reset();
    const bool waiting = (flags & SND_ASYNC) == 0;
    if (!waiting && !IsLoaded()) {
        // The file is checked now, as the device would; the cue starts
        // when the module has loaded.
        if (!ReadWaveFile(hostPath)) {
            return false;
        }
        StartLoading();
        m_pending = CPendingCue{hostPath, flags};
        return true;
    }
    if (CSoundDevice* device = Device()) {
        return device->Play(hostPath, flags);
    }
    // Silent, but on time.
    const std::optional<WaveClip> clip = ReadWaveFile(hostPath);
    if (!clip) {
        return false;
    }
    if (waiting) {
        WaitWithoutInput(clip->DurationMs(), clip->DurationMs(), [] { return true; });
    }
    return true;
}

void CLoadedSoundDevice::Stop()
{
    m_pending.reset();
    // Before the module is in use nothing plays: the load is not waited for.
    if (m_device) {
        m_device->Stop();
    }
}

bool CLoadedSoundDevice::Beep(unsigned type)
{
    CSoundDevice* device = Device();
    return device != nullptr && device->Beep(type);
}

}  // namespace tansy
