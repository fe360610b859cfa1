/*
 * Serves single bytes and longer runs from one block buffer: the unread bytes lie between m_cursor
 * and m_count, and a new block is loaded only once the two meet.
 */
#include "picture/GifInput.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr std::size_t kReadBlock = 32768;
}

CGifInput::CGifInput(tansy::CArchive& ar) : m_ar(ar), m_buffer(kReadBlock, 0)
{
}

bool CGifInput::Refill()
{
    m_cursor = 0;
    m_count = m_ar.Read(m_buffer.data(), m_buffer.size());
    return m_count > 0;
}

std::size_t CGifInput::Read(std::uint8_t* buffer, std::size_t count)
{
    std::size_t done = 0;
    // With 10 bytes left and 50 wanted, 10 are taken, Refill runs, then 40 follow.
    while (done < count) {
        if (m_cursor == m_count && !Refill()) {
            break;
        }
        const std::size_t n = std::min(count - done, m_count - m_cursor);
        if (buffer != nullptr) {
            std::memcpy(buffer + done, m_buffer.data() + m_cursor, n);
        }
        m_cursor += n;
        done += n;
    }
    return done;
}
