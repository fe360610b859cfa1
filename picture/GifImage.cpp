#include "picture/GifImage.h"

#include "picture/DibLimits.h"
#include "picture/GifInput.h"
#include "picture/GifLzw.h"

#include <array>
#include <cstring>

namespace {

constexpr int kExtension = 0x21;
constexpr int kImageSeparator = 0x2C;
constexpr std::size_t kScreenDescriptorEnd = 13;
constexpr int kColorTableFlag = 0x80;
constexpr int kInterlaceFlag = 0x40;

struct GifColorTable {
    std::array<std::uint8_t, 768> rgb{};
    int entries = 0;  // 0: the file has none
};

bool SignatureValid(const std::array<std::uint8_t, kScreenDescriptorEnd>& h)
{
    auto digit = [](std::uint8_t c) { return c >= '0' && c <= '9'; };
    return h[0] == 'G' && h[1] == 'I' && h[2] == 'F' && digit(h[3]) && digit(h[4]) && h[5] >= 'A' && h[5] <= 'z';
}

// Reads the colour table announced by a flags byte (of the screen or of the
// image); false when the file holds fewer bytes than it announces.
bool ReadColorTable(CGifInput& in, int flags, GifColorTable& table)
{
    if ((flags & kColorTableFlag) == 0) {
        return true;
    }
    table.entries = 2 << (flags & 7);
    const auto bytes = static_cast<std::size_t>(table.entries) * 3;
    return in.Read(table.rgb.data(), bytes) == bytes;
}

// Skips blocks up to the first image separator: false when the trailer, any
// other byte or the end of the file comes first.
bool FindFirstImage(CGifInput& in)
{
    for (;;) {
        const int block = in.ReadByte();
        if (block == kImageSeparator) {
            return true;
        }
        if (block != kExtension) {
            return false;
        }
        in.ReadByte();  // the label: every kind of extension is skipped alike
        for (int count = in.ReadByte(); count > 0; count = in.ReadByte()) {
            in.Read(nullptr, static_cast<std::size_t>(count));
        }
    }
}

// The DIB's depth follows the number of colours of the picture's table.
int BitsForEntries(int entries)
{
    return entries > 16 ? 8 : entries > 2 ? 4 : 1;
}

// Where the rows of the image go, in the bottom-up DIB, in the order they
// arrive: straight down, or for an interlaced image in its four passes.
class CGifRowPlacer {
public:
    CGifRowPlacer(int height, bool interlaced) : m_height(height), m_interlaced(interlaced) {}

    bool Complete() const { return m_arrived >= m_height; }

    // The image row of the next arriving row, or -1 when every row is placed.
    int Next()
    {
        if (m_arrived >= m_height) {
            return -1;
        }
        ++m_arrived;
        if (!m_interlaced) {
            return m_row++;
        }
        static constexpr int kStart[4] = {0, 4, 2, 1};
        static constexpr int kStep[4] = {8, 8, 4, 2};
        while (m_row >= m_height) {
            ++m_pass;
            m_row = kStart[m_pass];
        }
        const int row = m_row;
        m_row += kStep[m_pass];
        return row;
    }

private:
    int m_height;
    bool m_interlaced;
    int m_arrived = 0;
    int m_row = 0;
    int m_pass = 0;
};

// Stores one decoded row of pixel values into the DIB, packing 1- and 4-bit
// pixels leftmost in the highest bits.
class CGifRowStore {
public:
    CGifRowStore(PackedDib& dib, const DibGeometry& g, int bits, int colors, bool interlaced)
        : m_rows(dib.Data() + DibPixelBits(dib.Bytes())), m_geometry(g), m_bits(bits), m_colors(colors),
          m_placer(g.height, interlaced)
    {
    }

