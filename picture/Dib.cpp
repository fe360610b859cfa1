/*
 * Turns bitmap headers from bytes into structs and back, allocates the block that holds a packed
 * DIB, and works out from raw header bytes where the colour table and the pixels lie. The layout
 * functions build on one another: the pixel offset is the header's own size plus the masks plus
 * the colour table, whose length comes from the colour count. They read the header bytes afresh on
 * each call and keep no state, so a changed header is reflected at once.
 */
#include "picture/Dib.h"

#include "platform/core/LargeBlockAllocator.h"
#include "platform/core/ParallelRows.h"

#include <cstring>

void PutLe16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void PutLe32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

// Needs 40 readable bytes. Width and height are read unsigned and cast, so a negative height keeps
// its sign.
BITMAPINFOHEADER ParseInfoHeader(const std::uint8_t* bytes)
{
    BITMAPINFOHEADER h;
    h.biSize = GetLe32(bytes);
    h.biWidth = static_cast<std::int32_t>(GetLe32(bytes + 4));
    h.biHeight = static_cast<std::int32_t>(GetLe32(bytes + 8));
    h.biPlanes = GetLe16(bytes + 12);
    h.biBitCount = GetLe16(bytes + 14);
    h.biCompression = GetLe32(bytes + 16);
    h.biSizeImage = GetLe32(bytes + 20);
    h.biXPelsPerMeter = static_cast<std::int32_t>(GetLe32(bytes + 24));
    h.biYPelsPerMeter = static_cast<std::int32_t>(GetLe32(bytes + 28));
    h.biClrUsed = GetLe32(bytes + 32);
    h.biClrImportant = GetLe32(bytes + 36);
    return h;
}

void StoreInfoHeader(std::uint8_t* bytes, const BITMAPINFOHEADER& h)
{
    PutLe32(bytes, h.biSize);
    PutLe32(bytes + 4, static_cast<std::uint32_t>(h.biWidth));
    PutLe32(bytes + 8, static_cast<std::uint32_t>(h.biHeight));
    PutLe16(bytes + 12, h.biPlanes);
    PutLe16(bytes + 14, h.biBitCount);
    PutLe32(bytes + 16, h.biCompression);
    PutLe32(bytes + 20, h.biSizeImage);
    PutLe32(bytes + 24, static_cast<std::uint32_t>(h.biXPelsPerMeter));
    PutLe32(bytes + 28, static_cast<std::uint32_t>(h.biYPelsPerMeter));
    PutLe32(bytes + 32, h.biClrUsed);
    PutLe32(bytes + 36, h.biClrImportant);
}

// The 32-bit fields start at offsets 2 and 10, so they are read byte by byte instead of through an
// overlaid struct, which would normally be padded.
BITMAPFILEHEADER ParseFileHeader(const std::uint8_t* bytes)
{
    BITMAPFILEHEADER f;
    f.bfType = GetLe16(bytes);
    f.bfSize = GetLe32(bytes + 2);
    f.bfReserved1 = GetLe16(bytes + 6);
    f.bfReserved2 = GetLe16(bytes + 8);
    f.bfOffBits = GetLe32(bytes + 10);
    return f;
}

void StoreFileHeader(std::uint8_t* bytes, const BITMAPFILEHEADER& f)
{
    PutLe16(bytes, f.bfType);
    PutLe32(bytes + 2, f.bfSize);
    PutLe16(bytes + 6, f.bfReserved1);
    PutLe16(bytes + 8, f.bfReserved2);
    PutLe32(bytes + 10, f.bfOffBits);
}

std::uint8_t* PackedDib::AllocateBlock(std::size_t size)
{
    return static_cast<std::uint8_t*>(tansy::AllocateLargeBlock(size));
}

// Blocks come from AllocateLargeBlock, so they must go back through its counterpart and not
// through delete.
void PackedDib::CFreeBlock::operator()(std::uint8_t* p) const
{
    tansy::FreeLargeBlock(p);
}

