#pragma once
// Working through the rows of a large picture in bands on a few threads. A
// picture of megabytes spends most of a conversion or a copy in touching
// memory and shuffling bytes, both of which scale with the cores; the bands
// are joined before this returns, so callers see one ordinary call on their
// own thread.

#include <cstddef>
#include <functional>

// Calls work(begin, end) for bands of rows that together cover [0, rows),
// in parallel when the picture (of the given number of pixels) is large.
void ForEachRowBand(int rows, std::size_t pixels, const std::function<void(int begin, int end)>& work);
