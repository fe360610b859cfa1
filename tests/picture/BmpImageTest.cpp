// The BMP file image: the colour-count rule, the size checks, the later
// header versions, gaps before the rows, and the image written back.
#include "picture/BmpImage.h"
#include "picture/DibConvert.h"
#include "picture/DibLimits.h"
#include "picture/PicturePalette.h"
#include "tests/picture/PictureFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using pictest::BmpFields;
using pictest::Bytes;
using tansy::CArchive;
using tansy::CMemFile;

namespace {

// Gives an empty result when the reader refuses the bytes. The file and the archive end with this
// call, so the returned block must not depend on them.
std::optional<PackedDib> ReadDib(const Bytes& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    return ReadBmpImage(ar);
}

// clrUsed is what the header claims and entries is what the table really gets; tests pass
// different numbers to describe short tables. The height must be positive, as a negative one would
// turn into a huge size in the cast below.
BmpFields Pal8(int width, int height, std::uint32_t clrUsed, int entries)
{
    BmpFields s;
    s.width = width;
    s.height = height;
    s.bits = 8;
    s.clrUsed = clrUsed;
    for (int i = 0; i < entries; ++i) {
        // Entry 19 is 0x132639: blue 0x39, green 0x26, red 0x13. From entry 86 on, blue passes 255
        // and carries into green.
        s.colors.push_back(static_cast<std::uint32_t>(i * 0x010203));
    }
    // Rows are padded to 4 bytes: a width of 3 takes 4 bytes, so two rows take 8.
    s.rows.assign(DibStride(static_cast<std::uint64_t>(width), 8) * static_cast<std::size_t>(height), 3);
    return s;
}

TEST(BmpImage, ColourCountFollowsClrUsedOrTheDepth)
{
    // A biClrUsed of zero means a full table up to 8 bits and none above; a count that is given
    // holds even at 24 bits, where the table still pushes the rows back.
    struct Case {
        int bits;
        std::uint32_t clrUsed;
        int entriesInFile;
        std::uint32_t expected;
    } cases[] = {{8, 0, 256, 256}, {8, 20, 20, 20}, {4, 0, 16, 16}, {1, 0, 2, 2},
                 {24, 0, 0, 0},    {16, 0, 0, 0},   {32, 0, 0, 0},  {24, 3, 3, 3}};
    for (const Case& c : cases) {
        BmpFields s = Pal8(3, 2, c.clrUsed, c.entriesInFile);
        s.bits = c.bits;
        // The rows from Pal8 fit 8 bits, so they are built again for the case's depth: 3 pixels
        // take 4 bytes a row at 8 bits but 12 at 24 bits.
        s.rows.assign(DibStride(3, static_cast<std::uint32_t>(c.bits)) * 2, 1);
        const auto dib = ReadDib(pictest::MakeBmp(s));
        ASSERT_TRUE(dib) << c.bits << " bits, biClrUsed " << c.clrUsed;
        EXPECT_EQ(DibColorCount(dib->Bytes()), c.expected) << c.bits << " bits";
        EXPECT_EQ(dib->Header().biClrUsed, c.expected) << "the reader stores the count it used";
        // With 20 colours the rows begin at 40 + 80 = 120.
        EXPECT_EQ(DibPixelBits(dib->Bytes()), 40 + 4 * c.expected);
    }
}

TEST(BmpImage, TheColourTableIsReadWithItsRowsBehindIt)
{
    const auto dib = ReadDib(pictest::MakeBmp(Pal8(3, 2, 20, 20)));
    ASSERT_TRUE(dib);
    // The last of the 20 entries lies at 40 + 76 = 116, right before the rows at 120, so a table
    // cut short or shifted shows here.
    const std::uint8_t* e = dib->Data() + 40 + std::ptrdiff_t{4} * 19;
    EXPECT_EQ(e[0], (19 * 0x03) & 0xFF);  // blue
    EXPECT_EQ(e[1], 19 * 0x02);
    EXPECT_EQ(e[2], 19 * 0x01);
    EXPECT_EQ(dib->Data()[DibPixelBits(dib->Bytes())], 3);
}

TEST(BmpImage, SizeImageZeroBecomesStrideTimesHeight)
{
    BmpFields s;
    s.width = 3;
    s.height = 2;
    s.sizeImage = 0;
    // Three pixels are 9 bytes, padded to 12, and two such rows make 24.
    s.rows.assign(24, 7);
    const auto dib = ReadDib(pictest::MakeBmp(s));
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->Header().biSizeImage, 24U) << "a row of 3 pixels at 24 bits has a stride of 12";
}

