// From file bytes to a picture in memory: our GIF decoder and BMP reader
// (to the device bitmap) beside giflib's DGifSlurp with its palette-to-32-bit
// step, Qt's QImageReader and a plain copy of the pixel bytes, all on the same
// bytes in the same run. Every case is timed by the CPU time of all of the
// process's threads, so that work spread over several threads counts whole.
// The ratios printed at the end are the goals' measure.
#include "bench/picture/SampleImages.h"
#include "bench/support/RatioReporter.h"
#include "picture/Picture.h"
#include "platform/core/Archive.h"
#include "platform/core/LargeBlockAllocator.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>

using picbench::Bytes;

namespace {

const Bytes& Sample(const std::string& name)
{
    static std::map<std::string, Bytes> samples;
    auto found = samples.find(name);
    if (found == samples.end()) {
        Bytes bytes = name == "gif640"    ? picbench::MakeGif(640, 480)
                      : name == "gif2000" ? picbench::MakeGif(2000, 1500)
                                          : picbench::MakeBmp24(4000, 3000);
        found = samples.emplace(name, std::move(bytes)).first;
    }
    return found->second;
}

// The file's bytes as they lie in memory, read without a copy of the whole
// file (as Qt's reader gets them from its buffer), so that each side pays only
// for its own reading. Asked to, it reads at offsets too, as a disk file
// does, so that a large bitmap is read by several threads as from a disk file.
class CByteView final : public tansy::CFile, private tansy::CPositionalReads {
public:
    CByteView(const Bytes& bytes, bool atOffsets) : m_bytes(bytes), m_atOffsets(atOffsets) {}
    std::size_t Read(void* buffer, std::size_t count) override
    {
        const std::size_t n = std::min(count, m_bytes.size() - m_position);
        std::memcpy(buffer, m_bytes.data() + m_position, n);
        m_position += n;
        return n;
    }
    void Write(const void*, std::size_t) override {}
    std::uint64_t GetLength() const override { return m_bytes.size(); }
    std::uint64_t GetPosition() const override { return m_position; }
    tansy::CPositionalReads* PositionalReads() override { return m_atOffsets ? this : nullptr; }

private:
    std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t count) const override
    {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(count, m_bytes.size() - offset));
        std::memcpy(buffer, m_bytes.data() + offset, n);
        return n;
    }
    void Seek(std::uint64_t offset) override { m_position = static_cast<std::size_t>(offset); }

    const Bytes& m_bytes;
    bool m_atOffsets;
    std::size_t m_position = 0;
};

void ReadOurs(benchmark::State& state, const std::string& sample, int form, bool atOffsets = false)
{
    const Bytes& bytes = Sample(sample);
    for (auto _ : state) {
        CByteView file(bytes, atOffsets);
        tansy::CArchive ar(&file, tansy::CArchive::load);
        auto picture = ReadPicture(ar, form);
        benchmark::DoNotOptimize(picture->Bits());
    }
}

void ReadQt(benchmark::State& state, const std::string& sample, const char* format)
{
    const Bytes& bytes = Sample(sample);
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        QImage image = reader.read();
        if (image.isNull()) {
            state.SkipWithError("Qt cannot read the sample");
            break;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

struct MemoryInput {
    const Bytes* bytes;
    std::size_t position;
};

int ReadMemory(GifFileType* gif, GifByteType* out, int length)
{
    auto* in = static_cast<MemoryInput*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), in->bytes->size() - in->position);
    std::memcpy(out, in->bytes->data() + in->position, n);
    in->position += n;
    return static_cast<int>(n);
}

// The colour indices of giflib's first image turned into 32-bit pixels
// through its colour map, as a program must before it can show them.
void PaletteTo32(const GifFileType& gif, std::uint32_t* pixels)
{
    const SavedImage& image = gif.SavedImages[0];
    const ColorMapObject* map = image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif.SColorMap;
    std::uint32_t lut[256];
    for (int i = 0; i < 256; ++i) {
        const GifColorType c = i < map->ColorCount ? map->Colors[i] : GifColorType{0, 0, 0};
        lut[i] = 0xFF000000U | std::uint32_t{c.Red} << 16 | std::uint32_t{c.Green} << 8 | c.Blue;
    }
    const std::size_t count =
        static_cast<std::size_t>(image.ImageDesc.Width) * static_cast<std::size_t>(image.ImageDesc.Height);
    for (std::size_t i = 0; i < count; ++i) {
        pixels[i] = lut[image.RasterBits[i]];
    }
}

