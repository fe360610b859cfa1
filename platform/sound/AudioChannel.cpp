#include "platform/sound/AudioChannel.h"

#include "platform/sound/Pcm16.h"
#include "platform/sound/WaitWithoutInput.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QByteArray>

namespace tansy {

CAudioChannel::CAudioChannel() = default;

CAudioChannel::~CAudioChannel()
{
    Stop();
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
    m_buffer.setData(reinterpret_cast<const char*>(samples.data()),
                     static_cast<qsizetype>(samples.size() * sizeof(std::int16_t)));
    if (!m_buffer.open(QIODevice::ReadOnly)) {
        return false;
    }
    m_lengthMs = clip.DurationMs();
    m_sink = std::make_unique<QAudioSink>(device, format);
    m_clock.start();
    m_sink->start(&m_buffer);
    if (m_sink->error() != QAudio::NoError && m_sink->error() != QAudio::UnderrunError) {
        Stop();
        return false;
    }
    return true;
}

void CAudioChannel::Stop()
{
    if (m_sink) {
        // stop() lets the sound server play out what it already holds, which
        // under load can be a good part of a second of the old cue heard over
        // the new one; reset() drops it first.
        m_sink->reset();
        m_sink->stop();
        m_sink.reset();
    }
    m_buffer.close();
    m_buffer.setData(QByteArray());
}

bool CAudioChannel::IsPlaying() const
{
    return m_sink && m_sink->state() == QAudio::ActiveState;
}

void CAudioChannel::WaitForEnd() const
{
    if (!m_clock.isValid()) {
        return;
    }
    const std::int64_t played = m_clock.elapsed();
    const std::int64_t rest = m_lengthMs > played ? m_lengthMs - played : 0;
    WaitWithoutInput(rest, rest + kEndMarginMs, [this] { return !IsPlaying(); });
}

}  // namespace tansy
