#include "picture/GifLzw.h"

#include <algorithm>
#include <cstring>

std::size_t CGifLzwDecoder::Gather(std::size_t position)
{
    // The bytes not yet taken move to the front, and sub-blocks follow them
    // until the buffer is full or the data ends: the block terminator, or
    // the end of the file, inside the data means no more codes, the same as
    // a missing end code.
    const std::size_t left = m_dataSize - position;
    std::memmove(m_data.data(), m_data.data() + position, left);
    m_dataSize = left;
    while (!m_dataEnded && m_dataSize + 255 <= kGatherBytes) {
        const int count = m_input.ReadByte();
        if (count <= 0) {
            m_dataEnded = true;
            break;
        }
        const std::size_t got = m_input.Read(m_data.data() + m_dataSize, static_cast<std::size_t>(count));
        m_dataSize += got;
        m_dataEnded = got == 0;
    }
    // Zeros behind the data let a code be fetched with one 8-byte load.
    std::memset(m_data.data() + m_dataSize, 0, kLoadSlack);
    return 0;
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

bool CGifLzwDecoder::StoreCompleteRows(std::size_t count)
{
    while (count >= m_nextRowEnd) {
        if (!m_target->StoreRow(m_pixels.data() + m_rowsStored * m_rowWidth)) {
            return false;
        }
        ++m_rowsStored;
        m_nextRowEnd += m_rowWidth;
    }
    return true;
}

// One loop over the codes with its state in locals: every pixel stored
// could otherwise alias the members and force them to be reloaded, code
// after code.
void CGifLzwDecoder::DecodeCodes()
{
    std::uint8_t* const pixels = m_pixels.data();
    std::uint32_t* const offsets = m_offset.data();
    std::uint16_t* const lengths = m_length.data();
    const std::size_t total = m_total;
    const int clear = 1 << m_codeSize;
    const int end = clear + 1;
    const int firstFree = clear + 2;
    const int firstWidth = m_codeSize + 1;
    int width = firstWidth;
    int top = 1 << width;
    int slot = firstFree;
    bool havePrevious = false;  // false right after a clear code
    std::size_t previousOffset = 0;
    std::size_t previousLength = 0;
    std::size_t count = 0;
    std::size_t nextRowEnd = m_nextRowEnd;
    std::uint64_t bits = 0;
    int bitCount = 0;
    const std::uint8_t* data = m_data.data();
    std::size_t position = 0;
    std::size_t size = m_dataSize;
    for (;;) {
        if (bitCount < width) {
            if (size - position < sizeof bits && !m_dataEnded) {
                position = Gather(position);
                size = m_dataSize;
            }
            if (size - position >= sizeof bits) {
                std::uint64_t word;
                std::memcpy(&word, data + position, sizeof word);
                bits |= word << bitCount;
                position += static_cast<std::size_t>((63 - bitCount) >> 3);
                bitCount |= 56;
            } else {
                while (bitCount <= 56 && position < size) {
                    bits |= std::uint64_t{data[position++]} << bitCount;
                    bitCount += 8;
                }
                if (bitCount < width) {
                    return;
                }
            }
        }
        const int k = static_cast<int>(bits & ((1U << width) - 1));
        bits >>= width;
        bitCount -= width;
        if (k == end) {
            return;
        }
        if (k == clear) {
            width = firstWidth;
            top = 1 << width;
            slot = firstFree;
            havePrevious = false;
            continue;
        }
        // The string of code k goes after the pixels so far.
        std::uint8_t* out = pixels + count;
        const std::size_t room = total - count;
        std::size_t length = 1;
        if (!havePrevious) {
            // The very first code, and the first after a clear code, is a
            // single pixel; one not below the next free slot cannot be, and
            // gives pixel 0.
            *out = static_cast<std::uint8_t>(k < slot ? k : 0);
            havePrevious = true;
        } else {
            if (k >= slot) {
                // The string being defined by this very code (or, malformed, a
                // code beyond it, decoded like the code equal to the slot): the
                // previous string followed by its own first pixel.
                length = previousLength + 1;
                const std::uint8_t* previous = pixels + previousOffset;
                CopyString(out, previous, std::min(previousLength, room));
                if (previousLength < room) {
                    out[previousLength] = *previous;
                }
            } else if (k < clear) {
                // A root code is one pixel (only its low 8 bits fit the pixel).
                *out = static_cast<std::uint8_t>(k);
            } else {
                length = lengths[k];
                CopyString(out, pixels + offsets[k], std::min(length, room));
            }
            // The new string: the previous one and this one's first pixel,
            // which stand together right before the end of the pixels. A full
            // table takes no new strings until the next clear code.
            if (slot < top) {
                offsets[slot] = static_cast<std::uint32_t>(previousOffset);
                lengths[slot] = static_cast<std::uint16_t>(previousLength + 1);
                ++slot;
                if (slot >= top && width < kMaxWidth) {
                    top <<= 1;
                    ++width;
                }
            }
        }
        previousOffset = count;
        previousLength = length;
        count += std::min(length, room);
        if (count >= nextRowEnd) {
            if (!StoreCompleteRows(count)) {
                return;
            }
            nextRowEnd = m_nextRowEnd;
        }
        if (count >= total) {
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
    m_codeSize = codeSize;
    m_data.resize(kGatherBytes + kLoadSlack);
    m_dataSize = 0;
    m_dataEnded = false;
    m_rowWidth = static_cast<std::size_t>(rowWidth);
    m_total = m_rowWidth * static_cast<std::size_t>(rows);
    // Not cleared: every pixel is written before a row is handed on, and
    // the bytes past a string that a block copy carries are written over.
    m_pixels.clear();
    m_pixels.resize(m_total + kCopySlack);
    m_rowsStored = 0;
    m_nextRowEnd = m_rowWidth;
    m_target = &target;
    DecodeCodes();
}
