// Turning the rows of a packed DIB into device pixels (0xFFRRGGBB), for
// every format the readers accept.
#include "picture/DibConvert.h"
#include "picture/DibLimits.h"
#include "picture/DibRle.h"
#include "platform/core/ParallelRows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <optional>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

using tansy::CBitmap;

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000U;

// Colour-table entries as device pixels. Indices beyond the table are black.
std::array<std::uint32_t, 256> IndexColours(std::span<const std::uint8_t> bytes, std::size_t tableStart,
                                            std::uint32_t count)
{
    std::array<std::uint32_t, 256> lut;
    lut.fill(kOpaque);
    // The header may claim more entries than a byte can index, so of 300 only the first 256 are
    // read. A count of 3 leaves entries 3 to 255 opaque black, and the row loops need no range
    // check.
    const std::uint32_t n = std::min<std::uint32_t>(count, 256);
    const std::uint8_t* e = bytes.data() + tableStart;
    for (std::uint32_t i = 0; i < n; ++i, e += 4) {
        lut[i] = kOpaque | (std::uint32_t{e[2]} << 16) | (std::uint32_t{e[1]} << 8) | e[0];
    }
    return lut;
}

// One colour channel of a 16- or 32-bit pixel, given by its mask and scaled
// to 8 bits so that a channel at its maximum is full intensity.
class CChannel {
public:
    // The shift brings the mask's lowest set bit down to bit 0, and m_max is the channel's largest
    // value: 0x07E0 gives shift 5 and maximum 63. m_max is computed from m_shift, so the members
    // must stay declared in this order. A zero mask keeps shift 0, since shifting by its 32
    // trailing zeros would be undefined.
    explicit CChannel(std::uint32_t mask)
        : m_mask(mask), m_shift(mask != 0 ? std::countr_zero(mask) : 0), m_max(mask >> m_shift)
    {
    }
    std::uint32_t operator()(std::uint32_t pixel) const
    {
        // An empty mask has maximum 0, which the division below could not take.
        if (m_max == 0) {
            return 0;
        }
        // Adding half the maximum rounds to the nearest value: 16 of 31 gives (4080 + 15) / 31 =
        // 132. The product needs 64 bits because a mask may be up to 32 bits wide.
        const std::uint64_t v = (pixel & m_mask) >> m_shift;
        return static_cast<std::uint32_t>((v * 255 + m_max / 2) / m_max);
    }

private:
    std::uint32_t m_mask;
    int m_shift;
    std::uint32_t m_max;
};

struct CMasks {
    CChannel red;
    CChannel green;
    CChannel blue;
    std::uint32_t Pixel(std::uint32_t v) const { return kOpaque | (red(v) << 16) | (green(v) << 8) | blue(v); }
};

// Masks stored in the block come in the order red, green, blue. Without them 16-bit pixels are
// read as 5-5-5 and 32-bit ones as 8-8-8. The stored masks are read unchecked, so AcceptedLayout
// must have passed the block first.
CMasks MasksOf(const BITMAPINFOHEADER& h, std::span<const std::uint8_t> bytes)
{
    if (h.biCompression == BI_BITFIELDS) {
        const std::uint8_t* m = bytes.data() + kInfoHeaderBytes;
        return {CChannel(GetLe32(m)), CChannel(GetLe32(m + 4)), CChannel(GetLe32(m + 8))};
    }
    if (h.biBitCount == 16) {
        return {CChannel(0x7C00), CChannel(0x03E0), CChannel(0x001F)};
    }
    return {CChannel(0xFF0000), CChannel(0x00FF00), CChannel(0x0000FF)};
}

// Tells whether the low 24 bits of a 32-bit pixel already stand in device order, so that Rows32
// can copy them instead of scaling three channels. Stored masks that spell out that same order
// count too.
bool IsPlain32(const BITMAPINFOHEADER& h, std::span<const std::uint8_t> bytes)
{
    if (h.biCompression != BI_BITFIELDS) {
        return true;
    }
    const std::uint8_t* m = bytes.data() + kInfoHeaderBytes;
    return GetLe32(m) == 0xFF0000 && GetLe32(m + 4) == 0xFF00 && GetLe32(m + 8) == 0xFF;
}

// Fills every device row from its DIB row; rows are independent, so large
// pictures are done in bands.
void ForEachRow(CBitmap& bitmap, const std::uint8_t* rows, const DibGeometry& g, const DibRowConverter& convert)
{
    const std::size_t pixels = static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height);
    ForEachRowBand(g.height, pixels, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            // In a bottom-up picture of 10 rows, device row 0 comes from DIB row 9. Bands may run
            // on several threads at once, so convert must not change any state it holds.
            const int dibRow = g.topDown ? y : g.height - 1 - y;
            convert(rows + static_cast<std::size_t>(dibRow) * g.stride, bitmap.Scanline(y));
        }
    });
}

