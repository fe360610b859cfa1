#pragma once
// Small builders of BMP and GIF bytes, so that each test states only the
// field it is about, and helpers to read them through the picture routines.

#include "platform/core/Bitmap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pictest {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, std::uint32_t v);
void Put32(Bytes& b, std::uint32_t v);

// A BMP file image. Rows are given bottom row first, already padded.
struct BmpFields {
    int width = 2;
    int height = 2;
    int bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t clrUsed = 0;
    std::uint32_t sizeImage = 0xFFFFFFFF;  // the rows' length unless set
    std::uint32_t headerSize = 40;
    std::vector<std::uint32_t> masks;   // written after a 40-byte header, or inside a longer one
    std::vector<std::uint32_t> colors;  // 0x00RRGGBB entries
    Bytes rows;
    std::size_t gap = 0;  // bytes between the colour table and the rows, counted by bfOffBits
    const char* type = "BM";
};
Bytes MakeBmp(const BmpFields& fields);

// A GIF file: signature, screen, optional global table, then whatever is appended.
class CGifWriter {
public:
    explicit CGifWriter(const char* signature = "GIF89a", int globalEntries = 4, int width = 4, int height = 4);
    // The global table's entry i, as 0xRRGGBB (the table starts as a grey ramp).
    void SetGlobal(int i, std::uint32_t rgb);
    CGifWriter& Extension(std::uint8_t label, const Bytes& data);
    // An image of the given pixel values, LZW-encoded at the given code size.
    CGifWriter& Image(int width, int height, const Bytes& pixels, int codeSize = 0, int localEntries = 0,
                      bool interlaced = false, const std::vector<std::uint32_t>& localColors = {});
    // Raw bytes, for data that no encoder would write.
    CGifWriter& Raw(const Bytes& bytes);
    CGifWriter& Trailer();
    Bytes Take() const { return m_bytes; }

private:
    Bytes m_bytes;
    int m_globalEntries;
};

// Standard LZW of GIF at the given minimum code size, as data sub-blocks
// with the code size byte in front and the terminator behind.
Bytes LzwEncode(const Bytes& pixels, int codeSize);

// The rows of an interlaced image in the order the file carries them.
Bytes InterlaceOrder(const Bytes& pixels, int width, int height);

// The picture read from bytes by ReadPicture, or null when it is refused.
std::unique_ptr<tansy::CBitmap> ReadPictureBytes(const Bytes& bytes, int form);

}  // namespace pictest