TEST(BmpImage, RefusesForeignTypesShortHeadersAndOldHeaders)
{
    BmpFields base;
    base.rows.assign(16, 0);
    // The altered cases work on their own copy of base, so a change made for one does not reach
    // the next.
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"type BA",
         [&] {
             BmpFields s = base;
             s.type = "BA";
             return pictest::MakeBmp(s);
         }()},
        {"type XY",
         [&] {
             BmpFields s = base;
             s.type = "XY";
             return pictest::MakeBmp(s);
         }()},
        {"12-byte header",
         [&] {
             BmpFields s = base;
             s.headerSize = 12;
             return pictest::MakeBmp(s);
         }()},
        {"16-byte header",
         [&] {
             BmpFields s = base;
             s.headerSize = 16;
             return pictest::MakeBmp(s);
         }()},
        {"file header cut", Bytes{'B', 'M', 0, 0}},
        {"info header cut",
         [&] {
             Bytes b = pictest::MakeBmp(base);
             // The 40 bytes left hold the 14-byte file header and just 26 of the info header's 40.
             b.resize(40);
             return b;
         }()},
        {"2 bits a pixel",
         [&] {
             BmpFields s = base;
             s.bits = 2;
             return pictest::MakeBmp(s);
         }()},
        {"JPEG inside",
         [&] {
             BmpFields s = base;
             s.compression = 4;
             return pictest::MakeBmp(s);
         }()},
        {"RLE8 at 4 bits",
         [&] {
             BmpFields s = base;
             s.bits = 4;
             // Compression 1 is RLE8, which is defined for 8 bits a pixel, so the pair is a
             // contradiction although each value is known by itself.
             s.compression = 1;
             return pictest::MakeBmp(s);
         }()},
        {"width 0",
         [&] {
             BmpFields s = base;
             s.width = 0;
             return pictest::MakeBmp(s);
         }()},
        {"height 0",
         [&] {
             BmpFields s = base;
             s.height = 0;
             return pictest::MakeBmp(s);
         }()},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ReadDib(c.bytes)) << c.what;
    }
}

// The length of uncompressed rows follows from the width and height, so a missing byte can be
// noticed. The length of compressed rows does not, and what arrived is accepted.
TEST(BmpImage, CutRowsAreRefusedUnlessCompressed)
{
    BmpFields plain;
    plain.rows.assign(15, 1);  // one byte short of two 8-byte rows
    plain.sizeImage = 16;
    EXPECT_FALSE(ReadDib(pictest::MakeBmp(plain)));

    BmpFields rle = Pal8(4, 4, 0, 256);
    rle.compression = 1;
    // The bytes are a run of four pixels of colour 9, an end of line and another run of four. The
    // header claims 40 bytes, but 6 are there.
    rle.rows = {4, 9, 0, 0, 4, 9};  // the data stops inside the second row
    rle.sizeImage = 40;
    const auto dib = ReadDib(pictest::MakeBmp(rle));
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->Header().biSizeImage, 6U) << "only what arrived is kept";
}

TEST(BmpImage, UncompressedRowsTakeTheirOwnLengthWhateverBiSizeImageSays)
{
    // The claims are too small, one byte too large and close to 2 GiB. The stored size must come
    // from the geometry each time, or rows would be lost or a huge block requested.
    for (std::uint32_t claimed : {8U, 17U, 0x7FFFFFF0U}) {
        BmpFields s;
        s.rows.assign(16, 5);
        s.sizeImage = claimed;
        const auto dib = ReadDib(pictest::MakeBmp(s));
        ASSERT_TRUE(dib) << claimed;
        EXPECT_EQ(dib->Header().biSizeImage, 16U) << claimed;
        EXPECT_GE(dib->Size(), 40U + 16U);
    }
}

