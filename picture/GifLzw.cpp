#include "picture/GifLzw.h"

#include <algorithm>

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
    while (m_bitCount < m_width) {
        if (m_blockCursor == m_blockSize && !ReadSubBlock()) {
            return -1;
        }
        m_bits |= std::uint32_t{m_block[static_cast<std::size_t>(m_blockCursor++)]} << m_bitCount;
        m_bitCount += 8;
    }
    const int code = static_cast<int>(m_bits & ((1U << m_width) - 1));
    m_bits >>= m_width;
    m_bitCount -= m_width;
    return code;
}

void CGifLzwDecoder::ExpandCode(int k)
{
    // The very first code, and the first after a clear code, is a single
    // pixel; one not below the next free slot cannot be, and gives pixel 0.
    if (m_previous < 0) {
        const int root = k < m_slot ? k : 0;
        m_stack[static_cast<std::size_t>(m_stackSize++)] = static_cast<std::uint8_t>(root);
        m_previous = root;
        m_firstByte = root;
        return;
    }
    int code = k;
    if (k >= m_slot) {
        // The string being defined by this very code (or, malformed, a code
        // beyond it, decoded like the code equal to the slot): the previous
        // string followed by its own first byte.
        k = m_slot;
        m_stack[static_cast<std::size_t>(m_stackSize++)] = static_cast<std::uint8_t>(m_firstByte);
        code = m_previous;
    }
    // Every entry's prefix is below the entry itself, so this walk ends.
    while (code >= m_firstFree) {
        m_stack[static_cast<std::size_t>(m_stackSize++)] = m_suffix[static_cast<std::size_t>(code)];
        code = m_prefix[static_cast<std::size_t>(code)];
    }
    m_stack[static_cast<std::size_t>(m_stackSize++)] = static_cast<std::uint8_t>(code);
    // A full table takes no new strings until the next clear code.
    if (m_slot < m_top) {
        m_suffix[static_cast<std::size_t>(m_slot)] = static_cast<std::uint8_t>(code);
        m_prefix[static_cast<std::size_t>(m_slot)] = static_cast<std::uint16_t>(m_previous);
        ++m_slot;
        m_firstByte = code;
        m_previous = k;
    }
    if (m_slot >= m_top && m_width < kMaxWidth) {
        m_top <<= 1;
        ++m_width;
    }
}

bool CGifLzwDecoder::EmitStack(int rowWidth, const GifRowSink& sink)
{
    // The stack holds the string last byte first.
    while (m_stackSize > 0) {
        const int n = std::min(m_stackSize, rowWidth - m_rowFill);
        std::uint8_t* out = m_row.data() + m_rowFill;
        for (int i = 0; i < n; ++i) {
            out[i] = m_stack[static_cast<std::size_t>(m_stackSize - 1 - i)];
        }
        m_stackSize -= n;
        m_rowFill += n;
        if (m_rowFill == rowWidth) {
            m_rowFill = 0;
            if (!sink(m_row.data())) {
                return false;
            }
        }
    }
    return true;
}

void CGifLzwDecoder::Decode(int rowWidth, const GifRowSink& sink)
{
    const int codeSize = m_input.ReadByte();
    if (codeSize < 2 || codeSize > 9 || rowWidth <= 0) {
        return;
    }
    StartTable(codeSize);
    m_bits = 0;
    m_bitCount = 0;
    m_blockSize = 0;
    m_blockCursor = 0;
    m_row.assign(static_cast<std::size_t>(rowWidth), 0);
    m_rowFill = 0;
    for (;;) {
        const int k = FetchCode();
        if (k < 0 || k == m_end) {
            return;
        }
        if (k == m_clear) {
            StartTable(m_codeSize);
            continue;
        }
        m_stackSize = 0;
        ExpandCode(k);
        if (!EmitStack(rowWidth, sink)) {
            return;
        }
    }
}
