#pragma once
// Working through the rows of a large picture in bands on a few threads. A
// picture of megabytes spends most of a conversion or a copy in touching
// memory and shuffling bytes, both of which scale with the cores; the bands
// are joined before this returns, so callers see one ordinary call on their
// own thread.

#include <cstddef>
#include <functional>

// How many bands ForEachRowBand splits the rows of such a picture into: 1
// when it is small (or the machine has one core) and the work stays on the
// caller's thread.
unsigned RowBandCount(int rows, std::size_t pixels);

// Calls work(begin, end) for bands of rows that together cover [0, rows),
// in parallel when the picture (of the given number of pixels) is large.
void ForEachRowBand(int rows, std::size_t pixels, const std::function<void(int begin, int end)>& work);
