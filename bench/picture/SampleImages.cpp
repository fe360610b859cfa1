/*
 * Builds GIF and BMP test files wholly in memory. Both makers take their pixel values from one
 * shading function and feed it a generator with a fixed seed, so a given size yields the same
 * pixels on each run. The GIF bytes arrive through a callback that appends to the result, while
 * the BMP is painted into a bitmap and stored through an archive.
 */
#include "bench/picture/SampleImages.h"

#include "picture/Picture.h"
#include "platform/core/Archive.h"

#include <gif_lib.h>

#include <random>
#include <stdexcept>

namespace picbench {

namespace {

// UserData is the vector handed to EGifOpen; returning the full length tells giflib that the write
// succeeded.
int AppendOutput(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// Shading plus a little grain: runs of similar values, as in a photograph.
std::uint8_t Shade(int x, int y, int width, int height, std::mt19937& rng)
{
    // The sum can pass 255, so the mask wraps it: at 640 x 480 the last pixel gives 159 + 95 + 7 =
    // 261, which becomes 5 before grain.
    const int base = (x * 160 / width) + (y * 96 / height) + ((x / 37 + y / 23) % 3) * 7;
    return static_cast<std::uint8_t>((base + static_cast<int>(rng() % 3)) & 0xFF);
}

}  // namespace

Bytes MakeGif(int width, int height)
{
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendOutput, &error);
    if (gif == nullptr) {
        throw std::runtime_error("giflib cannot open an encoder");
    }
    std::vector<GifColorType> colours(256);
    for (int i = 0; i < 256; ++i) {
        colours[static_cast<std::size_t>(i)] = {static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i),
                                                static_cast<GifByteType>((i * 7) & 0xFF)};
    }
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    EGifPutScreenDesc(gif, width, height, 8, 0, map);
    EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
    std::mt19937 rng(3);
    std::vector<GifPixelType> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            row[static_cast<std::size_t>(x)] = Shade(x, y, width, height, rng);
        }
        EGifPutLine(gif, row.data(), width);
    }
    GifFreeMapObject(map);
    // Closing writes the GIF trailer through the callback, so it must come before out is returned.
    EGifCloseFile(gif, &error);
    return out;
}

Bytes MakeBmp24(int width, int height)
{
    tansy::CBitmap bitmap(width, height);
    std::mt19937 rng(4);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* line = bitmap.Scanline(y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = Shade(x, y, width, height, rng);
            // For v = 100 the channels are 100, 155 and 300 & 0xFF = 44.
            line[x] = 0xFF000000U | (v << 16) | ((255 - v) << 8) | ((v * 3) & 0xFF);
        }
    }
    tansy::CMemFile file;
    tansy::CArchive ar(&file, tansy::CArchive::store);
    WritePicture(ar, &bitmap);
    return file.Bytes();
}

}  // namespace picbench
