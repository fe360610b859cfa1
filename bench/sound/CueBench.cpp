// What a cue costs before it is heard: reading and checking the wave file
// and converting its samples for the device, beside merely reading the
// file's bytes (the least any player must do). A child's click is answered
// by a number, so this is the delay between the click and the voice.
// Goal: within 2 x of reading the bytes. Also the cost of making a beep tone.

#include "platform/core/WaveFile.h"
#include "platform/sound/BeepTones.h"
#include "platform/sound/MessageBeep.h"
#include "platform/sound/Pcm16.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A 2 s cue as espeak-ng writes them: 22050 Hz, mono, 16 bits.
std::string MakeCueFile()
{
    const int rate = 22050;
    const int frames = 2 * rate;
    std::vector<std::uint8_t> bytes = {'R',  'I',  'F', 'F', 0, 0, 0,  0, 'W', 'A', 'V',  'E',  'f', 'm',
                                       't',  ' ',  16,  0,   0, 0, 1,  0, 1,   0,   0x22, 0x56, 0,   0,
                                       0x44, 0xAC, 0,   0,   2, 0, 16, 0, 'd', 'a', 't',  'a'};
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * 2;
    for (int b = 0; b < 4; ++b) {
        bytes.push_back(static_cast<std::uint8_t>(dataBytes >> (8 * b)));
    }
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(8000 * std::sin(i * 0.07));
        bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    const std::uint32_t riff = static_cast<std::uint32_t>(bytes.size() - 8);
    for (int b = 0; b < 4; ++b) {
        bytes[4 + b] = static_cast<std::uint8_t>(riff >> (8 * b));
    }
    std::string path = (std::filesystem::temp_directory_path() / "pipwik-bench-cue.wav").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

struct CCueFile {
    std::string path = MakeCueFile();
    ~CCueFile() { std::filesystem::remove(path); }
};

const std::string& CuePath()
{
    static const CCueFile file;
    return file.path;
}

void BM_CueReadBytesOnly(benchmark::State& state)
{
    for (auto _ : state) {
        std::ifstream in(CuePath(), std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_CueReadCheckConvert(benchmark::State& state)
{
    for (auto _ : state) {
        const auto clip = tansy::ReadWaveFile(CuePath());
        if (!clip) {
            std::abort();
        }
        const auto samples = tansy::ToPcm16(*clip);
        benchmark::DoNotOptimize(samples.data());
    }
}

void BM_BeepTone(benchmark::State& state)
{
    for (auto _ : state) {
        const auto tone = tansy::MakeBeepTone(tansy::MB_ICONASTERISK);
        benchmark::DoNotOptimize(tone.samples.data());
    }
}

BENCHMARK(BM_CueReadBytesOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CueReadCheckConvert)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BeepTone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
