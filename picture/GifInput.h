#pragma once
// Buffered reading of a GIF file: the file is read in blocks of up to 32768
// bytes, never byte by byte, and handed out one byte or one run at a time.

#include "platform/core/Archive.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CGifInput {
public:
    explicit CGifInput(tansy::CArchive& ar);

    // The next byte, 0 to 255, or -1 at the end of the file.
    int ReadByte()
    {
        if (m_cursor == m_count && !Refill()) {
            return -1;
        }
        return m_buffer[m_cursor++];
    }

    // Reads count bytes into buffer, or skips them when buffer is null.
    // Returns how many there were: fewer than count only at the end of the file.
    std::size_t Read(std::uint8_t* buffer, std::size_t count);

private:
    bool Refill();

    tansy::CArchive& m_ar;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_count = 0;
    std::size_t m_cursor = 0;
};
