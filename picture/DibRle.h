#pragma once
// Run-length encoded 8- and 4-bit pixel data, expanded to one colour index a
// pixel.

#include <cstdint>
#include <span>
#include <vector>

// Expands the data into width x height indices, bottom row first. Pixels the
// data never reaches (deltas, early ends of lines or of the picture, data
// cut short) keep index 0; pixels beyond the row or the picture are dropped.
std::vector<std::uint8_t> ExpandRle(std::span<const std::uint8_t> data, int width, int height, bool fourBit);
