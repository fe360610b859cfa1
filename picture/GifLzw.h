#pragma once
// The LZW decoder of GIF image data: variable-width codes of at most 12 bits,
// packed least significant bit first into data sub-blocks, with the clear
// code 2^s, the end code 2^s + 1 and new strings from 2^s + 2 on.
//
// Every string in the code table is the previous string followed by one
// byte, and both were written out one after the other, so a string always
// stands whole in the pixels already decoded. The table therefore keeps,
// for each code, where its string first appeared and how long it is, and a
// code is decoded by copying those pixels, not by walking a chain of
// prefixes one pixel at a time.

#include "picture/GifInput.h"
#include "platform/core/LargeBlockAllocator.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Receives every complete row of pixel values, in the order the rows arrive;
// returning false stops the decoding.
class CGifRowTarget {
public:
    virtual ~CGifRowTarget() = default;
    virtual bool StoreRow(const std::uint8_t* pixels) = 0;
};

class CGifLzwDecoder {
public:
    explicit CGifLzwDecoder(CGifInput& input) : m_input(input) {}

    // Reads the minimum code size and the image data of rows x rowWidth
    // pixels, handing each complete row to target. Errors in the data (a
    // code size outside 2 to 9, the file ending, a missing end code) only stop
    // the decoding; a row that is only partly decoded then is not handed on,
    // and codes beyond the last row are not decoded. Sub-blocks are read up
    // to 64 KiB ahead of the codes, so some may be read and never used;
    // nothing after the image data is read.
    void Decode(int rowWidth, int rows, CGifRowTarget& target);

private:
    static constexpr int kMaxWidth = 12;
    static constexpr int kTableSize = 1 << kMaxWidth;
    // Short strings are copied as one 16-byte block; the pixels end with
    // that much room so that the last string may be copied the same way.
    static constexpr std::size_t kCopySlack = 16;

    // Sub-block data is gathered this much at a time, with room behind it
    // for one 8-byte load past its end.
    static constexpr std::size_t kGatherBytes = 65536;
    static constexpr std::size_t kLoadSlack = 8;

    void DecodeCodes();
    // Moves the data from position on to the front of the buffer and
    // gathers more sub-blocks behind it; returns the new position, 0.
    std::size_t Gather(std::size_t position);
    // Hands on every row that the first count pixels complete; false when
    // the target wants no more.
    bool StoreCompleteRows(std::size_t count);

    CGifInput& m_input;

    // Code table: where each string stands in the pixels, and its length.
    std::array<std::uint32_t, kTableSize> m_offset{};
    std::array<std::uint16_t, kTableSize> m_length{};
    int m_codeSize = 0;

    // The data of the sub-blocks, one after another, as far as gathered.
    std::vector<std::uint8_t> m_data;
    std::size_t m_dataSize = 0;
    bool m_dataEnded = false;

    // The pixels in the order they arrive, and how many rows went on.
    std::vector<std::uint8_t, tansy::LargeBlockAllocator<std::uint8_t>> m_pixels;
    std::size_t m_total = 0;
    std::size_t m_rowWidth = 0;
    std::size_t m_rowsStored = 0;
    std::size_t m_nextRowEnd = 0;
    CGifRowTarget* m_target = nullptr;
};
