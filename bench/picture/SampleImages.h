#pragma once
// The files the benchmark reads, made in memory: photograph-like pictures
// (smooth shading with grain), so that the LZW data and the rows are typical.

#include <cstdint>
#include <vector>

namespace picbench {

using Bytes = std::vector<std::uint8_t>;

// A 256-colour GIF of the given size, written by giflib's encoder.
Bytes MakeGif(int width, int height);
// A 24-bit BMP file of the given size.
Bytes MakeBmp24(int width, int height);

}  // namespace picbench