TEST(BmpImage, RefusesSizesBeyondTheLimitsBeforeAllocating)
{
    // 16384 table entries of 4 bytes are 65536 bytes, one more than 16 bits can hold, and
    // 0x40000000 entries would wrap to 0 in 32 bits. The lowest height has no positive counterpart
    // in 32 bits, so simply negating it would overflow.
    struct Case {
        const char* what;
        std::int64_t width;
        std::int64_t height;
        int bits;
        std::uint32_t clrUsed;
    } cases[] = {
        {"wider than 16384", 16385, 1, 24, 0},
        {"taller than 16384", 1, -16385, 24, 0},
        {"over 256 MiB of pixels", 16384, 4097, 1, 0},
        {"the lowest height", 1, INT32_MIN, 24, 0},
        {"a colour table too long for 16 bits", 1, 1, 8, 16384},
        {"an absurd colour table", 1, 1, 8, 0x40000000},
    };
    for (const Case& c : cases) {
        BmpFields s;
        s.width = static_cast<int>(c.width);
        s.height = static_cast<int>(c.height);
        s.bits = c.bits;
        s.clrUsed = c.clrUsed;
        // The file stays tiny whatever size its header claims.
        s.rows.assign(64, 0);
        EXPECT_FALSE(ReadDib(pictest::MakeBmp(s))) << c.what;
    }
    // 16384 * 4096 pixels of 4 bytes are exactly 256 MiB; one more row goes over the limit.
    EXPECT_TRUE(CheckDibGeometry(16384, 4096, 32)) << "the largest accepted picture";
    EXPECT_FALSE(CheckDibGeometry(16384, 4097, 32));
}

TEST(BmpImage, LaterHeadersAndGapsBeforeTheRowsAreHonoured)
{
    for (std::uint32_t headerSize : {40U, 52U, 56U, 108U, 124U}) {
        for (std::size_t gap : {0U, 1U, 37U}) {
            BmpFields s = Pal8(2, 2, 2, 2);
            s.headerSize = headerSize;
            s.gap = gap;
            // Each row is two pixels and two padding bytes. The ones stand at bytes 0 and 5, so
            // rows read from a wrong place, even one byte off, do not match both checks.
            s.rows = {1, 0, 0, 0, 0, 1, 0, 0};
            const auto dib = ReadDib(pictest::MakeBmp(s));
            ASSERT_TRUE(dib) << headerSize << " / " << gap;
            EXPECT_EQ(dib->Header().biSize, 40U) << "kept in the 40-byte form";
            const std::uint8_t* rows = dib->Data() + DibPixelBits(dib->Bytes());
            EXPECT_EQ(rows[0], 1) << headerSize << " / " << gap;
            EXPECT_EQ(rows[5], 1) << headerSize << " / " << gap;
        }
    }
}

TEST(BmpImage, AnOffsetThatPointsBackOrPastTheFileIsNotTrusted)
{
    // The first two offsets point into the file header and the third lies far past the end. The
    // rows really begin at 14 + 40 + 8 = 62.
    for (std::uint32_t offBits : {0U, 10U, 1000000U}) {
        BmpFields s = Pal8(2, 1, 2, 2);
        s.rows = {1, 0, 0, 0};
        Bytes bytes = pictest::MakeBmp(s);
        // The offset field is bytes 10 to 13, low byte first. Three bytes are enough, as 1000000
        // is 0x0F4240 and the fourth is already zero for an offset this small.
        bytes[10] = static_cast<std::uint8_t>(offBits);
        bytes[11] = static_cast<std::uint8_t>(offBits >> 8);
        bytes[12] = static_cast<std::uint8_t>(offBits >> 16);
        const auto dib = ReadDib(bytes);
        ASSERT_TRUE(dib) << offBits;
        EXPECT_EQ(dib->Data()[DibPixelBits(dib->Bytes())], 1) << "rows right after the table";
    }
}