    bool Store(const std::uint8_t* pixels)
    {
        const int row = m_placer.Next();
        if (row < 0) {
            return false;
        }
        std::uint8_t* out = m_rows + static_cast<std::size_t>(m_geometry.height - 1 - row) * m_geometry.stride;
        const int w = m_geometry.width;
        if (m_bits == 8) {
            std::memcpy(out, pixels, static_cast<std::size_t>(w));
        } else if (m_bits == 4) {
            for (int x = 0; x < w; ++x) {
                const int shift = (x & 1) != 0 ? 0 : 4;
                out[x >> 1] =
                    static_cast<std::uint8_t>((out[x >> 1] & ~(0x0F << shift)) | ((pixels[x] % m_colors) << shift));
            }
        } else {
            for (int x = 0; x < w; ++x) {
                const int shift = 7 - (x & 7);
                out[x >> 3] =
                    static_cast<std::uint8_t>((out[x >> 3] & ~(1 << shift)) | ((pixels[x] % m_colors) << shift));
            }
        }
        return !m_placer.Complete();
    }

private:
    std::uint8_t* m_rows;
    DibGeometry m_geometry;
    int m_bits;
    int m_colors;
    CGifRowPlacer m_placer;
};

PackedDib MakeDib(const DibGeometry& g, int bits, const GifColorTable& table)
{
    const int colors = 1 << bits;
    PackedDib dib(kInfoHeaderBytes + static_cast<std::size_t>(colors) * 4 + g.imageBytes);
    BITMAPINFOHEADER h;
    h.biWidth = g.width;
    h.biHeight = g.height;
    h.biBitCount = static_cast<std::uint16_t>(bits);
    h.biSizeImage = static_cast<std::uint32_t>(g.imageBytes);
    h.biClrUsed = static_cast<std::uint32_t>(colors);
    h.biClrImportant = static_cast<std::uint32_t>(colors);
    dib.SetHeader(h);
    // Entries beyond the file's table stay black.
    std::uint8_t* entry = dib.Data() + kInfoHeaderBytes;
    for (int i = 0; i < table.entries && i < colors; ++i, entry += 4) {
        entry[0] = table.rgb[static_cast<std::size_t>(i) * 3 + 2];
        entry[1] = table.rgb[static_cast<std::size_t>(i) * 3 + 1];
        entry[2] = table.rgb[static_cast<std::size_t>(i) * 3];
    }
    return dib;
}

}  // namespace

std::optional<PackedDib> ReadGifImage(tansy::CArchive& ar)
{
    CGifInput in(ar);
    std::array<std::uint8_t, kScreenDescriptorEnd> header{};
    for (std::uint8_t& b : header) {
        const int c = in.ReadByte();
        if (c < 0) {
            return std::nullopt;
        }
        b = static_cast<std::uint8_t>(c);
    }
    GifColorTable global;
    if (!SignatureValid(header) || !ReadColorTable(in, header[10], global) || !FindFirstImage(in)) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 9> descriptor{};
    if (in.Read(descriptor.data(), descriptor.size()) != descriptor.size()) {
        return std::nullopt;
    }
    // An image's own colour table, when it has one, is the picture's colours.
    GifColorTable local;
    if (!ReadColorTable(in, descriptor[8], local)) {
        return std::nullopt;
    }
    const GifColorTable& table = local.entries > 0 ? local : global;
    const auto g = CheckDibGeometry(GetLe16(descriptor.data() + 4), GetLe16(descriptor.data() + 6), 8);
    if (table.entries == 0 || !g) {
        return std::nullopt;
    }
    const int bits = BitsForEntries(table.entries);
    const auto geometry = CheckDibGeometry(g->width, g->height, static_cast<std::uint32_t>(bits));
    PackedDib dib = MakeDib(*geometry, bits, table);
    CGifRowStore store(dib, *geometry, bits, 1 << bits, (descriptor[8] & kInterlaceFlag) != 0);
    auto decoder = std::make_unique<CGifLzwDecoder>(in);
    decoder->Decode(geometry->width, [&store](const std::uint8_t* pixels) { return store.Store(pixels); });
    return dib;
}
