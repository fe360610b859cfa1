/*
 * Builds BMP and GIF files byte by byte for the picture tests and reads them back through the
 * picture reader. A GIF grows by chained calls in file order: the constructor writes the
 * signature, screen descriptor and global table, and each later call appends a block to the same
 * buffer. Image puts interlaced rows into file order, then has LzwEncode compress them and cut the
 * result into sub-blocks. Little is checked, so that tests can also build files a reader must
 * refuse.
 */
#include "tests/picture/PictureFixtures.h"

#include "picture/Picture.h"
#include "platform/core/Archive.h"

#include <map>

namespace pictest {

// Writes the low byte first whatever the host's byte order, and drops bits above the sixteenth.
void Put16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low half first: 0x12345678 is written as 78 56 34 12.
void Put32(Bytes& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

Bytes MakeBmp(const BmpFields& s)
{
    // A header of 52 bytes or more has room for the colour masks right after its first 40 bytes.
    // With a shorter one they follow the header and count separately in the offset of the pixels.
    const bool masksInHeader = s.headerSize >= 52;
    const std::size_t maskBytes = masksInHeader ? 0 : s.masks.size() * 4;
    // For example, a 40-byte header with three masks, no colours and no gap puts the pixels at 14
    // + 40 + 12 = 66.
    const std::size_t offBits = 14 + s.headerSize + maskBytes + s.colors.size() * 4 + s.gap;
    Bytes b;
    b.push_back(static_cast<std::uint8_t>(s.type[0]));
    b.push_back(static_cast<std::uint8_t>(s.type[1]));
    Put32(b, static_cast<std::uint32_t>(offBits + s.rows.size()));
    Put32(b, 0);
    Put32(b, static_cast<std::uint32_t>(offBits));
    Put32(b, s.headerSize);
    Put32(b, static_cast<std::uint32_t>(s.width));
    Put32(b, static_cast<std::uint32_t>(s.height));
    Put16(b, 1);
    Put16(b, static_cast<std::uint32_t>(s.bits));
    Put32(b, s.compression);
    // 0xFFFFFFFF asks for the true size of the rows; any other value, 0 included, is written as
    // given, so a test can state a false size.
    Put32(b, s.sizeImage == 0xFFFFFFFF ? static_cast<std::uint32_t>(s.rows.size()) : s.sizeImage);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, s.clrUsed);
    Put32(b, 0);
    std::size_t headerEnd = 14 + s.headerSize;
    if (masksInHeader) {
        for (std::uint32_t m : s.masks) {
            Put32(b, m);
        }
    }
    // Fills the rest of a long header with zeros. For a headerSize below 40 it cuts the fields
    // already written back to that length.
    b.resize(headerEnd, 0);
    if (!masksInHeader) {
        for (std::uint32_t m : s.masks) {
            Put32(b, m);
        }
    }
    for (std::uint32_t c : s.colors) {
        Put32(b, c & 0xFFFFFF);
    }
    // Only the gap is left to fill at this point. Its bytes are not zero, so a reader that ignores
    // the pixel offset gets visibly wrong pixels.
    b.resize(offBits, 0xEE);
    b.insert(b.end(), s.rows.begin(), s.rows.end());
    return b;
}

CGifWriter::CGifWriter(const char* signature, int globalEntries, int width, int height) : m_globalEntries(globalEntries)
{
    m_bytes.assign(signature, signature + 6);
    Put16(m_bytes, static_cast<std::uint32_t>(width));
    Put16(m_bytes, static_cast<std::uint32_t>(height));
    int sizeField = 0;
    // The field n stands for 2 << n entries: 4 entries give 1 and 256 give 7. Exactly
    // globalEntries colours are written below, so the table matches its field only for powers of
    // two from 2 to 256.
    while ((2 << sizeField) < globalEntries) {
        ++sizeField;
    }
    m_bytes.push_back(static_cast<std::uint8_t>(globalEntries > 0 ? 0x80 | 0x70 | sizeField : 0x70));
    m_bytes.push_back(0);
    m_bytes.push_back(0);
    for (int i = 0; i < globalEntries; ++i) {
        // A grey ramp, for four entries 0, 85, 170 and 255. The max avoids a division by zero when
        // there is a single entry.
        const auto v = static_cast<std::uint8_t>(i * 255 / std::max(1, globalEntries - 1));
        m_bytes.insert(m_bytes.end(), {v, v, v});
    }
}

// Overwrites an entry in place, past the 13 bytes of signature and screen descriptor. The index
// must be below the number of global entries, or the bytes written belong to something else.
void CGifWriter::SetGlobal(int i, std::uint32_t rgb)
{
    const std::size_t at = 13 + static_cast<std::size_t>(i) * 3;
    m_bytes[at] = static_cast<std::uint8_t>(rgb >> 16);
    m_bytes[at + 1] = static_cast<std::uint8_t>(rgb >> 8);
    m_bytes[at + 2] = static_cast<std::uint8_t>(rgb);
}

CGifWriter& CGifWriter::Extension(std::uint8_t label, const Bytes& data)
{
    m_bytes.push_back(0x21);
    m_bytes.push_back(label);
    // A sub-block's length is one byte, so longer data is split at 255. Empty data writes no
    // sub-block, just the closing zero.
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - i);
        m_bytes.push_back(static_cast<std::uint8_t>(n));
        m_bytes.insert(m_bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(i),
                       data.begin() + static_cast<std::ptrdiff_t>(i + n));
    }
    m_bytes.push_back(0);
    return *this;
}