void ReadGiflib(benchmark::State& state, const std::string& sample, bool toPixels)
{
    const Bytes& bytes = Sample(sample);
    for (auto _ : state) {
        MemoryInput input{&bytes, 0};
        int error = 0;
        GifFileType* gif = DGifOpen(&input, ReadMemory, &error);
        if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
            state.SkipWithError("giflib cannot read the sample");
            break;
        }
        if (toPixels) {
            // A fresh block each time, as ours makes a new device bitmap.
            const auto count = static_cast<std::size_t>(gif->SWidth) * static_cast<std::size_t>(gif->SHeight);
            const std::unique_ptr<std::uint32_t[]> pixels(new std::uint32_t[count]);
            PaletteTo32(*gif, pixels.get());
            benchmark::DoNotOptimize(pixels.get());
        }
        benchmark::DoNotOptimize(gif->SavedImages[0].RasterBits);
        DGifCloseFile(gif, &error);
    }
}

void CopyPixelBytes(benchmark::State& state, const std::string& sample)
{
    const Bytes& bytes = Sample(sample);
    constexpr std::size_t kRowsStart = 54;
    // Into a fresh block of the same kind the picture code uses (huge pages,
    // not zeroed first): the fastest a reader could possibly be.
    const std::size_t length = bytes.size() - kRowsStart;
    for (auto _ : state) {
        std::vector<std::uint8_t, tansy::LargeBlockAllocator<std::uint8_t>> copy(length);
        std::memcpy(copy.data(), bytes.data() + kRowsStart, length);
        benchmark::DoNotOptimize(copy.data());
    }
}

// Every case counts the CPU time of all threads, the BMP reader's helpers too.
#define PICTURE_CASE(...) BENCHMARK_CAPTURE(__VA_ARGS__)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)
PICTURE_CASE(ReadOurs, gif640, std::string("gif640"), kPictureGifFile);
PICTURE_CASE(ReadGiflib, gif640, std::string("gif640"), false);
PICTURE_CASE(ReadGiflib, gif640_pixels, std::string("gif640"), true);
PICTURE_CASE(ReadQt, gif640, std::string("gif640"), "gif");
PICTURE_CASE(ReadOurs, gif2000, std::string("gif2000"), kPictureGifFile);
PICTURE_CASE(ReadGiflib, gif2000, std::string("gif2000"), false);
PICTURE_CASE(ReadGiflib, gif2000_pixels, std::string("gif2000"), true);
PICTURE_CASE(ReadQt, gif2000, std::string("gif2000"), "gif");
PICTURE_CASE(ReadOurs, bmp4000, std::string("bmp4000"), kPictureBitmapFile);
// The same as a disk file reads it: by bands on several threads.
PICTURE_CASE(ReadOurs, bmp4000_at_offsets, std::string("bmp4000"), kPictureBitmapFile, true);
PICTURE_CASE(ReadQt, bmp4000, std::string("bmp4000"), "bmp");
PICTURE_CASE(CopyPixelBytes, bmp4000, std::string("bmp4000"));

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    pwbench::CRatioReporter reporter(pwbench::CRatioReporter::Time::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatiosHeading();
    reporter.PrintRatio("giflib + to 32-bit / ours, GIF 640 x 480 (goal >= 1)", "ReadGiflib/gif640_pixels",
                        "ReadOurs/gif640");
    reporter.PrintRatio("giflib + to 32-bit / ours, GIF 2000 x 1500 (goal >= 1.3)", "ReadGiflib/gif2000_pixels",
                        "ReadOurs/gif2000");
    reporter.PrintRatio("giflib alone / ours, GIF 640 x 480 (goal >= 1)", "ReadGiflib/gif640", "ReadOurs/gif640");
    reporter.PrintRatio("giflib alone / ours, GIF 2000 x 1500 (goal >= 1)", "ReadGiflib/gif2000", "ReadOurs/gif2000");
    reporter.PrintRatio("Qt / giflib, GIF 640 x 480", "ReadQt/gif640", "ReadGiflib/gif640");
    reporter.PrintRatio("Qt / giflib, GIF 2000 x 1500", "ReadQt/gif2000", "ReadGiflib/gif2000");
    reporter.PrintRatio("Qt / ours, BMP 4000 x 3000 24-bit (goal >= 5)", "ReadQt/bmp4000", "ReadOurs/bmp4000");
    reporter.PrintRatio("ours / plain copy, BMP 4000 x 3000 (goal <= 1.5)", "ReadOurs/bmp4000",
                        "CopyPixelBytes/bmp4000");
    reporter.PrintRatio("ours by bands / plain copy, BMP 4000 x 3000 (all threads' CPU)", "ReadOurs/bmp4000_at_offsets",
                        "CopyPixelBytes/bmp4000");
    benchmark::Shutdown();
    return 0;
}
