#pragma once
// The LZW decoder of GIF image data: variable-width codes of at most 12 bits,
// packed least significant bit first into data sub-blocks, with the clear
// code 2^s, the end code 2^s + 1 and new strings from 2^s + 2 on.

#include "picture/GifInput.h"

#include <array>
#include <cstdint>

// Where decoded rows go, in the order the rows arrive. The decoder writes
// each row's pixel values into the buffer that Row() gives and then calls
// RowDone(), which returns false when no further row has a place.
class CGifRowTarget {
public:
    virtual ~CGifRowTarget() = default;
    virtual std::uint8_t* Row() = 0;
    virtual bool RowDone() = 0;
    // Decoding stopped with only the first count pixels of Row() written.
    virtual void RowAbandoned(int count) = 0;
};

class CGifLzwDecoder {
public:
    explicit CGifLzwDecoder(CGifInput& input) : m_input(input) {}

    // Reads the minimum code size and the image data, handing each row of
    // rowWidth pixels to target. Errors in the data (a code size outside 2
    // to 9, the file ending, a missing end code) only stop the decoding; a
    // row that is only partly decoded then is not handed on.
    void Decode(int rowWidth, CGifRowTarget& target);

private:
    static constexpr int kMaxWidth = 12;
    static constexpr int kTableSize = 1 << kMaxWidth;

    void StartTable(int codeSize);
    void DecodeCodes();
    int FetchCode();
    bool ReadSubBlock();
    // Writes the string of code k to the row (through the stack when it
    // runs past the row's end) and adds the new table entry. Returns false
    // when no row is left to fill.
    bool ExpandCode(int k);
    // Writes the string of code, len bytes long, to out, last byte first.
    void WriteString(int code, int len, std::uint8_t* out) const;
    bool Emit(const std::uint8_t* pixels, int count);

    CGifInput& m_input;

    // Code table.
    std::array<std::uint16_t, kTableSize> m_prefix{};
    std::array<std::uint8_t, kTableSize> m_suffix{};
    std::array<std::uint16_t, kTableSize> m_length{};
    std::array<std::uint8_t, kTableSize + 1> m_stack{};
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
    std::uint64_t m_bits = 0;
    int m_bitCount = 0;
    std::array<std::uint8_t, 256> m_block{};
    int m_blockSize = 0;
    int m_blockCursor = 0;

    // The row being collected.
    CGifRowTarget* m_target = nullptr;
    std::uint8_t* m_row = nullptr;
    int m_rowWidth = 0;
    int m_rowFill = 0;
};
