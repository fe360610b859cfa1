#include "platform/sound/BeepTones.h"

#include "platform/sound/MessageBeep.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace tansy {
namespace {

struct Note {
    double frequency;  // Hz
    int lengthMs;
};

// About a third of full scale: clearly heard, never startling.
constexpr double kPeak = 0.3 * 32767.0;
constexpr int kAttackMs = 6;
constexpr int kFadeMs = 10;
constexpr int kGapMs = 25;

int Samples(int ms)
{
    return ms * kBeepSampleRate / 1000;
}

// A chime-like note: a quick, soft attack, an exponential decay and a short
// fade to exact silence at the end so the speaker does not click.
void AppendNote(std::vector<std::int16_t>& out, const Note& note)
{
    const int total = Samples(note.lengthMs);
    const int attack = Samples(kAttackMs);
    const int fade = Samples(kFadeMs);
    const double decay = 3.0 / total;
    for (int i = 0; i < total; ++i) {
        double gain = std::exp(-decay * i);
        if (i < attack) {
            gain *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / attack);
        }
        if (i >= total - fade) {
            gain *= 0.5 - 0.5 * std::cos(std::numbers::pi * (total - 1 - i) / fade);
        }
        const double phase = 2.0 * std::numbers::pi * note.frequency * i / kBeepSampleRate;
        // A little of the octave above makes the tone rounder than a pure sine.
        const double wave = 0.85 * std::sin(phase) + 0.15 * std::sin(2.0 * phase);
        out.push_back(static_cast<std::int16_t>(std::lround(kPeak * gain * wave)));
    }
}

std::vector<Note> NotesFor(unsigned type)
{
    switch (type) {
    case MB_ICONASTERISK:
        // "Not that one": two soft notes going down (G5, E5).
        return {{784.0, 110}, {659.3, 150}};
    case MB_ICONQUESTION:
        // A question goes up (C5, G5).
        return {{523.3, 110}, {784.0, 150}};
    default:
        return {{880.0, 160}};
    }
}

}  // namespace

WaveClip MakeBeepTone(unsigned type)
{
    std::vector<std::int16_t> samples;
    const std::vector<Note> notes = NotesFor(type);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (i > 0) {
            samples.insert(samples.end(), static_cast<std::size_t>(Samples(kGapMs)), 0);
        }
        AppendNote(samples, notes[i]);
    }
    WaveClip clip;
    clip.channels = 1;
    clip.sampleRate = kBeepSampleRate;
    clip.bitsPerSample = 16;
    clip.samples.resize(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto v = static_cast<std::uint16_t>(samples[i]);
        clip.samples[2 * i] = static_cast<std::uint8_t>(v & 0xFF);
        clip.samples[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    return clip;
}

}  // namespace tansy