// Each converter keeps its own copy of the table, so it stays valid after the caller's table is
// gone.
DibRowConverter IndexedRows(int bits, int width, const std::array<std::uint32_t, 256>& lut)
{
    switch (bits) {
    case 1:
        return [width, lut](const std::uint8_t* s, std::uint32_t* d) {
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the top bit of its byte: x 10 is read from byte 1, shifted
                // down by 5.
                d[x] = lut[(s[x >> 3] >> (7 - (x & 7))) & 1];
            }
        };
    case 4:
        return [width, lut](const std::uint8_t* s, std::uint32_t* d) {
            for (int x = 0; x < width; ++x) {
                // Even pixels take the high half of the byte, odd ones the low half: x 5 is the
                // low half of byte 2.
                d[x] = lut[(x & 1) != 0 ? s[x >> 1] & 0x0F : s[x >> 1] >> 4];
            }
        };
    default:
        return [width, lut](const std::uint8_t* s, std::uint32_t* d) {
            for (int x = 0; x < width; ++x) {
                d[x] = lut[s[x]];
            }
        };
    }
}

DibRowConverter Rows16(int width, const CMasks& masks)
{
    // Every possible 16-bit pixel is worked out once, so a row costs one lookup a pixel and no
    // division. The table is shared because copying the converter would otherwise copy its 256
    // KiB.
    auto lut = std::make_shared<std::vector<std::uint32_t>>(65536);
    for (std::uint32_t v = 0; v < lut->size(); ++v) {
        (*lut)[v] = masks.Pixel(v);
    }
    return [width, lut](const std::uint8_t* s, std::uint32_t* d) {
        const std::uint32_t* table = lut->data();
        for (int x = 0; x < width; ++x, s += 2) {
            d[x] = table[s[0] | (s[1] << 8)];
        }
    };
}

// Four pixels are twelve bytes, three little-endian words: the plain loop
// works on whole words instead of single bytes.
int ExpandBgrWords(const std::uint8_t* s, std::uint32_t* d, int from, int width)
{
    int x = from;
    for (; x + 4 <= width; x += 4) {
        const std::uint8_t* p = s + std::ptrdiff_t{3} * x;
        const std::uint32_t w0 = GetLe32(p);
        const std::uint32_t w1 = GetLe32(p + 4);
        const std::uint32_t w2 = GetLe32(p + 8);
        d[x] = kOpaque | (w0 & 0xFFFFFF);
        // Pixels 1 and 2 straddle words. Pixel 1 has its blue in the top byte of w0 and its green
        // and red in the low half of w1; pixel 2 has blue and green in the top half of w1 and red
        // in the low byte of w2.
        d[x + 1] = kOpaque | (w0 >> 24) | ((w1 & 0xFFFF) << 8);
        d[x + 2] = kOpaque | (w1 >> 16) | ((w2 & 0xFF) << 16);
        d[x + 3] = kOpaque | (w2 >> 8);
    }
    return x;
}

#if defined(__x86_64__) && defined(__GNUC__)
// Large true-colour pictures spend their time here, so processors that can
// shuffle bytes do four pixels an instruction. A 16-byte load covers four
// pixels and four bytes more, so the loop stops two pixels early to stay
// inside the row.
__attribute__((target("ssse3"))) int ExpandBgrShuffle(const std::uint8_t* s, std::uint32_t* d, int width)
{
    // An index of -1 writes a zero byte, which leaves the top byte of each pixel free for the
    // alpha.
    const __m128i shuffle = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(kOpaque));
    int x = 0;
    // A row of 10 pixels is loaded at x 0 and 4; the second load reads bytes 12 to 27 of 30, and
    // the last two pixels are left to the caller.
    for (; x + 6 <= width; x += 4) {
        const __m128i bgr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + std::ptrdiff_t{3} * x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_or_si128(_mm_shuffle_epi8(bgr, shuffle), alpha));
    }
    return x;
}

