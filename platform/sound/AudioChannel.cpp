#include "platform/sound/AudioChannel.h"

#include "platform/sound/Pcm16.h"
#include "platform/sound/WaitWithoutInput.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <utility>

namespace tansy {

CAudioChannel::CPlayback::CPlayback() = default;
CAudioChannel::CPlayback::~CPlayback() = default;
CAudioChannel::CPlayback::CPlayback(CPlayback&&) noexcept = default;
CAudioChannel::CPlayback& CAudioChannel::CPlayback::operator=(CPlayback&&) noexcept = default;

CAudioChannel::CAudioChannel() : m_context(std::make_unique<QObject>())
{
}

CAudioChannel::~CAudioChannel()
{
    Stop();
    // The sinks' own event loops must not run the disposal asked for in
    // Stop while they are being destroyed here.
    m_context.reset();
    std::vector<CPlayback> stopped = std::exchange(m_stopped, {});
}

bool CAudioChannel::Start(const QAudioDevice& device, const WaveClip& clip)
{
    Stop();
    if (device.isNull()) {
        return false;
    }
    QAudioFormat format;
    format.setSampleRate(clip.sampleRate);
    format.setChannelCount(clip.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        return false;
    }
    const std::vector<std::int16_t> samples = ToPcm16(clip);
    m_playing.samples = std::make_unique<QBuffer>();
    m_playing.samples->setData(reinterpret_cast<const char*>(samples.data()),
                               static_cast<qsizetype>(samples.size() * sizeof(std::int16_t)));
    if (!m_playing.samples->open(QIODevice::ReadOnly)) {
        m_playing = {};
        return false;
    }
    m_lengthMs = clip.DurationMs();
    m_playing.sink = std::make_unique<QAudioSink>(device, format);
    m_clock.start();
    m_playing.sink->start(m_playing.samples.get());
    if (m_playing.sink->error() != QAudio::NoError && m_playing.sink->error() != QAudio::UnderrunError) {
        Stop();
        return false;
    }
    return true;
}

void CAudioChannel::Stop()
{
    if (!m_playing.sink) {
        m_playing = {};
        return;
    }
    // stop() lets the sound server play out what it already holds, which
    // under load can be a good part of a second of the old cue heard over
    // the new one; reset() drops it first.
    m_playing.sink->reset();
    m_playing.sink->stop();
    // Destroying a sink waits for the sound server with an event loop of
    // its own, which would paint and take clicks in the middle of the
    // handler that stops the sound. Stopped sinks are destroyed later, from
    // the main loop.
    m_stopped.push_back(std::exchange(m_playing, {}));
    DisposeLater();
}

void CAudioChannel::DisposeLater()
{
    if (m_stopped.size() > 1) {
        return;  // already asked for
    }
    QTimer::singleShot(0, m_context.get(), [this] {
        RunOutsideWaits(m_context.get(), [this] {
            // What stops while these are destroyed waits for the next round.
            std::vector<CPlayback> stopped = std::exchange(m_stopped, {});
            stopped.clear();
        });
    });
}

bool CAudioChannel::IsPlaying() const
{
    return m_playing.sink && m_playing.sink->state() == QAudio::ActiveState;
}

void CAudioChannel::WaitForEnd() const
{
    if (!m_clock.isValid()) {
        return;
    }
    const std::int64_t played = m_clock.elapsed();
    const std::int64_t rest = m_lengthMs > played ? m_lengthMs - played : 0;
    // The sink takes the samples ahead of the sound server, which may hold a
    // second or two of them before they are heard (a network or wireless
    // output, a recorded null sink). Returning when the clip's length has
    // passed would let the next cue cut its end. So the wait lasts until the
    // server reports the whole clip processed, as long as it keeps making
    // progress; a back end that reports nothing is given kEndMarginMs.
    std::int64_t lastProcessed = -1;
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    WaitWithoutInput(rest, rest + kMaxServerLagMs, [&] {
        if (!m_playing.sink || m_playing.sink->state() == QAudio::StoppedState) {
            return true;
        }
        const std::int64_t processed = m_playing.sink->processedUSecs() / 1000;
        if (processed >= m_lengthMs) {
            return true;
        }
        if (processed != lastProcessed) {
            lastProcessed = processed;
            sinceProgress.restart();
        }
        return sinceProgress.elapsed() > kEndMarginMs;
    });
}

}  // namespace tansy
