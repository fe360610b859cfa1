// From BMP bytes to device pixels and back: every accepted format, the shared
// palette's rules, and the picture written at the screen's depth.
#include "picture/Picture.h"
#include "picture/BmpImage.h"
#include "picture/DibConvert.h"
#include "picture/PicturePalette.h"
#include "tests/picture/PictureFixtures.h"

#include <gtest/gtest.h>

using pictest::BmpFields;
using pictest::Bytes;
using tansy::CArchive;
using tansy::CArchiveException;
using tansy::CMemFile;

namespace {

// Device pixels read 0xAARRGGBB, and the expected ones here carry a full alpha byte.
constexpr std::uint32_t kBlack = 0xFF000000;

// Takes width times height values in one run, so the rows follow each other from the top with no
// padding and whole pictures compare with a single vector equality.
std::vector<std::uint32_t> Pixels(const tansy::CBitmap& b)
{
    return {b.Bits(), b.Bits() + static_cast<std::size_t>(b.Width()) * static_cast<std::size_t>(b.Height())};
}

struct FormatCase {
    // Printed when a check fails, because all the formats share one test body.
    const char* what;
    BmpFields fields;
    std::vector<std::uint32_t> expected;  // device pixels, top row first
};

// Fills in only what the format cases vary. sizeImage keeps its default, so it follows the length
// of the rows, and a case that needs an odd field changes the returned value.
BmpFields Bmp(int w, int h, int bits, Bytes rows, std::vector<std::uint32_t> colors = {}, std::uint32_t compression = 0,
              std::vector<std::uint32_t> masks = {})
{
    BmpFields s;
    s.width = w;
    s.height = h;
    s.bits = bits;
    s.rows = std::move(rows);
    s.colors = std::move(colors);
    // Counted from the member, because colors was moved from on the line before. No colours gives
    // 0.
    s.clrUsed = static_cast<std::uint32_t>(s.colors.size());
    s.compression = compression;
    s.masks = std::move(masks);
    return s;
}

// Indices 0 to 3 are black, red, green and blue, so they show up as K, R, G and B in the expected
// pixels.
const std::vector<std::uint32_t> kFour = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
constexpr std::uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, K = kBlack, W = 0xFFFFFFFF;

TEST(Picture, EveryAcceptedFormatGivesItsTruePixels)
{
    // Rows stand in file order, bottom first, but expected pixels start at the top. In the RLE8
    // case with a delta, 2 1, 1 2 and 0 0 give R R G K on the bottom row. Then 0 2 1 1 moves one
    // right and one up from the start of the middle row, and 1 3 puts one blue pixel at x = 1 of
    // the top row. The bytes after 0 1 are not read as pixels.
    const FormatCase cases[] = {
        {"1 bit, 9 wide: bit 7 is the left pixel",
         Bmp(9, 1, 1, {0x80, 0x80, 0, 0}, {0x000000, 0xFFFFFF}),
         {W, K, K, K, K, K, K, K, W}},
        {"4 bits: the high nibble is the left pixel", Bmp(3, 1, 4, {0x12, 0x30, 0, 0}, kFour), {R, G, B}},
        {"8 bits, bottom row first", Bmp(2, 2, 8, {1, 2, 0, 0, 3, 0, 0, 0}, kFour), {B, K, R, G}},
        {"8 bits, an index beyond the table is black", Bmp(2, 1, 8, {1, 9, 0, 0}, kFour), {R, K}},
        {"8 bits top-down",
         [] {
             auto s = Bmp(1, 2, 8, {1, 0, 0, 0, 2, 0, 0, 0}, kFour);
             // A negative height marks rows stored top first, so index 1, red, comes out above
             // index 2, green.
             s.height = -2;
             return s;
         }(),
         {R, G}},
        {"16 bits 5-5-5", Bmp(3, 1, 16, {0x00, 0x7C, 0xE0, 0x03, 0xFF, 0x7F, 0, 0}), {R, G, W}},
        {"16 bits 5-6-5 masks", Bmp(2, 1, 16, {0x00, 0xF8, 0x1F, 0x00}, {}, 3, {0xF800, 0x07E0, 0x001F}), {R, B}},
        {"16 bits 5-6-5 masks with a table",
         Bmp(1, 1, 16, {0xE0, 0x07, 0, 0}, kFour, 3, {0xF800, 0x07E0, 0x001F}),
         {G}},
        {"24 bits: blue, green, red", Bmp(2, 1, 24, {0x01, 0x02, 0x03, 0xFF, 0, 0, 0, 0}), {0xFF030201, B}},
        {"32 bits 8-8-8, the top byte ignored", Bmp(1, 1, 32, {0x01, 0x02, 0x03, 0x99}), {0xFF030201}},
        {"32 bits, masks in an unusual order",
         Bmp(1, 1, 32, {0x03, 0x02, 0x01, 0x00}, {}, 3, {0x000000FF, 0x0000FF00, 0x00FF0000}),
         {0xFF030201}},
        {"32 bits, 10-bit channels scaled to full range",
         Bmp(1, 1, 32, {0xFF, 0xFF, 0x0F, 0x00}, {}, 3, {0x3FF00000, 0x000FFC00, 0x000003FF}),
         {0xFF00FFFF}},
        {"RLE8: runs, end of line, delta, end of picture; unreached pixels index 0",
         Bmp(4, 3, 8, {2, 1, 1, 2, 0, 0, 0, 2, 1, 1, 1, 3, 0, 1, 9, 9}, kFour, 1),
         {K, B, K, K, K, K, K, K, R, R, G, K}},
        {"RLE8: absolute run of 3, padded", Bmp(4, 1, 8, {0, 3, 1, 2, 3, 0, 1, 1, 0, 1}, kFour, 1), {R, G, B, R}},
        {"RLE4: alternating run and odd absolute run",
         Bmp(4, 2, 4, {3, 0x12, 0, 0, 0, 3, 0x31, 0x20, 0, 1}, kFour, 2),
         {B, R, G, K, R, G, R, K}},
        {"RLE8: a run past the row end is clipped", Bmp(2, 2, 8, {5, 1, 0, 0, 1, 2}, kFour, 1), {G, K, R, R}},
        {"RLE8: a delta out of the picture ends it", Bmp(2, 2, 8, {1, 1, 0, 2, 0, 9, 1, 2}, kFour, 1), {K, K, R, K}},
    };
    for (const FormatCase& c : cases) {
        const auto bitmap = pictest::ReadPictureBytes(pictest::MakeBmp(c.fields), kPictureBitmapFile);
        // Must be an ASSERT, since the next lines dereference the picture.
        ASSERT_TRUE(bitmap) << c.what;
        // The height is not compared here because the field is -2 in the top-down case. A wrong
        // height still fails below, where the number of pixels would differ.
        EXPECT_EQ(bitmap->Width(), c.fields.width) << c.what;
        EXPECT_EQ(Pixels(*bitmap), c.expected) << c.what;
    }
}

// The largest 5-bit value, 31, and the largest 6-bit value, 63, have to become 255. Plain shifting
// would stop at 248 and 252, and white would turn slightly grey.
TEST(Picture, FiveAndSixBitChannelsReachFullWhite)
{
    const auto b555 = pictest::ReadPictureBytes(pictest::MakeBmp(Bmp(1, 1, 16, {0xFF, 0x7F, 0, 0})), 0);
    const auto b565 = pictest::ReadPictureBytes(
        pictest::MakeBmp(Bmp(1, 1, 16, {0xFF, 0xFF, 0, 0}, {}, 3, {0xF800, 0x07E0, 0x001F})), 0);
    ASSERT_TRUE(b555 && b565);
    EXPECT_EQ(b555->Pixel(0, 0), W);
    EXPECT_EQ(b565->Pixel(0, 0), W);
}

// Copies the entries of the palette that the last read left behind. The vector is sized from the
// entry count first, so the call has room for every entry.
std::vector<tansy::PALETTEENTRY> SharedPaletteEntries()
{
    std::vector<tansy::PALETTEENTRY> entries(static_cast<std::size_t>(g_picturePalette.GetEntryCount()));
    g_picturePalette.GetPaletteEntries(0, static_cast<unsigned>(entries.size()), entries.data());
    return entries;
}

// Reading a picture changes the shared palette, so each check stands directly behind the read it
// belongs to.
TEST(Picture, ThePaletteHoldsThePicturesColoursOrTheHalftonePalette)
{
    BmpFields pal8 = Bmp(1, 1, 8, {0, 0, 0, 0});
    pal8.colors.assign(256, 0x102030);
    // Zero used colours stands for the full table of the depth, here 2^8 = 256 entries.
    pal8.clrUsed = 0;
    ASSERT_TRUE(pictest::ReadPictureBytes(pictest::MakeBmp(pal8), kPictureInDrawing));
    ASSERT_EQ(g_picturePalette.GetEntryCount(), 256);
    // The last entry shows that the table was read to its end. 0x102030 splits into red 0x10,
    // green 0x20 and blue 0x30.
    EXPECT_EQ(SharedPaletteEntries()[255], (tansy::PALETTEENTRY{0x10, 0x20, 0x30, 0}));

    BmpFields pal20 = pal8;
    pal20.colors.assign(20, 0x0000FF);
    pal20.clrUsed = 20;
    ASSERT_TRUE(pictest::ReadPictureBytes(pictest::MakeBmp(pal20), kPictureInDrawing));
    // A shorter table keeps its own length and is not filled up to 256.
    EXPECT_EQ(g_picturePalette.GetEntryCount(), 20);

    for (int bits : {16, 24, 32}) {
        ASSERT_TRUE(pictest::ReadPictureBytes(pictest::MakeBmp(Bmp(1, 1, bits, {0, 0, 0, 0})), kPictureBitmapFile));
        // Compares the entries themselves rather than the handles.
        EXPECT_EQ(g_picturePalette.GetSafeHandle()->palPalEntry, tansy::CreateHalftonePalette()->palPalEntry)
            << bits << " bits: no colour table, so the halftone palette";
    }
}

TEST(Picture, ASecondPictureReplacesThePaletteAndARefusedOneLeavesItEmpty)
{
    ASSERT_TRUE(pictest::ReadPictureBytes(pictest::MakeBmp(Bmp(1, 1, 8, {1, 0, 0, 0}, kFour)), 0));
    // This copy of the handle keeps the first palette alive, so the second one cannot be created
    // at the same address and the inequality below means something.
    const tansy::HPALETTE first = g_picturePalette.GetSafeHandle();
    ASSERT_TRUE(pictest::ReadPictureBytes(pictest::MakeBmp(Bmp(1, 1, 8, {1, 0, 0, 0}, {0x123456, 0})), 0));
    EXPECT_NE(g_picturePalette.GetSafeHandle(), first);
    // One remaining owner is the local copy itself.
    EXPECT_EQ(first.use_count(), 1) << "the first palette is no longer held by the shared palette";
    EXPECT_EQ(g_picturePalette.GetEntryCount(), 2);

    // The wrong signature has the picture refused. The palette of the picture before it must be
    // gone as well, not stay behind as if it belonged to the new one.
    EXPECT_FALSE(pictest::ReadPictureBytes(Bytes{'B', 'A', 0, 0}, 0));
    EXPECT_EQ(g_picturePalette.GetSafeHandle(), nullptr);
}

// Calls ReadPicture directly, because ReadPictureBytes turns a refusal into null and would hide
// the cause.
TEST(Picture, ARefusedPictureThrowsTheGenericArchiveException)
{
    // The signature is right but the data ends after 2 of the file header's 14 bytes. The cause
    // must still be generic, not endOfFile.
    CMemFile file(Bytes{'B', 'M'});
    CArchive ar(&file, CArchive::load);
    try {
        ReadPicture(ar, kPictureBitmapFile);
        FAIL() << "a cut file header must be refused";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::generic);
    }
}

