/*
 * Splits a row range into contiguous bands, runs the first on the calling thread and the others on
 * threads of their own, then joins them. Bands run at the same time, so work must cope with
 * concurrent calls on separate rows and must not throw.
 */
#include "platform/core/ParallelRows.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// Below this the threads cost more than they save.
constexpr std::size_t kParallelPixels = std::size_t{1024} * 1024;
constexpr unsigned kMaxBands = 4;

}  // namespace

unsigned RowBandCount(int rows, std::size_t pixels)
{
    // hardware_concurrency may return 0 when the count is unknown.
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    return pixels < kParallelPixels || rows < 1 ? 1U : std::min({cores, kMaxBands, static_cast<unsigned>(rows)});
}

void ForEachRowBand(int rows, std::size_t pixels, const std::function<void(int begin, int end)>& work)
{
    const unsigned bands = RowBandCount(rows, pixels);
    if (bands <= 1) {
        work(0, rows);
        return;
    }
    std::vector<std::thread> threads;
    threads.reserve(bands - 1);
    // Rounded up: 10 rows in 4 bands go 3, 3, 3, 1, while 5 rows fill only three bands.
    const int step = (rows + static_cast<int>(bands) - 1) / static_cast<int>(bands);
    try {
        for (int begin = step; begin < rows; begin += step) {
            threads.emplace_back(work, begin, std::min(rows, begin + step));
        }
    } catch (...) {
        // No thread to be had: the rows of the bands not started are done here.
        const int started = static_cast<int>(threads.size());
        for (std::thread& t : threads) {
            t.join();
        }
        work(0, step);
        // The started threads cover rows up to step * (started + 1): with 10 rows, step 3 and one
        // thread, rows 6 to 9 remain.
        work(std::min(rows, step * (started + 1)), rows);
        return;
    }
    work(0, std::min(rows, step));
    for (std::thread& t : threads) {
        t.join();
    }
}
