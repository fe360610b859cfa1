#include "picture/DibRowStream.h"

#include "picture/DeferredRows.h"
#include "platform/core/HeldFileReads.h"
#include "platform/core/LargeBlockAllocator.h"
#include "platform/core/ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <vector>

using tansy::CArchive;
using tansy::CBitmap;
using tansy::CPositionalReads;

namespace {

constexpr std::size_t kBandBytes = std::size_t{256} * 1024;

std::size_t BandRows(const DibGeometry& g)
{
    return std::max<std::size_t>(1, kBandBytes / g.stride);
}

// Converts rows DIB rows that start at DIB row first (in file order).
void ConvertBand(const std::uint8_t* band, std::size_t first, std::size_t rows, const DibGeometry& g,
                 const DibRowConverter& convert, const DeviceRows& device)
{
    for (std::size_t r = 0; r < rows; ++r) {
        const auto dibRow = static_cast<int>(first + r);
        convert(band + r * g.stride, device.Row(g.topDown ? dibRow : g.height - 1 - dibRow));
    }
}

bool StreamInOrder(CArchive& ar, const DibGeometry& g, const DibRowConverter& convert, CBitmap& bitmap)
{
    const std::size_t bandRows = BandRows(g);
    std::vector<std::uint8_t> band(bandRows * g.stride);
    for (std::size_t row = 0; row < static_cast<std::size_t>(g.height); row += bandRows) {
        const std::size_t rows = std::min(bandRows, static_cast<std::size_t>(g.height) - row);
        if (ar.Read(band.data(), rows * g.stride) != rows * g.stride) {
            return false;
        }
        ConvertBand(band.data(), row, rows, g, convert, DeviceRows::Of(bitmap));
    }
    return true;
}

// What the threads of one read share: whether to stop (a band came up
// short or failed), and the first failure, which the caller then throws.
class CBandOutcome {
public:
    void Cut() { m_stop = true; }
    void Fail(std::exception_ptr failure)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_failure) {
            m_failure = std::move(failure);
        }
        m_stop = true;
    }
    bool Stopped() const { return m_stop; }
    // Throws the first failure; else whether every band was read whole.
    bool Whole() const
    {
        if (m_failure) {
            std::rethrow_exception(m_failure);
        }
        return !m_stop;
    }

private:
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::exception_ptr m_failure;
};

// DIB rows [begin, end), whose bytes start at start + begin * stride in the
// file, read at their offset by this thread alone.
void ReadRowsAt(const CPositionalReads& reads, std::uint64_t start, int begin, int end, const DibGeometry& g,
                const DibRowConverter& convert, const DeviceRows& device, CBandOutcome& outcome)
{
    const std::size_t bandRows = BandRows(g);
    const auto last = static_cast<std::size_t>(end);
    std::vector<std::uint8_t> band(std::min(bandRows, last - static_cast<std::size_t>(begin)) * g.stride);
    for (auto row = static_cast<std::size_t>(begin); row < last && !outcome.Stopped(); row += bandRows) {
        const std::size_t rows = std::min(bandRows, last - row);
        const std::size_t bytes = rows * g.stride;
        if (reads.ReadAt(start + row * g.stride, band.data(), bytes) != bytes) {
            outcome.Cut();
            return;
        }
        ConvertBand(band.data(), row, rows, g, convert, device);
    }
}

bool StreamAtOffsets(CPositionalReads& reads, const CArchive& ar, const DibGeometry& g,
                     const DibRowConverter& convert, CBitmap& bitmap)
{
    const std::uint64_t start = ar.GetFile()->GetPosition();
    const bool whole = ReadDibRowsInBands(reads, start, g, convert, DeviceRows::Of(bitmap));
    // As after reading in order: just after the rows, or at the end of a
    // file that ended inside them.
    reads.Seek(std::min(start + g.imageBytes, ar.GetFile()->GetLength()));
    return whole;
}

// Leaves the rows to the deferral on this thread, when it wants them and
// the file can be held; the archive then stands just after the rows, whose
// bytes the caller has found in the file.
bool DeferRows(CPositionalReads& reads, const CArchive& ar, const DibGeometry& g, const DibRowConverter& convert,
               CBitmap& bitmap)
{
    CRowDeferral* deferral = CRowDeferral::OnThisThread();
    if (deferral == nullptr || !deferral->Wants()) {
        return false;
    }
    std::unique_ptr<tansy::CHeldFileReads> held = reads.Hold();
    if (!held) {
        return false;
    }
    const std::uint64_t start = ar.GetFile()->GetPosition();
    deferral->Keep(std::make_unique<CDeferredRows>(std::move(held), start, g, convert, bitmap));
    reads.Seek(start + g.imageBytes);
    return true;
}

}  // namespace

bool StreamDibRows(CArchive& ar, const DibGeometry& g, const DibRowConverter& convert, CBitmap& bitmap)
{
    CPositionalReads* reads = ar.GetFile()->PositionalReads();
    const std::size_t pixels = static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height);
    if (reads == nullptr || RowBandCount(g.height, pixels) <= 1) {
        return StreamInOrder(ar, g, convert, bitmap);
    }
    if (ar.GetFile()->GetLength() - ar.GetFile()->GetPosition() >= g.imageBytes &&
        DeferRows(*reads, ar, g, convert, bitmap)) {
        return true;
    }
    return StreamAtOffsets(*reads, ar, g, convert, bitmap);
}

bool ReadDibRowsInBands(const CPositionalReads& reads, std::uint64_t start, const DibGeometry& g,
                        const DibRowConverter& convert, const DeviceRows& device)
{
    const std::size_t pixels = static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height);
    tansy::AdviseOrdinaryPages(device.bits, pixels * sizeof(std::uint32_t));
    CBandOutcome outcome;
    ForEachRowBand(g.height, pixels, [&](int begin, int end) {
        // Nothing may leave a band's thread: its failure (a read error, a
        // buffer that cannot be had) fails the whole picture instead.
        try {
            ReadRowsAt(reads, start, begin, end, g, convert, device, outcome);
        } catch (...) {
            outcome.Fail(std::current_exception());
        }
    });
    return outcome.Whole();
}
