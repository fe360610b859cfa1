#pragma once
// The packed device-independent bitmap: one block holding a 40-byte
// information header, for BI_BITFIELDS pictures the three colour masks, a
// colour table of 4-byte entries (blue, green, red, 0) and the pixel rows,
// each padded to 4 bytes, bottom row first unless the height is negative.
// It is the exchange form between the readers, the writer and the device
// bitmap, and lives only while one picture is read or written.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

// Compression kinds of the information header.
inline constexpr std::uint32_t BI_RGB = 0;
inline constexpr std::uint32_t BI_RLE8 = 1;
inline constexpr std::uint32_t BI_RLE4 = 2;
inline constexpr std::uint32_t BI_BITFIELDS = 3;

inline constexpr std::uint16_t kBmpFileType = 0x4D42;  // "BM"
inline constexpr std::size_t kFileHeaderBytes = 14;
inline constexpr std::size_t kInfoHeaderBytes = 40;
inline constexpr std::size_t kCoreHeaderBytes = 12;
inline constexpr std::size_t kMaskBytes = 12;

struct BITMAPINFOHEADER {
    std::uint32_t biSize = kInfoHeaderBytes;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = BI_RGB;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};

struct BITMAPFILEHEADER {
    std::uint16_t bfType = kBmpFileType;
    std::uint32_t bfSize = 0;
    std::uint16_t bfReserved1 = 0;
    std::uint16_t bfReserved2 = 0;
    std::uint32_t bfOffBits = 0;
};

// Little-endian fields in byte buffers.
inline std::uint16_t GetLe16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t GetLe32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void PutLe16(std::uint8_t* p, std::uint16_t v);
void PutLe32(std::uint8_t* p, std::uint32_t v);

BITMAPINFOHEADER ParseInfoHeader(const std::uint8_t* bytes);  // 40 bytes
void StoreInfoHeader(std::uint8_t* bytes, const BITMAPINFOHEADER& header);
BITMAPFILEHEADER ParseFileHeader(const std::uint8_t* bytes);  // 14 bytes
void StoreFileHeader(std::uint8_t* bytes, const BITMAPFILEHEADER& header);

// The movable memory block of a packed DIB.
class PackedDib {
public:
    // A zero-filled block, as a GHND allocation gives.
    explicit PackedDib(std::size_t size);

    std::uint8_t* Data() { return m_bytes.get(); }
    const std::uint8_t* Data() const { return m_bytes.get(); }
    std::size_t Size() const { return m_size; }
    std::span<const std::uint8_t> Bytes() const { return {m_bytes.get(), m_size}; }

    BITMAPINFOHEADER Header() const { return ParseInfoHeader(Data()); }
    void SetHeader(const BITMAPINFOHEADER& header) { StoreInfoHeader(Data(), header); }

    // The block with room for the header and nothing else read yet; the
    // reader fills every byte of the rest itself, so it is left unset.
    static PackedDib Uninitialised(std::size_t size);

private:
    struct CFreeBlock {
        void operator()(std::uint8_t* p) const;
    };
    PackedDib() = default;
    static std::uint8_t* AllocateBlock(std::size_t size);
    std::unique_ptr<std::uint8_t[], CFreeBlock> m_bytes;
    std::size_t m_size = 0;
};

// Colour-count rule: biClrUsed when it is nonzero, else 2, 16 or 256 for 1,
// 4 or 8 bits per pixel and 0 for deeper pictures. The 12-byte header of the
// older format takes the count from its bit count alone. header is the start
// of the block; too short a header counts as no colours.
std::uint32_t DibColorCount(std::span<const std::uint8_t> header);
// The colour table's byte length: 4 bytes an entry (3 for the 12-byte header).
std::uint64_t DibColorTableBytes(std::span<const std::uint8_t> header);
// The BI_BITFIELDS masks that follow a 40-byte header (0 or 12 bytes).
std::uint32_t DibMaskBytes(std::span<const std::uint8_t> header);
// The offset of the pixel rows from the header start.
std::size_t DibPixelBits(std::span<const std::uint8_t> header);

// Row length in bytes: ((width x bits + 31) / 32) x 4.
constexpr std::uint64_t DibStride(std::uint64_t width, std::uint32_t bitCount)
{
    return (width * bitCount + 31) / 32 * 4;
}

// Whether the converters understand the header's bit count and compression:
// 1, 4, 8, 16, 24 or 32 bits uncompressed, run-length encoded 8 and 4 bits
// (bottom-up only, as the format requires), and colour masks at 16 and 32 bits.
bool DibFormatSupported(const BITMAPINFOHEADER& header);
