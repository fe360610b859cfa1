#include "picture/GifLzw.h"

#include <algorithm>
#include <cstring>

void CGifLzwDecoder::StartTable(int codeSize)
{
    m_codeSize = codeSize;
    m_clear = 1 << codeSize;
    m_end = m_clear + 1;
    m_firstFree = m_clear + 2;
    m_width = codeSize + 1;
    m_top = 1 << m_width;
    m_slot = m_firstFree;
    m_havePrevious = false;
}

bool CGifLzwDecoder::ReadSubBlock()
{
    const int count = m_input.ReadByte();
    if (count <= 0) {
        // The block terminator (or the end of the file) inside the data: no
        // more codes, the same as a missing end code.
        return false;
    }
    m_blockSize = static_cast<int>(m_input.Read(m_block.data(), static_cast<std::size_t>(count)));
    m_blockCursor = 0;
    return m_blockSize > 0;
}

int CGifLzwDecoder::FetchCode()
{
    if (m_bitCount < m_width) {
        // Take as many bytes of the sub-block as the bit buffer holds, so
        // that most codes need no byte fetching at all.
        while (m_bitCount <= 56 && m_blockCursor < m_blockSize) {
            m_bits |= std::uint64_t{m_block[static_cast<std::size_t>(m_blockCursor++)]} << m_bitCount;
            m_bitCount += 8;
        }
        while (m_bitCount < m_width) {
            if (m_blockCursor == m_blockSize && !ReadSubBlock()) {
                return -1;
            }
            m_bits |= std::uint64_t{m_block[static_cast<std::size_t>(m_blockCursor++)]} << m_bitCount;
            m_bitCount += 8;
        }
    }
    const int code = static_cast<int>(m_bits & ((1U << m_width) - 1));
    m_bits >>= m_width;
    m_bitCount -= m_width;
    return code;
}

namespace {

// Copies a string of earlier pixels to the end of the pixels. The source
// always ends at or before the destination, so the two never overlap; short
// strings go as one 16-byte block (the bytes past the string are written
// over by the strings that follow).
void CopyString(std::uint8_t* to, const std::uint8_t* from, std::size_t length)
{
    if (length <= 8) {
        std::uint8_t block[8];
        std::memcpy(block, from, sizeof block);
        std::memcpy(to, block, sizeof block);
    } else if (length <= 16) {
        std::uint8_t block[16];
        std::memcpy(block, from, sizeof block);
        std::memcpy(to, block, sizeof block);
    } else {
        std::memcpy(to, from, length);
    }
}

}  // namespace

bool CGifLzwDecoder::ExpandCode(int k)
{
    std::uint8_t* out = m_pixels.data() + m_count;
    const std::size_t room = m_total - m_count;
    std::size_t length = 1;
    if (!m_havePrevious) {
        // The very first code, and the first after a clear code, is a single
        // pixel; one not below the next free slot cannot be, and gives pixel 0.
        *out = static_cast<std::uint8_t>(k < m_slot ? k : 0);
        m_havePrevious = true;
    } else {
        if (k >= m_slot) {
            // The string being defined by this very code (or, malformed, a
            // code beyond it, decoded like the code equal to the slot): the
            // previous string followed by its own first pixel.
            length = m_previousLength + 1;
            const std::uint8_t* previous = m_pixels.data() + m_previousOffset;
            CopyString(out, previous, std::min(m_previousLength, room));
            if (m_previousLength < room) {
                out[m_previousLength] = *previous;
            }
        } else if (k < m_clear) {
            // A root code is one pixel (only its low 8 bits fit the pixel).
            *out = static_cast<std::uint8_t>(k);
        } else {
            length = m_length[static_cast<std::size_t>(k)];
            CopyString(out, m_pixels.data() + m_offset[static_cast<std::size_t>(k)], std::min(length, room));
        }
        // The new string: the previous one and this one's first pixel, which
        // stand together right before the end of the pixels. A full table
        // takes no new strings until the next clear code.
        if (m_slot < m_top) {
            m_offset[static_cast<std::size_t>(m_slot)] = static_cast<std::uint32_t>(m_previousOffset);
            m_length[static_cast<std::size_t>(m_slot)] = static_cast<std::uint16_t>(m_previousLength + 1);
            ++m_slot;
            if (m_slot >= m_top && m_width < kMaxWidth) {
                m_top <<= 1;
                ++m_width;
            }
        }
    }
    m_previousOffset = m_count;
    m_previousLength = length;
    m_count += std::min(length, room);
    return m_count < m_total;
}

bool CGifLzwDecoder::StoreCompleteRows()
{
    while (m_count >= m_nextRowEnd) {
        if (!m_target->StoreRow(m_pixels.data() + m_rowsStored * m_rowWidth)) {
            return false;
        }
        ++m_rowsStored;
        m_nextRowEnd += m_rowWidth;
    }
    return true;
}

void CGifLzwDecoder::DecodeCodes()
{
    for (;;) {
        const int k = FetchCode();
        if (k < 0 || k == m_end) {
            return;
        }
        if (k == m_clear) {
            StartTable(m_codeSize);
            continue;
        }
        const bool more = ExpandCode(k);
        if (m_count >= m_nextRowEnd && !StoreCompleteRows()) {
            return;
        }
        if (!more) {
            return;
        }
    }
}

void CGifLzwDecoder::Decode(int rowWidth, int rows, CGifRowTarget& target)
{
    const int codeSize = m_input.ReadByte();
    if (codeSize < 2 || codeSize > 9 || rowWidth <= 0 || rows <= 0) {
        return;
    }
    StartTable(codeSize);
    m_bits = 0;
    m_bitCount = 0;
    m_blockSize = 0;
    m_blockCursor = 0;
    m_rowWidth = static_cast<std::size_t>(rowWidth);
    m_total = m_rowWidth * static_cast<std::size_t>(rows);
    // Not cleared: every pixel is written before a row is handed on, and
    // the bytes past a string that a block copy carries are written over.
    m_pixels.clear();
    m_pixels.resize(m_total + kCopySlack);
    m_count = 0;
    m_rowsStored = 0;
    m_nextRowEnd = m_rowWidth;
    m_target = &target;
    DecodeCodes();
}
