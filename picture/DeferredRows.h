#pragma once
// The rows of a large picture, read after the document that holds it has
// opened. Tens of megabytes of fresh memory take longer to fill than the
// rest of a start: a drawing shown in play mode hides its picture, and its
// window need not wait for the pixels. The rows are read from the very file
// the picture began in, held open, on a thread of its own once Start (or
// the first Wait) asks for them; whoever uses the pixels waits first.

#include "picture/DibConvert.h"
#include "picture/DibLimits.h"
#include "platform/core/Bitmap.h"
#include "platform/core/FileIdentity.h"
#include "platform/core/HeldFileReads.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class CDeferredRows {
public:
    // The rows of g at offset start of file, to be turned into bitmap's
    // pixels, which nothing may touch before Wait returns.
    CDeferredRows(std::unique_ptr<tansy::CHeldFileReads> file, std::uint64_t start, const DibGeometry& g,
                  DibRowConverter convert, tansy::CBitmap& bitmap);
    // Waits for a read under way; a read never started is not begun.
    ~CDeferredRows();
    CDeferredRows(const CDeferredRows&) = delete;
    CDeferredRows& operator=(const CDeferredRows&) = delete;

    // Begins the read, once; later calls do nothing.
    void Start();
    // Begins the read if need be and waits for it: true when every row came
    // from the file as it was when the picture began. Otherwise the file
    // was cut, changed in its place or could not be read, and the picture
    // is all white: rows that did arrive may be of another version.
    bool Wait();
    // Whether the rows are all read (or failed), without waiting.
    bool IsOver() const { return m_over.load(std::memory_order_acquire); }

private:
    void Read();

    std::unique_ptr<tansy::CHeldFileReads> m_file;
    std::uint64_t m_start;
    DibGeometry m_geometry;
    DibRowConverter m_convert;
    // The bitmap's pixels, taken while it was the reader's alone: the
    // bitmap itself is handed on before its rows arrive.
    std::uint32_t* m_bits;
    std::size_t m_width;
    std::optional<tansy::FileIdentity> m_before;
    std::mutex m_mutex;
    std::thread m_worker;
    bool m_started = false;
    bool m_whole = false;
    std::atomic<bool> m_over{false};
};

// While one lives on a thread, the first large uncompressed picture that
// the thread reads from a disk file leaves its rows to a CDeferredRows,
// which this then holds, instead of reading them. Only a reader that knows
// its picture's users wait for it sets one up.
class CRowDeferral {
public:
    CRowDeferral();
    ~CRowDeferral();
    CRowDeferral(const CRowDeferral&) = delete;
    CRowDeferral& operator=(const CRowDeferral&) = delete;

    // The deferral of the calling thread, or null.
    static CRowDeferral* OnThisThread();
    bool Wants() const { return !m_rows; }
    void Keep(std::unique_ptr<CDeferredRows> rows) { m_rows = std::move(rows); }
    // The rows left to this deferral, if any; null afterwards.
    std::unique_ptr<CDeferredRows> Take() { return std::move(m_rows); }

private:
    CRowDeferral* m_outer;
    std::unique_ptr<CDeferredRows> m_rows;
};