TEST(Picture, AFourBitPictureIsWrittenBackAtTheScreensDepth)
{
    // The bottom row 0x12 0x30 holds indices 1, 2, 3 and the top row 0x00 0x10 holds 0, 0, 1. The
    // last nibble of each second byte is padding.
    const auto bitmap =
        pictest::ReadPictureBytes(pictest::MakeBmp(Bmp(3, 2, 4, {0x12, 0x30, 0, 0, 0x00, 0x10, 0, 0}, kFour)), 0);
    ASSERT_TRUE(bitmap);
    CMemFile out;
    CArchive ar(&out, CArchive::store);
    WritePicture(ar, bitmap.get());
    const Bytes& bytes = out.Bytes();
    // The headers take 14 + 40 = 54 bytes. A row of 3 pixels is 9 bytes at 24 bits, padded to 12,
    // and there are two rows.
    ASSERT_EQ(bytes.size(), 54U + 2 * 12);
    // Offsets count from the start of the file, so biBitCount, at 14 in the info header, is at 14
    // + 14 = 28.
    EXPECT_EQ(GetLe16(bytes.data() + 28), 24) << "biBitCount";
    EXPECT_EQ(GetLe32(bytes.data() + 10), 54U) << "bfOffBits: no colour table";
    EXPECT_EQ(GetLe32(bytes.data() + 46), 0U) << "biClrUsed";
    EXPECT_EQ(GetLe32(bytes.data() + 34), 24U) << "biSizeImage";
    const Bytes firstRow(bytes.begin() + 54, bytes.begin() + 66);  // the bottom row
    // Red, green and blue, each stored as blue, green, red, then 3 bytes of padding.
    EXPECT_EQ(firstRow, (Bytes{0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0}));
    // Reading the written file back shows that the change of depth lost no colour.
    const auto back = pictest::ReadPictureBytes(bytes, 0);
    ASSERT_TRUE(back);
    EXPECT_EQ(Pixels(*back), Pixels(*bitmap));
}

