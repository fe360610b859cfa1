#pragma once
// A sound device for tests: it records every sound and beep asked for and
// plays nothing. A sound "plays" when its file exists, or always when the
// recorder is told to treat every file as present.

#include "platform/core/Sound.h"
#include "platform/sound/MessageBeep.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pwtest {

class CRecordingSound final : public tansy::CSoundDevice {
public:
    enum Files { realFiles, everyFileExists };

    explicit CRecordingSound(Files files = realFiles) : m_files(files) { tansy::SetSoundDevice(this); }
    ~CRecordingSound() override { tansy::SetSoundDevice(nullptr); }
    CRecordingSound(const CRecordingSound&) = delete;
    CRecordingSound& operator=(const CRecordingSound&) = delete;

    // Records "NAME.WAV", with " (wait)" for a waiting call and " (missing)"
    // for a file that is not there.
    bool Play(const std::string& hostPath, unsigned flags) override
    {
        const bool exists = m_files == everyFileExists || std::filesystem::exists(hostPath);
        m_flags.push_back(flags);
        m_events.push_back(std::filesystem::path(hostPath).filename().string() +
                           ((flags & tansy::SND_ASYNC) ? "" : " (wait)") + (exists ? "" : " (missing)"));
        return exists;
    }
    void Stop() override {}
    // Records "beep asterisk", "beep question" or "beep" with the type's number.
    bool Beep(unsigned type) override
    {
        m_events.push_back(type == tansy::MB_ICONASTERISK   ? "beep asterisk"
                           : type == tansy::MB_ICONQUESTION ? "beep question"
                                                            : "beep " + std::to_string(type));
        return true;
    }

    // The events so far, forgetting them.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(m_events);
        return out;
    }

    // The flags of the sounds so far, forgetting them.
    std::vector<unsigned> TakeFlags()
    {
        std::vector<unsigned> out;
        out.swap(m_flags);
        return out;
    }

private:
    Files m_files;
    std::vector<unsigned> m_flags;
    std::vector<std::string> m_events;
};

}  // namespace pwtest