PackedDib::PackedDib(std::size_t size) : m_bytes(AllocateBlock(size)), m_size(size)
{
    std::memset(m_bytes.get(), 0, size);
}

// Apart from one zeroed byte in each whole page the contents are unspecified, so the caller has to
// fill the entire block, as ReadRows does.
PackedDib PackedDib::Uninitialised(std::size_t size)
{
    PackedDib dib;
    dib.m_bytes.reset(AllocateBlock(size));
    dib.m_size = size;
    // The first touch of fresh memory is where most of a large read goes;
    // touching every page once, in bands, lets the kernel clear them on
    // several cores before the rows are read in one stream.
    constexpr std::size_t kPage = 4096;
    std::uint8_t* bytes = dib.m_bytes.get();
    // Rounds down, which keeps each touched byte inside the block: 10000 bytes give 2 pages,
    // touched at 0 and 4096, and the tail is left to the later read.
    const int pages = static_cast<int>(size / kPage);
    ForEachRowBand(pages, size / 4, [bytes](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            bytes[static_cast<std::size_t>(i) * kPage] = 0;
        }
    });
    return dib;
}

namespace {

bool IsCoreHeader(std::span<const std::uint8_t> header)
{
    return header.size() >= kCoreHeaderBytes && GetLe32(header.data()) == kCoreHeaderBytes;
}

std::uint32_t DefaultColorCount(std::uint32_t bitCount)
{
    switch (bitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

}  // namespace

// A nonzero count in the header wins over the default for the bit depth, and is returned
// unbounded; ReadColorTable checks it against its own limit.
std::uint32_t DibColorCount(std::span<const std::uint8_t> header)
{
    if (IsCoreHeader(header)) {
        return DefaultColorCount(GetLe16(header.data() + 10));
    }
    if (header.size() < kInfoHeaderBytes) {
        return 0;
    }
    const std::uint32_t used = GetLe32(header.data() + 32);
    return used != 0 ? used : DefaultColorCount(GetLe16(header.data() + 14));
}

std::uint64_t DibColorTableBytes(std::span<const std::uint8_t> header)
{
    // Multiplied in 64 bits, as a damaged count of 0x40000000 times 4 would wrap to 0 in 32.
    return std::uint64_t{DibColorCount(header)} * (IsCoreHeader(header) ? 3U : 4U);
}

std::uint32_t DibMaskBytes(std::span<const std::uint8_t> header)
{
    // Only the 40-byte header is followed by separate masks; longer ones hold them within their
    // own size, so counting them again would shift the pixels.
    if (header.size() < kInfoHeaderBytes || GetLe32(header.data()) != kInfoHeaderBytes) {
        return 0;
    }
    return GetLe32(header.data() + 16) == BI_BITFIELDS ? kMaskBytes : 0;
}

std::size_t DibPixelBits(std::span<const std::uint8_t> header)
{
    if (header.size() < 4) {
        return 0;
    }
    // An 8-bit picture with a 40-byte header and a colour count of 0 gives 40 + 0 + 256 * 4 =
    // 1064. The result may exceed the block, so callers compare it with the size.
    return static_cast<std::size_t>(GetLe32(header.data()) + std::uint64_t{DibMaskBytes(header)} +
                                    DibColorTableBytes(header));
}

bool DibFormatSupported(const BITMAPINFOHEADER& h)
{
    switch (h.biCompression) {
    case BI_RGB:
        return h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8 || h.biBitCount == 16 ||
               h.biBitCount == 24 || h.biBitCount == 32;
    case BI_RLE8:
        // Run-length data is accepted only bottom-up, which a positive height denotes.
        return h.biBitCount == 8 && h.biHeight > 0;
    case BI_RLE4:
        return h.biBitCount == 4 && h.biHeight > 0;
    case BI_BITFIELDS:
        return h.biBitCount == 16 || h.biBitCount == 32;
    default:
        return false;
    }
}