CGifWriter& CGifWriter::Image(int width, int height, const Bytes& pixels, int codeSize, int localEntries,
                              bool interlaced, const std::vector<std::uint32_t>& localColors)
{
    m_bytes.push_back(0x2C);
    Put16(m_bytes, 0);
    Put16(m_bytes, 0);
    Put16(m_bytes, static_cast<std::uint32_t>(width));
    Put16(m_bytes, static_cast<std::uint32_t>(height));
    int sizeField = 0;
    while ((2 << sizeField) < localEntries) {
        ++sizeField;
    }
    m_bytes.push_back(static_cast<std::uint8_t>((localEntries > 0 ? 0x80 | sizeField : 0) | (interlaced ? 0x40 : 0)));
    for (int i = 0; i < localEntries; ++i) {
        // Local entries without a given colour are black.
        const std::uint32_t c = i < static_cast<int>(localColors.size()) ? localColors[static_cast<std::size_t>(i)] : 0;
        m_bytes.insert(m_bytes.end(), {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                       static_cast<std::uint8_t>(c)});
    }
    const int entries = localEntries > 0 ? localEntries : m_globalEntries;
    if (codeSize == 0) {
        // The code size is derived from the table in force, but never below 2, the least GIF
        // allows even for two colours. A caller that passes its own size can store pixel values
        // beyond the table.
        codeSize = 2;
        while ((1 << codeSize) < entries) {
            ++codeSize;
        }
    }
    const Bytes data = LzwEncode(interlaced ? InterlaceOrder(pixels, width, height) : pixels, codeSize);
    m_bytes.insert(m_bytes.end(), data.begin(), data.end());
    return *this;
}

CGifWriter& CGifWriter::Raw(const Bytes& bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

CGifWriter& CGifWriter::Trailer()
{
    m_bytes.push_back(0x3B);
    return *this;
}

namespace {

// Packs codes of varying width from the lowest bit up. The bytes collect in m_data, because each
// sub-block's length must precede it, and reach m_out only in Finish, which is to be called once,
// after the last code.
class CBitPacker {
public:
    explicit CBitPacker(Bytes& out) : m_out(out) {}
    void Put(int code, int width)
    {
        m_acc |= static_cast<std::uint64_t>(code) << m_bits;
        m_bits += width;
        while (m_bits >= 8) {
            m_data.push_back(static_cast<std::uint8_t>(m_acc));
            m_acc >>= 8;
            m_bits -= 8;
        }
    }
    void Finish()
    {
        if (m_bits > 0) {
            m_data.push_back(static_cast<std::uint8_t>(m_acc));
        }
        for (std::size_t i = 0; i < m_data.size(); i += 255) {
            const std::size_t n = std::min<std::size_t>(255, m_data.size() - i);
            m_out.push_back(static_cast<std::uint8_t>(n));
            m_out.insert(m_out.end(), m_data.begin() + static_cast<std::ptrdiff_t>(i),
                         m_data.begin() + static_cast<std::ptrdiff_t>(i + n));
        }
        m_out.push_back(0);
    }

private:
    Bytes& m_out;
    Bytes m_data;
    std::uint64_t m_acc = 0;
    int m_bits = 0;
};

}  // namespace

Bytes LzwEncode(const Bytes& pixels, int codeSize)
{
    Bytes out{static_cast<std::uint8_t>(codeSize)};
    CBitPacker packer(out);
    // The pixel values take the codes below clear; clear + 1 ends the data and new strings start
    // at clear + 2. For code size 2 these are 4, 5 and 6.
    const int clear = 1 << codeSize;
    int width = codeSize + 1;
    int next = clear + 2;
    std::map<std::pair<int, int>, int> table;
    packer.Put(clear, width);
    int prefix = -1;
    for (std::uint8_t px : pixels) {
        const int c = px & (clear - 1);
        if (prefix < 0) {
            prefix = c;
            continue;
        }
        const auto found = table.find({prefix, c});
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        packer.Put(prefix, width);
        if (next < 4096) {
            table[{prefix, c}] = next++;
            // The width grows one entry later than the table needs, because a decoder learns each
            // string one code after the encoder. At width 3, defining code 7 makes next 8 and
            // changes nothing; defining code 8 makes it 9, and the width becomes 4.
            if (next > (1 << width) && width < 12) {
                ++width;
            }
        } else {
            // The clear code still goes out at the old width, before the reset. The pixel c is not
            // lost: it starts the next string below.
            packer.Put(clear, width);
            table.clear();
            width = codeSize + 1;
            next = clear + 2;
        }
        prefix = c;
    }
    if (prefix >= 0) {
        // The last string has been matched but not yet written; only an empty image has none.
        packer.Put(prefix, width);
    }
    packer.Put(clear + 1, width);
    packer.Finish();
    return out;
}

Bytes InterlaceOrder(const Bytes& pixels, int width, int height)
{
    Bytes out;
    // For nine rows the order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7. The pixels must cover
    // width * height, since whole rows are copied.
    const int starts[4] = {0, 4, 2, 1};
    const int steps[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = starts[pass]; y < height; y += steps[pass]) {
            const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
            out.insert(out.end(), row, row + width);
        }
    }
    return out;
}

std::unique_ptr<tansy::CBitmap> ReadPictureBytes(const Bytes& bytes, int form)
{
    tansy::CMemFile file(bytes);
    tansy::CArchive ar(&file, tansy::CArchive::load);
    try {
        // An archive exception, such as one for a file cut short, becomes a null result, so tests
        // see one kind of refusal.
        return ReadPicture(ar, form);
    } catch (const tansy::CArchiveException&) {
        return nullptr;
    }
}

}  // namespace pictest
