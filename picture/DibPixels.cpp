// Turning the rows of a packed DIB into device pixels (0xFFRRGGBB), for
// every format the readers accept.
#include "picture/DibConvert.h"
#include "picture/DibLimits.h"
#include "picture/DibRle.h"
#include "platform/core/ParallelRows.h"

#include <array>
#include <bit>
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
    explicit CChannel(std::uint32_t mask)
        : m_mask(mask), m_shift(mask != 0 ? std::countr_zero(mask) : 0), m_max(mask >> m_shift)
    {
    }
    std::uint32_t operator()(std::uint32_t pixel) const
    {
        if (m_max == 0) {
            return 0;
        }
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

bool IsPlain32(const BITMAPINFOHEADER& h, std::span<const std::uint8_t> bytes)
{
    if (h.biCompression != BI_BITFIELDS) {
        return true;
    }
    const std::uint8_t* m = bytes.data() + kInfoHeaderBytes;
    return GetLe32(m) == 0xFF0000 && GetLe32(m + 4) == 0xFF00 && GetLe32(m + 8) == 0xFF;
}

// Fills every device row from its DIB row with convert(source row, device
// row); rows are independent, so large pictures are done in bands.
template <typename Convert>
void ForEachRow(CBitmap& bitmap, const std::uint8_t* rows, const DibGeometry& g, Convert convert)
{
    const std::size_t pixels = static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height);
    ForEachRowBand(g.height, pixels, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const int dibRow = g.topDown ? y : g.height - 1 - y;
            convert(rows + static_cast<std::size_t>(dibRow) * g.stride, bitmap.Scanline(y));
        }
    });
}

void ConvertIndexed(CBitmap& bitmap, const std::uint8_t* rows, const DibGeometry& g, int bits,
                    const std::array<std::uint32_t, 256>& lut)
{
    const int w = g.width;
    switch (bits) {
    case 1:
        ForEachRow(bitmap, rows, g, [&](const std::uint8_t* s, std::uint32_t* d) {
            for (int x = 0; x < w; ++x) {
                d[x] = lut[(s[x >> 3] >> (7 - (x & 7))) & 1];
            }
        });
        break;
    case 4:
        ForEachRow(bitmap, rows, g, [&](const std::uint8_t* s, std::uint32_t* d) {
            for (int x = 0; x < w; ++x) {
                d[x] = lut[(x & 1) != 0 ? s[x >> 1] & 0x0F : s[x >> 1] >> 4];
            }
        });
        break;
    default:
        ForEachRow(bitmap, rows, g, [&](const std::uint8_t* s, std::uint32_t* d) {
            for (int x = 0; x < w; ++x) {
                d[x] = lut[s[x]];
            }
        });
        break;
    }
}

void Convert16(CBitmap& bitmap, const std::uint8_t* rows, const DibGeometry& g, const CMasks& masks)
{
    std::vector<std::uint32_t> lut(65536);
    for (std::uint32_t v = 0; v < lut.size(); ++v) {
        lut[v] = masks.Pixel(v);
    }
    ForEachRow(bitmap, rows, g, [&](const std::uint8_t* s, std::uint32_t* d) {
        for (int x = 0; x < g.width; ++x, s += 2) {
            d[x] = lut[s[0] | (s[1] << 8)];
        }
    });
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
    const __m128i shuffle = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(kOpaque));
    int x = 0;
    for (; x + 6 <= width; x += 4) {
        const __m128i bgr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + std::ptrdiff_t{3} * x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_or_si128(_mm_shuffle_epi8(bgr, shuffle), alpha));
    }
    return x;
}

bool HasShuffle()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

void Convert24(CBitmap& bitmap, const std::uint8_t* rows, const DibGeometry& g)
{
    ForEachRow(bitmap, rows, g, [&](const std::uint8_t* s, std::uint32_t* d) {
        int x = 0;
#if defined(__x86_64__) && defined(__GNUC__)
        if (HasShuffle()) {
            x = ExpandBgrShuffle(s, d, g.width);
        }
#endif
        x = ExpandBgrWords(s, d, x, g.width);
        for (; x < g.width; ++x) {
            const std::uint8_t* p = s + std::ptrdiff_t{3} * x;
            d[x] = kOpaque | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
        }
    });
}

void Convert32(CBitmap& bitmap, const std::uint8_t* rows, const DibGeometry& g, const CMasks& masks, bool plain)
{
    ForEachRow(bitmap, rows, g, [&](const std::uint8_t* s, std::uint32_t* d) {
        for (int x = 0; x < g.width; ++x, s += 4) {
            const std::uint32_t v = GetLe32(s);
            d[x] = plain ? (kOpaque | (v & 0xFFFFFF)) : masks.Pixel(v);
        }
    });
}

}  // namespace

std::unique_ptr<CBitmap> ConvertDibPixels(const PackedDib& dib)
{
    const std::span<const std::uint8_t> bytes = dib.Bytes();
    if (bytes.size() < kInfoHeaderBytes) {
        return nullptr;
    }
    const BITMAPINFOHEADER h = dib.Header();
    const auto g = CheckDibGeometry(h.biWidth, h.biHeight, h.biBitCount);
    const std::uint64_t pixelStart = DibPixelBits(bytes);
    if (h.biSize != kInfoHeaderBytes || !DibFormatSupported(h) || !g || pixelStart > bytes.size()) {
        return nullptr;
    }
    const std::span<const std::uint8_t> data =
        bytes.subspan(static_cast<std::size_t>(pixelStart))
            .first(std::min<std::size_t>(bytes.size() - static_cast<std::size_t>(pixelStart), h.biSizeImage));
    const bool compressed = h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4;
    if (!compressed && data.size() < g->imageBytes) {
        return nullptr;
    }
    // Every converter below writes every pixel, so the bitmap starts unset.
    auto bitmap = std::make_unique<CBitmap>(g->width, g->height, CBitmap::NoFill{});
    const std::size_t tableStart = kInfoHeaderBytes + DibMaskBytes(bytes);
    if (compressed) {
        const auto indices = ExpandRle(data, g->width, g->height, h.biCompression == BI_RLE4);
        const DibGeometry expanded{g->width, g->height, false, static_cast<std::size_t>(g->width), 0};
        ConvertIndexed(*bitmap, indices.data(), expanded, 8, IndexColours(bytes, tableStart, DibColorCount(bytes)));
    } else if (h.biBitCount <= 8) {
        ConvertIndexed(*bitmap, data.data(), *g, h.biBitCount, IndexColours(bytes, tableStart, DibColorCount(bytes)));
    } else if (h.biBitCount == 16) {
        Convert16(*bitmap, data.data(), *g, MasksOf(h, bytes));
    } else if (h.biBitCount == 24) {
        Convert24(*bitmap, data.data(), *g);
    } else {
        Convert32(*bitmap, data.data(), *g, MasksOf(h, bytes), IsPlain32(h, bytes));
    }
    return bitmap;
}
