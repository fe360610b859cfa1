#include "picture/GifImage.h"

#include "picture/DibLimits.h"
#include "picture/GifInput.h"
#include "picture/GifLzw.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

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

// Where the rows of the image go, in the order they arrive: straight down,
// or for an interlaced image in its four passes.
class CGifRowPlacer {
public:
    CGifRowPlacer(int height, bool interlaced) : m_height(height), m_interlaced(interlaced) {}

    bool Complete() const { return m_arrived >= m_height; }
    // The image row (0 = top) of the row arriving now.
    int Current() const { return m_row; }

    void Advance()
    {
        static constexpr int kStart[4] = {0, 4, 2, 1};
        static constexpr int kStep[4] = {8, 8, 4, 2};
        ++m_arrived;
        if (!m_interlaced) {
            ++m_row;
            return;
        }
        m_row += kStep[m_pass];
        while (m_row >= m_height && m_pass < 3) {
            ++m_pass;
            m_row = kStart[m_pass];
        }
    }

private:
    int m_height;
    bool m_interlaced;
    int m_arrived = 0;
    int m_row = 0;
    int m_pass = 0;
};

// Stores the decoded rows into the bottom-up DIB, in their true places:
// 8-bit pixel values as they are, 1- and 4-bit ones packed with the leftmost
// pixel in the highest bits.
class CGifRowStore final : public CGifRowTarget {
public:
    CGifRowStore(PackedDib& dib, const DibGeometry& g, int bits, bool interlaced)
        : m_rows(dib.Data() + DibPixelBits(dib.Bytes())), m_geometry(g), m_bits(bits), m_colors(1 << bits),
          m_placer(g.height, interlaced)
    {
    }

    bool StoreRow(const std::uint8_t* pixels) override
    {
        if (m_placer.Complete()) {
            return false;
        }
        std::uint8_t* out =
            m_rows + static_cast<std::size_t>(m_geometry.height - 1 - m_placer.Current()) * m_geometry.stride;
        if (m_bits == 8) {
            std::memcpy(out, pixels, static_cast<std::size_t>(m_geometry.width));
        } else {
            Pack(pixels, out);
        }
        m_placer.Advance();
        return !m_placer.Complete();
    }

private:
    void Pack(const std::uint8_t* pixels, std::uint8_t* out) const
    {
        const int perByte = 8 / m_bits;
        for (int x = 0; x < m_geometry.width; ++x) {
            const int shift = (perByte - 1 - x % perByte) * m_bits;
            const int keep = ~(((1 << m_bits) - 1) << shift);
            std::uint8_t& b = out[x / perByte];
            b = static_cast<std::uint8_t>((b & keep) | ((pixels[x] % m_colors) << shift));
        }
    }

    std::uint8_t* m_rows;
    DibGeometry m_geometry;
    int m_bits;
    int m_colors;
    CGifRowPlacer m_placer;
};

// The DIB of the image, with room for its rows (zero, colour index 0, until
// they are stored) or, for a reader that makes device pixels itself,
// without.
PackedDib MakeDib(const DibGeometry& g, int bits, const GifColorTable& table, bool withRows)
{
    const int colors = 1 << bits;
    PackedDib dib(kInfoHeaderBytes + static_cast<std::size_t>(colors) * 4 + (withRows ? g.imageBytes : 0));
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

// Stores the decoded rows straight into a device bitmap, each pixel value
// turned into its colour as the DIB's row would give it: the value kept to
// the DIB's depth, looked up in the DIB's colour table.
class CGifDeviceRowStore final : public CGifRowTarget {
public:
    CGifDeviceRowStore(tansy::CBitmap& bitmap, const PackedDib& dib, int bits, bool interlaced)
        : m_bitmap(bitmap), m_mask((1 << bits) - 1), m_placer(bitmap.Height(), interlaced),
          m_stored(static_cast<std::size_t>(bitmap.Height()), false)
    {
        const std::uint8_t* entry = dib.Data() + kInfoHeaderBytes;
        for (std::size_t i = 0; i < m_colours.size(); ++i, entry += 4) {
            m_colours[i] = i <= static_cast<std::size_t>(m_mask)
                               ? 0xFF000000U | std::uint32_t{entry[2]} << 16 | std::uint32_t{entry[1]} << 8 | entry[0]
                               : 0xFF000000U;
        }
    }

    bool StoreRow(const std::uint8_t* pixels) override
    {
        if (m_placer.Complete()) {
            return false;
        }
        const int row = m_placer.Current();
        std::uint32_t* out = m_bitmap.Scanline(row);
        const int width = m_bitmap.Width();
        for (int x = 0; x < width; ++x) {
            out[x] = m_colours[pixels[x] & m_mask];
        }
        m_stored[static_cast<std::size_t>(row)] = true;
        m_placer.Advance();
        return !m_placer.Complete();
    }

    // Rows that no data reached keep colour index 0, as in the DIB.
    void FillMissingRows()
    {
        for (int y = 0; y < m_bitmap.Height(); ++y) {
            if (!m_stored[static_cast<std::size_t>(y)]) {
                std::fill_n(m_bitmap.Scanline(y), m_bitmap.Width(), m_colours[0]);
            }
        }
    }

private:
    tansy::CBitmap& m_bitmap;
    int m_mask;
    CGifRowPlacer m_placer;
    std::vector<bool> m_stored;
    std::array<std::uint32_t, 256> m_colours{};
};

// What the file says of its first image, up to its data.
struct GifImageHeader {
    DibGeometry geometry;
    int bits;
    bool interlaced;
    GifColorTable table;
};

std::optional<GifImageHeader> ReadUpToImageData(CGifInput& in)
{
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
    if (table.entries == 0) {
        return std::nullopt;
    }
    const int bits = BitsForEntries(table.entries);
    const auto geometry = CheckDibGeometry(GetLe16(descriptor.data() + 4), GetLe16(descriptor.data() + 6),
                                           static_cast<std::uint32_t>(bits));
    if (!geometry) {
        return std::nullopt;
    }
    return GifImageHeader{*geometry, bits, (descriptor[8] & kInterlaceFlag) != 0, table};
}

}  // namespace

std::optional<PackedDib> ReadGifImage(tansy::CArchive& ar)
{
    CGifInput in(ar);
    const std::optional<GifImageHeader> image = ReadUpToImageData(in);
    if (!image) {
        return std::nullopt;
    }
    PackedDib dib = MakeDib(image->geometry, image->bits, image->table, true);
    CGifRowStore store(dib, image->geometry, image->bits, image->interlaced);
    auto decoder = std::make_unique<CGifLzwDecoder>(in);
    decoder->Decode(image->geometry.width, image->geometry.height, store);
    return dib;
}

std::optional<DibPicture> ReadGifPicture(tansy::CArchive& ar)
{
    CGifInput in(ar);
    const std::optional<GifImageHeader> image = ReadUpToImageData(in);
    if (!image) {
        return std::nullopt;
    }
    DibPicture picture{MakeDib(image->geometry, image->bits, image->table, false), nullptr};
    auto bitmap =
        std::make_unique<tansy::CBitmap>(image->geometry.width, image->geometry.height, tansy::CBitmap::NoFill{});
    CGifDeviceRowStore store(*bitmap, picture.dib, image->bits, image->interlaced);
    auto decoder = std::make_unique<CGifLzwDecoder>(in);
    decoder->Decode(image->geometry.width, image->geometry.height, store);
    store.FillMissingRows();
    picture.bitmap = std::move(bitmap);
    return picture;
}
