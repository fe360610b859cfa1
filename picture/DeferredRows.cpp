#include "picture/DeferredRows.h"

#include "picture/DibRowStream.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace {

thread_local CRowDeferral* g_threadDeferral = nullptr;

// What the rows' bytes depend on: a save that puts a new file in the old
// one's place changes the old file's entry times, not its contents.
bool SameContents(const std::optional<tansy::FileIdentity>& a, const std::optional<tansy::FileIdentity>& b)
{
    return a && b && a->size == b->size && a->modifiedNs == b->modifiedNs;
}

}  // namespace

CDeferredRows::CDeferredRows(std::unique_ptr<tansy::CHeldFileReads> file, std::uint64_t start, const DibGeometry& g,
                             DibRowConverter convert, tansy::CBitmap& bitmap)
    : m_file(std::move(file)), m_start(start), m_geometry(g), m_convert(std::move(convert)), m_bits(bitmap.Bits()),
      m_width(static_cast<std::size_t>(bitmap.Width())), m_before(m_file->Identity())
{
}

CDeferredRows::~CDeferredRows()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void CDeferredRows::Start()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (std::exchange(m_started, true)) {
        return;
    }
    try {
        m_worker = std::thread([this] { Read(); });
    } catch (const std::system_error&) {
        // No thread to be had: the first Wait reads the rows itself.
        m_started = false;
    }
}

bool CDeferredRows::Wait()
{
    Start();
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_worker.joinable()) {
        m_worker.join();
    } else if (!m_started) {
        m_started = true;
        Read();
    }
    return m_whole;
}

// Runs on the worker, or in Wait when there was none: touches only the
// held file and the bitmap's pixels, which no one else touches meanwhile.
void CDeferredRows::Read()
{
    const DeviceRows device{m_bits, m_width};
    bool whole = false;
    try {
        whole = ReadDibRowsInBands(*m_file, m_start, m_geometry, m_convert, device) &&
                SameContents(m_before, m_file->Identity());
    } catch (...) {
        // A read error or a buffer that cannot be had: the rows are missing.
        whole = false;
    }
    if (!whole) {
        // Rows that arrived may be of another version of the file, and those
        // that did not would show whatever the memory held.
        std::fill(device.bits, device.bits + device.width * static_cast<std::size_t>(m_geometry.height), 0xFFFFFFFFU);
    }
    m_whole = whole;
    m_file.reset();
    m_over.store(true, std::memory_order_release);
}

CRowDeferral::CRowDeferral() : m_outer(g_threadDeferral)
{
    g_threadDeferral = this;
}

CRowDeferral::~CRowDeferral()
{
    g_threadDeferral = m_outer;
}

CRowDeferral* CRowDeferral::OnThisThread()
{
    return g_threadDeferral;
}