TEST(Picture, WritingWithoutAPictureThrowsTheGenericArchiveException)
{
    CMemFile out;
    CArchive ar(&out, CArchive::store);
    try {
        WritePicture(ar, nullptr);
        FAIL() << "no picture must not be written";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::generic);
    }
    // The refusal has to come before the first byte is written, or the file would hold the start
    // of a picture.
    EXPECT_TRUE(out.Bytes().empty());
}

TEST(Picture, DibFromDeviceBitmapKeepsEveryPixelAndPadsRows)
{
    tansy::CBitmap bitmap(5, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Gives each pixel its own colour, so a swapped row, column or channel shows. The
            // largest sum, at x = 4 and y = 2, is 0x468ACE, so no channel carries into the next.
            bitmap.SetPixel(x, y, 0xFF000000U | static_cast<std::uint32_t>(x * 0x112233 + y * 0x010101));
        }
    }
    const auto dib = DibFromDeviceBitmap(&bitmap, nullptr);
    ASSERT_TRUE(dib);
    // 5 pixels take 15 bytes, padded to 16. A width whose rows needed no padding would not test
    // this.
    EXPECT_EQ(dib->Header().biSizeImage, 3U * 16U);
    const auto back = DeviceBitmapFromDib(*dib, false, nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(Pixels(*back), Pixels(bitmap));
}

}  // namespace
