#pragma once
// One channel of sound output: a clip at a time on a Qt audio sink. Starting
// a clip stops the one before it on the same channel; other channels play on.

#include "platform/core/WaveFile.h"

#include <QAudioDevice>
#include <QBuffer>
#include <QElapsedTimer>

#include <cstdint>
#include <memory>

class QAudioSink;

namespace tansy {

// Longest time a waiting call gives the device, past the clip's own length,
// to report that the clip has played. Some back ends never report the end.
inline constexpr std::int64_t kEndMarginMs = 300;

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
    // Returns once the clip has played: never before its length has passed
    // since Start, and at most kEndMarginMs after that.
    void WaitForEnd() const;

private:
    std::unique_ptr<QAudioSink> m_sink;
    QBuffer m_buffer;
    QElapsedTimer m_clock;
    std::int64_t m_lengthMs = 0;
};

}  // namespace tansy
