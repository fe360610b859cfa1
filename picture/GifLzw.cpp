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
    m_previous = -1;
    m_firstByte = 0;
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

void CGifLzwDecoder::WriteString(int code, int len, std::uint8_t* out) const
{
    // Every entry's prefix is below the entry itself, so this walk ends, and
    // an entry's length is its prefix's plus one, so it fills out exactly.
    std::uint8_t* p = out + len - 1;
    while (code >= m_firstFree) {
        *p-- = m_suffix[static_cast<std::size_t>(code)];
        code = m_prefix[static_cast<std::size_t>(code)];
    }
    *p = static_cast<std::uint8_t>(code);
}

bool CGifLzwDecoder::Emit(const std::uint8_t* pixels, int count)
{
    while (count > 0) {
        const int n = std::min(count, m_rowWidth - m_rowFill);
        std::memcpy(m_row + m_rowFill, pixels, static_cast<std::size_t>(n));
        pixels += n;
        count -= n;
        m_rowFill += n;
        if (m_rowFill == m_rowWidth) {
            m_rowFill = 0;
            if (!m_target->RowDone() || (m_row = m_target->Row()) == nullptr) {
                return false;
            }
        }
    }
    return true;
}

bool CGifLzwDecoder::ExpandCode(int k)
{
    int code = k;
    int len = 0;
    bool repeatFirst = false;
    if (m_previous < 0) {
        // The very first code, and the first after a clear code, is a single
        // pixel; one not below the next free slot cannot be, and gives pixel 0.
        code = k < m_slot ? k : 0;
        len = 1;
    } else if (k >= m_slot) {
        // The string being defined by this very code (or, malformed, a code
        // beyond it, decoded like the code equal to the slot): the previous
        // string followed by its own first byte.
        k = m_slot;
        code = m_previous;
        len = m_length[static_cast<std::size_t>(m_previous)] + 1;
        repeatFirst = true;
    } else {
        len = m_length[static_cast<std::size_t>(k)];
    }
    // Strings that fit the row go straight into it; longer ones through the stack.
    const bool direct = m_rowFill + len <= m_rowWidth;
    std::uint8_t* out = direct ? m_row + m_rowFill : m_stack.data();
    if (repeatFirst) {
        out[len - 1] = static_cast<std::uint8_t>(m_firstByte);
    }
    WriteString(code, repeatFirst ? len - 1 : len, out);
    const int first = out[0];
    if (m_previous < 0) {
        m_previous = code;
        m_firstByte = first;
    } else if (m_slot < m_top) {
        // A full table takes no new strings until the next clear code.
        m_suffix[static_cast<std::size_t>(m_slot)] = static_cast<std::uint8_t>(first);
        m_prefix[static_cast<std::size_t>(m_slot)] = static_cast<std::uint16_t>(m_previous);
        m_length[static_cast<std::size_t>(m_slot)] =
            static_cast<std::uint16_t>(m_length[static_cast<std::size_t>(m_previous)] + 1);
        ++m_slot;
        m_firstByte = first;
        m_previous = k;
        if (m_slot >= m_top && m_width < kMaxWidth) {
            m_top <<= 1;
            ++m_width;
        }
    }
    if (!direct) {
        return Emit(out, len);
    }
    m_rowFill += len;
    if (m_rowFill == m_rowWidth) {
        m_rowFill = 0;
        return m_target->RowDone() && (m_row = m_target->Row()) != nullptr;
    }
    return true;
}

void CGifLzwDecoder::Decode(int rowWidth, CGifRowTarget& target)
{
    const int codeSize = m_input.ReadByte();
    if (codeSize < 2 || codeSize > 9 || rowWidth <= 0) {
        return;
    }
    StartTable(codeSize);
    for (int i = 0; i < m_clear; ++i) {
        m_length[static_cast<std::size_t>(i)] = 1;
    }
    m_bits = 0;
    m_bitCount = 0;
    m_blockSize = 0;
    m_blockCursor = 0;
    m_target = &target;
    m_rowWidth = rowWidth;
    m_rowFill = 0;
    m_row = target.Row();
    if (m_row == nullptr) {
        return;
    }
    DecodeCodes();
    if (m_rowFill > 0) {
        target.RowAbandoned(m_rowFill);
    }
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
        if (!ExpandCode(k)) {
            return;
        }
    }
}