// A bitmap file whose rows begin inside the table the colour count implies
// (256 entries for 8 bits) holds a shorter table: the rows are read where
// the file says, and the entries it does not hold are black.
TEST(BmpImage, RowsThatBeginInsideTheImpliedColourTableAreReadWhereTheFileSays)
{
    BmpFields s = Pal8(4, 2, 0, 2);
    s.colors = {0xFF0000, 0x00FF00};
    s.rows = {1, 0, 1, 0, 0, 1, 0, 1};
    const Bytes bytes = pictest::MakeBmp(s);
    // Makes sure the file is the one wanted: its rows begin at 62, where a full table would put
    // them at 14 + 40 + 1024 = 1078.
    ASSERT_EQ(GetLe32(bytes.data() + 10), 14U + 40U + 8U);
    const auto dib = ReadDib(bytes);
    ASSERT_TRUE(dib);
    EXPECT_EQ(DibColorCount(dib->Bytes()), 256U);
    const std::uint8_t* table = dib->Data() + 40;
    EXPECT_EQ(GetLe32(table), 0xFF0000U);
    EXPECT_EQ(GetLe32(table + 4), 0x00FF00U);
    EXPECT_EQ(GetLe32(table + 8), 0U) << "an entry the file does not hold";
    // In the block the table has its full 256 entries, so the rows move to 40 + 1024 = 1064, and
    // they must still be the file's own bytes.
    const std::uint8_t* rows = dib->Data() + DibPixelBits(dib->Bytes());
    EXPECT_EQ((Bytes{rows, rows + 8}), s.rows);
}

TEST(BmpImage, BitfieldMasksComeFromBehindTheHeaderOrFromInsideIt)
{
    // With a 40-byte header the masks follow it, while the 108-byte header holds them itself, at
    // the same offset 40. Both must end up in one form: header, 12 bytes of masks, then the rows
    // at 52.
    for (std::uint32_t headerSize : {40U, 108U}) {
        BmpFields s;
        s.bits = 16;
        s.compression = 3;
        s.headerSize = headerSize;
        s.masks = {0xF800, 0x07E0, 0x001F};
        s.rows.assign(8, 0);
        const auto dib = ReadDib(pictest::MakeBmp(s));
        ASSERT_TRUE(dib) << headerSize;
        EXPECT_EQ(DibMaskBytes(dib->Bytes()), 12U);
        EXPECT_EQ(GetLe32(dib->Data() + 40), 0xF800U) << headerSize;
        EXPECT_EQ(GetLe32(dib->Data() + 48), 0x001FU) << headerSize;
        EXPECT_EQ(DibPixelBits(dib->Bytes()), 52U);
    }
}

TEST(BmpImage, WritesTheStandardFileHeaderAtTheFileStart)
{
    // biClrUsed is zero here although the table is full, so the written file differs from the
    // original in that field.
    BmpFields s = Pal8(3, 2, 0, 256);
    const Bytes original = pictest::MakeBmp(s);
    const auto dib = ReadDib(original);
    ASSERT_TRUE(dib);
    CMemFile out;
    CArchive ar(&out, CArchive::store);
    ASSERT_TRUE(WriteBmpImage(ar, *dib));
    const Bytes& written = out.Bytes();
    ASSERT_EQ(written.size(), original.size());
    EXPECT_EQ(GetLe16(written.data()), 0x4D42);
    EXPECT_EQ(GetLe32(written.data() + 2), 14 + dib->Size()) << "bfSize";
    EXPECT_EQ(GetLe32(written.data() + 6), 0U) << "reserved words";
    EXPECT_EQ(GetLe32(written.data() + 10), 14U + 40U + 1024U) << "bfOffBits";
    EXPECT_EQ(GetLe32(written.data() + 14 + 32), 256U) << "biClrUsed as the reader filled it in";
    // The first 32 bytes of the info header are compared, up to biClrUsed at file offset 46. The
    // comparison goes on at 54, behind the header, because the reader changed 0 to 256 there.
    EXPECT_TRUE(std::equal(written.begin() + 14, written.begin() + 46, original.begin() + 14)) << "header";
    EXPECT_TRUE(std::equal(written.begin() + 54, written.end(), original.begin() + 54)) << "table and rows";
}