bool HasShuffle()
{
    // The processor is asked once; the initialisation of a local static is thread-safe, which
    // matters when bands call this together.
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

// Each stage takes up where the one before stopped. With the shuffle, a row of 8 pixels gets 4
// from it and 4 from the words; a row of 11 gets 8 from it and the last 3 from the byte loop,
// since the words need four at a time.
void ExpandBgrRow(const std::uint8_t* s, std::uint32_t* d, int width)
{
    int x = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (HasShuffle()) {
        x = ExpandBgrShuffle(s, d, width);
    }
#endif
    x = ExpandBgrWords(s, d, x, width);
    for (; x < width; ++x) {
        const std::uint8_t* p = s + std::ptrdiff_t{3} * x;
        d[x] = kOpaque | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
    }
}

DibRowConverter Rows32(int width, const CMasks& masks, bool plain)
{
    return [width, masks, plain](const std::uint8_t* s, std::uint32_t* d) {
        for (int x = 0; x < width; ++x, s += 4) {
            const std::uint32_t v = GetLe32(s);
            // The source's top byte is dropped in the plain case, so the device pixel is opaque
            // whatever it held.
            d[x] = plain ? (kOpaque | (v & 0xFFFFFF)) : masks.Pixel(v);
        }
    };
}

// The header, its geometry and where the colour table starts, when the DIB
// is one the readers accept; its rows are not looked at.
struct DibLayout {
    BITMAPINFOHEADER header;
    DibGeometry geometry;
    std::size_t tableStart;
};

// The size test comes first because parsing reads 40 bytes. The last test makes sure that the
// masks and the colour table lie inside the block, which MasksOf and IndexColours rely on. Missing
// rows do not refuse the DIB here; a caller that needs them must check for itself.
std::optional<DibLayout> AcceptedLayout(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kInfoHeaderBytes) {
        return std::nullopt;
    }
    const BITMAPINFOHEADER h = ParseInfoHeader(bytes.data());
    const auto g = CheckDibGeometry(h.biWidth, h.biHeight, h.biBitCount);
    if (h.biSize != kInfoHeaderBytes || !DibFormatSupported(h) || !g || DibPixelBits(bytes) > bytes.size()) {
        return std::nullopt;
    }
    return DibLayout{h, *g, kInfoHeaderBytes + DibMaskBytes(bytes)};
}

// Meant for uncompressed rows only. The converters copy what they need out of bytes, so they do
// not depend on the block afterwards. Depths are tested in rising order, and what is left at the
// end is 32 bits.
DibRowConverter RowsOf(const DibLayout& layout, std::span<const std::uint8_t> bytes)
{
    const BITMAPINFOHEADER& h = layout.header;
    const int width = layout.geometry.width;
    if (h.biBitCount <= 8) {
        return IndexedRows(h.biBitCount, width, IndexColours(bytes, layout.tableStart, DibColorCount(bytes)));
    }
    if (h.biBitCount == 16) {
        return Rows16(width, MasksOf(h, bytes));
    }
    if (h.biBitCount == 24) {
        return [width](const std::uint8_t* s, std::uint32_t* d) { ExpandBgrRow(s, d, width); };
    }
    return Rows32(width, MasksOf(h, bytes), IsPlain32(h, bytes));
}

}  // namespace

std::unique_ptr<CBitmap> ConvertDibPixels(const PackedDib& dib)
{
    const std::span<const std::uint8_t> bytes = dib.Bytes();
    const std::optional<DibLayout> layout = AcceptedLayout(bytes);
    if (!layout) {
        return nullptr;
    }
    const BITMAPINFOHEADER& h = layout->header;
    const DibGeometry& g = layout->geometry;
    const auto pixelStart = static_cast<std::size_t>(DibPixelBits(bytes));
    const std::span<const std::uint8_t> data =
        bytes.subspan(pixelStart).first(std::min<std::size_t>(bytes.size() - pixelStart, h.biSizeImage));
    const bool compressed = h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4;
    // Uncompressed rows must all be there, as the converters read them without a length check.
    // Run-length data may be short, since ExpandRle fills the gaps with index 0.
    if (!compressed && data.size() < g.imageBytes) {
        return nullptr;
    }
    // Every converter below writes every pixel, so the bitmap starts unset.
    auto bitmap = std::make_unique<CBitmap>(g.width, g.height, CBitmap::NoFill{});
    if (compressed) {
        const auto indices = ExpandRle(data, g.width, g.height, h.biCompression == BI_RLE4);
        // The expanded indices are one byte a pixel with no padding, so the stride is the width
        // itself, and they come bottom row first. ForEachRow does not use the image size, hence
        // the 0.
        const DibGeometry expanded{g.width, g.height, false, static_cast<std::size_t>(g.width), 0};
        ForEachRow(*bitmap, indices.data(), expanded,
                   IndexedRows(8, g.width, IndexColours(bytes, layout->tableStart, DibColorCount(bytes))));
    } else {
        ForEachRow(*bitmap, data.data(), g, RowsOf(*layout, bytes));
    }
    return bitmap;
}

std::optional<DibRowConverter> UncompressedRowConverter(const PackedDib& dib)
{
    const std::optional<DibLayout> layout = AcceptedLayout(dib.Bytes());
    // Run-length rows have no fixed length, so they cannot be handed over one stride at a time.
    if (!layout || layout->header.biCompression == BI_RLE8 || layout->header.biCompression == BI_RLE4) {
        return std::nullopt;
    }
    return RowsOf(*layout, dib.Bytes());
}
