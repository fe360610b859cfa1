#pragma once
// The LZW decoder of GIF image data: variable-width codes of at most 12 bits,
// packed least significant bit first into data sub-blocks, with the clear
// code 2^s, the end code 2^s + 1 and new strings from 2^s + 2 on.

#include "picture/GifInput.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// Receives every complete row of pixels, in the order the rows arrive.
// Returning false stops the decoding (all rows have their place).
using GifRowSink = std::function<bool(const std::uint8_t* pixels)>;

class CGifLzwDecoder {
public:
    explicit CGifLzwDecoder(CGifInput& input) : m_input(input) {}

    // Reads the minimum code size and the image data, handing each row of
    // rowWidth pixels to sink. Errors in the data (a code size outside 2 to
    // 9, the file ending, a missing end code) only stop the decoding; a row
    // that is only partly decoded then is not handed on.
    void Decode(int rowWidth, const GifRowSink& sink);

private:
    static constexpr int kMaxWidth = 12;
    static constexpr int kTableSize = 1 << kMaxWidth;

    void StartTable(int codeSize);
    int FetchCode();
    bool ReadSubBlock();
    // Pushes the string of code (and, for a code not yet in the table, the
    // first byte of the previous string) and adds the new table entry.
    void ExpandCode(int k);
    bool EmitStack(int rowWidth, const GifRowSink& sink);

    CGifInput& m_input;

    // Code table.
    std::array<std::uint16_t, kTableSize> m_prefix{};
    std::array<std::uint8_t, kTableSize> m_suffix{};
    std::array<std::uint8_t, kTableSize + 1> m_stack{};
    int m_stackSize = 0;
    int m_codeSize = 0;
    int m_width = 0;
    int m_clear = 0;
    int m_end = 0;
    int m_firstFree = 0;
    int m_slot = 0;
    int m_top = 0;
    int m_previous = -1;  // none right after a clear code
    int m_firstByte = 0;

    // Bit reader over the current data sub-block.
    std::uint32_t m_bits = 0;
    int m_bitCount = 0;
    std::array<std::uint8_t, 256> m_block{};
    int m_blockSize = 0;
    int m_blockCursor = 0;

    // The row being collected.
    std::vector<std::uint8_t> m_row;
    int m_rowFill = 0;
};