TEST(BmpImage, InsideADrawingTheOffsetCountsFromTheFileStartAndReadsBack)
{
    BmpFields s;
    s.width = 1;
    s.height = 1;
    s.rows = {0x11, 0x22, 0x33, 0};
    const auto dib = ReadDib(pictest::MakeBmp(s));
    ASSERT_TRUE(dib);
    CMemFile file;
    CArchive out(&file, CArchive::store);
    // Bytes in front of the image, as in a drawing's file, so that an offset counted from the
    // image's own start would give 54 and not 472.
    const Bytes prefix(418, 0xAB);
    out.Write(prefix.data(), prefix.size());
    ASSERT_TRUE(WriteBmpImage(out, *dib));
    EXPECT_EQ(GetLe32(file.Bytes().data() + 418 + 10), 418U + 54U);

    CMemFile in(file.Bytes());
    CArchive ar(&in, CArchive::load);
    Bytes skipped(418);
    // The archive must stand at the image's first byte before the reader is called.
    ar.Read(skipped.data(), skipped.size());
    // The stored offset counts from the start of the file and not of the image, so the reader has
    // to be told where the image lies.
    const auto back = ReadBmpImage(ar, BmpPlacement::inDrawing);
    ASSERT_TRUE(back);
    // One pixel at 24 bits has neither masks nor table, so its blue byte comes right after the
    // 40-byte header and its red byte at 42.
    EXPECT_EQ(back->Data()[40], 0x11);
    EXPECT_EQ(back->Data()[42], 0x33);
}

}  // namespace

namespace {

TEST(Dib, TheOlderTwelveByteHeaderIsSizedByItsBitCountWithThreeByteEntries)
{
    for (const auto& [bits, colors] : {std::pair{1, 2U}, {4, 16U}, {8, 256U}, {24, 0U}}) {
        // Header, table of 3-byte entries and 4 bytes for a row: at 8 bits 12 + 768 + 4 = 784.
        PackedDib dib(12 + 3 * colors + 4);
        PutLe32(dib.Data(), 12);
        // In this header the bit count is at byte 10. It has no field for the colours used, so the
        // count follows from the depth alone.
        PutLe16(dib.Data() + 10, static_cast<std::uint16_t>(bits));
        EXPECT_EQ(DibColorCount(dib.Bytes()), colors) << bits;
        EXPECT_EQ(DibColorTableBytes(dib.Bytes()), 3U * colors) << bits;
        EXPECT_EQ(DibPixelBits(dib.Bytes()), 12U + 3U * colors) << bits;
        if (colors > 0) {
            dib.Data()[12 + 3 * (colors - 1)] = 0x30;      // blue of the last entry
            dib.Data()[12 + 3 * (colors - 1) + 2] = 0x10;  // red
            const tansy::HPALETTE palette = PaletteFromDib(dib);
            ASSERT_NE(palette, nullptr) << bits;
            // The table stores blue first and the palette red first, so the two must swap places.
            // Green is not written above; the expected 0 rests on a new block being zeroed.
            EXPECT_EQ(palette->palPalEntry.back(), (tansy::PALETTEENTRY{0x10, 0, 0x30, 0})) << bits;
        } else {
            EXPECT_EQ(PaletteFromDib(dib), nullptr);
        }
    }
}

}  // namespace

