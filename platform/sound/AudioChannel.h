#pragma once
// One channel of sound output: a clip at a time on a Qt audio sink. Starting
// a clip stops the one before it on the same channel; other channels play on.

#include "platform/core/WaveFile.h"

#include <QAudioDevice>
#include <QElapsedTimer>

#include <cstdint>
#include <memory>
#include <vector>

class QAudioSink;
class QBuffer;
class QObject;

namespace tansy {

// Longest time a waiting call gives the device, past the clip's own length,
// to report progress while the clip plays out. Some back ends never report
// the end.
inline constexpr std::int64_t kEndMarginMs = 300;
// Longest time a waiting call waits past the clip's length for a sound
// server that keeps reporting progress through what it still holds.
inline constexpr std::int64_t kMaxServerLagMs = 4000;

class CAudioChannel {
public:
    CAudioChannel();
    ~CAudioChannel();
    CAudioChannel(const CAudioChannel&) = delete;
    CAudioChannel& operator=(const CAudioChannel&) = delete;

    // Stops what plays and starts the clip on the device. False when the
    // device cannot take the clip's format or fails to start.
    bool Start(const QAudioDevice& device, const WaveClip& clip);
    void Stop();
    // The device is still taking the clip's samples.
    bool IsPlaying() const;
    // Returns once the sound server has played the clip: never before its
    // length has passed since Start, at most kEndMarginMs after the server
    // last reported progress, and at most kMaxServerLagMs after its length.
    void WaitForEnd() const;

private:
    // A clip's samples and the sink that plays them; the sink goes first.
    struct CPlayback {
        CPlayback();
        ~CPlayback();
        CPlayback(CPlayback&&) noexcept;
        CPlayback& operator=(CPlayback&&) noexcept;
        std::unique_ptr<QBuffer> samples;
        std::unique_ptr<QAudioSink> sink;
    };
    void DisposeLater();

    CPlayback m_playing;
    // Stopped playbacks, not yet destroyed: see Stop.
    std::vector<CPlayback> m_stopped;
    std::unique_ptr<QObject> m_context;
    QElapsedTimer m_clock;
    std::int64_t m_lengthMs = 0;
};

}  // namespace tansy