namespace {

// One format for both ways of reading. The name becomes part of the test's name, so it must be
// unique and made of letters, digits and underscores. A negative height means rows stored top
// first, and masks are given for BI_BITFIELDS.
struct StreamCase {
    const char* name;
    int width;
    int height;
    int bits;
    std::uint32_t compression;
    std::vector<std::uint32_t> masks;
    int colors;
};

// Rows of random bytes for the case, with a colour table of as many
// entries as it asks for.
BmpFields StreamFields(const StreamCase& c)
{
    BmpFields s;
    s.width = c.width;
    s.height = c.height;
    s.bits = c.bits;
    s.compression = c.compression;
    s.masks = c.masks;
    // A seed taken from the case gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(static_cast<unsigned>(c.width * 31 + c.bits));
    for (int i = 0; i < c.colors; ++i) {
        s.colors.push_back(random() & 0xFFFFFF);
    }
    // A height of -97 still means 97 rows; the sign must not reach the size below.
    const std::size_t rows = static_cast<std::size_t>(std::abs(c.height));
    s.rows.resize(DibStride(static_cast<std::uint64_t>(c.width), static_cast<std::uint16_t>(c.bits)) * rows);
    // The padding gets random bytes as well, so a converter that took padding for pixels would be
    // noticed.
    for (std::uint8_t& b : s.rows) {
        b = static_cast<std::uint8_t>(random());
    }
    return s;
}

std::optional<DibPicture> ReadStreamed(const Bytes& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    return ReadBmpPicture(ar);
}

class BmpStreaming : public testing::TestWithParam<StreamCase> {};

// A bitmap file's rows are turned into device pixels as they are read, a
// band of rows at a time; the picture must be pixel for pixel the one that
// reading the whole block and converting it gives, with the same header and
// colour table, and a file cut short by a byte is refused by both.
TEST_P(BmpStreaming, GivesThePixelsOfTheWholeBlockConverted)
{
    const Bytes bytes = pictest::MakeBmp(StreamFields(GetParam()));
    // Reading the whole block and converting it is the reference the streamed picture is measured
    // against.
    const std::optional<PackedDib> whole = ReadDib(bytes);
    ASSERT_TRUE(whole);
    const std::unique_ptr<tansy::CBitmap> expected = ConvertDibPixels(*whole);
    ASSERT_TRUE(expected);
    const std::optional<DibPicture> streamed = ReadStreamed(bytes);
    ASSERT_TRUE(streamed);
    ASSERT_TRUE(streamed->bitmap);
    ASSERT_EQ(streamed->bitmap->Width(), expected->Width());
    ASSERT_EQ(streamed->bitmap->Height(), expected->Height());
    for (int y = 0; y < expected->Height(); ++y) {
        for (int x = 0; x < expected->Width(); ++x) {
            // Stops at the first wrong pixel, as a shifted picture of 2000 by 100 could otherwise
            // report 200000 failures.
            ASSERT_EQ(streamed->bitmap->Pixel(x, y), expected->Pixel(x, y)) << x << "," << y;
        }
    }
    const std::size_t headerParts = DibPixelBits(whole->Bytes());
    // The streamed block need not be as long as the whole one, so it is required to hold at least
    // the parts before the rows, which also keeps the comparison below within its bytes.
    ASSERT_GE(streamed->dib.Size(), headerParts);
    EXPECT_TRUE(std::equal(whole->Data(), whole->Data() + headerParts, streamed->dib.Data()));

    // The missing byte may be mere padding: 13 pixels at 24 bits use 39 of a row's 40 bytes, and
    // the file is still refused.
    const Bytes cut(bytes.begin(), bytes.end() - 1);
    EXPECT_FALSE(ReadDib(cut));
    EXPECT_FALSE(ReadStreamed(cut));
}

// Wide rows make bands of a few dozen rows, so the taller cases cross
// several bands and end on a partial one.
INSTANTIATE_TEST_SUITE_P(
    Formats, BmpStreaming,
    testing::Values(StreamCase{"rgb24_bands", 2000, 100, 24, BI_RGB, {}, 0},
                    StreamCase{"rgb24_top_down", 2000, -97, 24, BI_RGB, {}, 0},
                    StreamCase{"rgb24_padded", 13, 9, 24, BI_RGB, {}, 0},
                    StreamCase{"pal8_bands", 3001, 90, 8, BI_RGB, {}, 256},
                    StreamCase{"pal4", 37, 11, 4, BI_RGB, {}, 16}, StreamCase{"pal1", 45, 7, 1, BI_RGB, {}, 2},
                    StreamCase{"rgb16", 21, 10, 16, BI_RGB, {}, 0},
                    StreamCase{"bitfields16", 19, 6, 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, 0},
                    StreamCase{"rgb32", 17, 8, 32, BI_RGB, {}, 0},
                    StreamCase{"bitfields32", 15, 5, 32, BI_BITFIELDS, {0xFF0000, 0xFF00, 0xFF}, 0}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
