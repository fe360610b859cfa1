// The GIF decoder: the signature, the colour tables and the depth they give,
// the blocks before the first image, LZW data of every shape, row placement.
#include "picture/GifImage.h"
#include "picture/DibConvert.h"
#include "picture/Picture.h"
#include "tests/picture/PictureFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using pictest::Bytes;
using pictest::CGifWriter;
using tansy::CArchive;
using tansy::CMemFile;

namespace {

// Runs the decoder over a file held in memory. A refused file comes back as an empty optional.
// Nothing is caught here, so an exception out of the decoder fails the test instead of counting as
// a refusal.
std::optional<PackedDib> Decode(const Bytes& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    return ReadGifImage(ar);
}

// Pixel values of a w x h image, varied enough to exercise the code table.
Bytes Pattern(int w, int h, int colors, unsigned seed = 1)
{
    // The seed is fixed, so each run sees the same image; tests that need two different images
    // pass two seeds.
    std::mt19937 rng(seed);
    Bytes p(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::size_t i = 0; i < p.size(); ++i) {
        // About one pixel in four is random and the others follow i / 7, which gives stretches of
        // seven equal values. The stretches build longer strings in the code table and the random
        // pixels break them up. The remainder keeps each value below colors.
        p[i] = static_cast<std::uint8_t>((rng() % 4 == 0 ? rng() : i / 7) % static_cast<unsigned>(colors));
    }
    return p;
}

// The colour index of pixel (x, y), top row first, read back from the DIB.
int IndexAt(const PackedDib& dib, int x, int y)
{
    const BITMAPINFOHEADER h = dib.Header();
    const std::size_t stride = DibStride(static_cast<std::uint64_t>(h.biWidth), h.biBitCount);
    // The DIB stores its bottom row first: with a height of 5, row y = 0 is the fifth stored row,
    // 4 * stride past the start of the pixels. This relies on a positive biHeight.
    const std::uint8_t* row = dib.Data() + DibPixelBits(dib.Bytes()) + (h.biHeight - 1 - y) * stride;
    switch (h.biBitCount) {
    case 1:
        // The leftmost pixel sits in the highest bit: x = 10 is in byte 1, shifted down by 5.
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
        // The even pixel of a pair is the high half of the byte, so x = 4 and x = 5 share byte 2,
        // high half first.
        return (x & 1) != 0 ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    default:
        return row[x];
    }
}

// Flattens the DIB to one byte per pixel, top row first and without row padding. That is the
// layout of Pattern, so the result compares directly with the pixels given to the writer.
Bytes Indices(const PackedDib& dib)
{
    const BITMAPINFOHEADER h = dib.Header();
    Bytes out;
    for (int y = 0; y < h.biHeight; ++y) {
        for (int x = 0; x < h.biWidth; ++x) {
            out.push_back(static_cast<std::uint8_t>(IndexAt(dib, x, y)));
        }
    }
    return out;
}

TEST(GifImage, TheSignatureTestAcceptsBothVersionsAndNothingElse)
{
    // The cases pin down the form and not just two fixed strings: digits in the fourth and fifth
    // places and a letter in the last, which is why GIF00A passes. The characters '@' and '{' are
    // the direct neighbours of 'A' and 'z', so a range check that is off by one shows up here.
    const struct {
        const char* signature;
        bool accepted;
    } cases[] = {{"GIF87a", true},  {"GIF89a", true},  {"GIF00A", true},  {"GIF8Xa", false},
                 {"GIFX9a", false}, {"GIF89{", false}, {"GIF89@", false}, {"GIB89a", false}};
    for (const auto& c : cases) {
        const Bytes gif = CGifWriter(c.signature).Image(4, 4, Pattern(4, 4, 4)).Trailer().Take();
        EXPECT_EQ(Decode(gif).has_value(), c.accepted) << c.signature;
    }
}

// A DIB here has 1, 4 or 8 bits per pixel, so the file's table is rounded up to the next of these:
// 4 and 8 entries give 4 bits, 32 entries give 8.
TEST(GifImage, TheColourTableDecidesTheDepth)
{
    const struct {
        int entries;
        int bits;
        std::uint32_t colors;
    } cases[] = {{2, 1, 2}, {4, 4, 16}, {8, 4, 16}, {16, 4, 16}, {32, 8, 256}, {128, 8, 256}, {256, 8, 256}};
    for (const auto& c : cases) {
        const Bytes pixels = Pattern(13, 5, c.entries);
        const auto dib = Decode(CGifWriter("GIF89a", c.entries, 13, 5).Image(13, 5, pixels).Trailer().Take());
        ASSERT_TRUE(dib) << c.entries;
        const BITMAPINFOHEADER h = dib->Header();
        EXPECT_EQ(h.biBitCount, c.bits) << c.entries;
        // The count is that of the full table for the depth, not of the entries in the file: 4
        // entries in the file still give 16.
        EXPECT_EQ(h.biClrUsed, c.colors) << c.entries;
        EXPECT_EQ(h.biClrImportant, c.colors) << c.entries;
        // Five rows, each padded to four bytes. A width of 13 takes 4, 8 or 16 bytes a row at 1, 4
        // or 8 bits, so the sizes are 20, 40 and 80.
        EXPECT_EQ(h.biSizeImage, DibStride(13, h.biBitCount) * 5) << c.entries;
        EXPECT_EQ(h.biCompression, 0U);
        EXPECT_EQ(Indices(*dib), pixels) << c.entries << " colours";
    }
}

TEST(GifImage, TheSortFlagDoesNotChangeTheTablesLength)
{
    const Bytes pixels = Pattern(9, 4, 256);
    Bytes gif = CGifWriter("GIF89a", 256, 9, 4).Image(9, 4, pixels).Trailer().Take();
    // Byte 10 holds the screen descriptor's flags, after six bytes of signature and four of size.
    // The low three bits give the table's length and bit 3 is the sort flag. A decoder that read
    // four bits as the length would expect far more than 256 entries and run into the image.
    gif[10] |= 0x08;
    const auto dib = Decode(gif);
    ASSERT_TRUE(dib) << "exactly 768 bytes of colours, then the image";
    EXPECT_EQ(Indices(*dib), pixels);
}

TEST(GifImage, EntriesBeyondTheFilesTableAreBlack)
{
    CGifWriter w("GIF89a", 4, 1, 1);
    w.SetGlobal(3, 0x123456);
    const auto dib = Decode(w.Image(1, 1, {3}).Trailer().Take());
    ASSERT_TRUE(dib);
    // The colour table starts right after the 40-byte header, four bytes an entry, so entry 3 is
    // at offset 12.
    const std::uint8_t* table = dib->Data() + 40;
    EXPECT_EQ((Bytes{table[12], table[13], table[14]}), (Bytes{0x56, 0x34, 0x12})) << "blue, green, red";
    // Four colours in the file make a 4-bit DIB with 16 entries; entries 4 to 15 have no colour in
    // the file and must be zero.
    for (int i = 4; i < 16; ++i) {
        EXPECT_EQ(GetLe32(table + std::ptrdiff_t{4} * i), 0U) << "entry " << i;
    }
}

TEST(GifImage, RowsAreFullyPaddedAndKeepTheirFirstPixel)
{
    // The widths lie on both sides of a four-byte boundary: at 1 bit, 32 pixels fill 4 bytes
    // exactly and 33 need 5, padded to 8.
    const struct {
        int entries;
        int width;
        std::uint32_t stride;
    } cases[] = {{2, 5, 4}, {16, 5, 4}, {256, 5, 8}, {16, 8, 4}, {2, 32, 4}, {2, 33, 8}, {256, 3000, 3000}};
    for (const auto& c : cases) {
        Bytes pixels = Pattern(c.width, 3, c.entries, 7);
        for (int y = 0; y < 3; ++y) {
            // The first pixel of each row gets the highest index, which is never 0, so a first
            // pixel that was lost or left unset cannot pass for a correct one.
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(c.width)] = static_cast<std::uint8_t>(c.entries - 1);
        }
        const auto dib = Decode(CGifWriter("GIF89a", c.entries, c.width, 3).Image(c.width, 3, pixels).Trailer().Take());
        ASSERT_TRUE(dib) << c.width;
        EXPECT_EQ(DibStride(static_cast<std::uint64_t>(c.width), dib->Header().biBitCount), c.stride);
        EXPECT_EQ(Indices(*dib), pixels) << c.entries << " colours, width " << c.width;
    }
}

TEST(GifImage, BlocksBeforeTheFirstImageAreSkippedAndLaterOnesNeverRead)
{
    const Bytes first = Pattern(4, 4, 4, 1);
    // The 600-byte comment spans three sub-blocks of 255, 255 and 90 bytes, so skipping has to
    // follow the chain to its zero byte. After the first image come a second one with other pixels
    // and two bytes that start no valid block; reading on would show up as wrong pixels or a
    // refusal.
    const Bytes gif = CGifWriter("GIF89a", 4)
                          .Extension(0xFF, Bytes(11, 'N'))
                          .Extension(0xF9, {1, 0, 0, 2})
                          .Extension(0xFE, Bytes(600, 'c'))
                          .Extension(0x01, Bytes(13, 0))
                          .Image(4, 4, first)
                          .Extension(0xF9, {0, 0, 0, 0})
                          .Image(4, 4, Pattern(4, 4, 4, 2))
                          .Raw({0x99, 0x98})
                          .Take();
    const auto dib = Decode(gif);
    ASSERT_TRUE(dib);
    EXPECT_EQ(Indices(*dib), first) << "the first frame of an animation";
}

TEST(GifImage, RefusesFilesWithoutAnImageOrAColourTable)
{
    // This file is 13 bytes of signature and screen descriptor, 12 of colours and 10 of image
    // descriptor, then the data. The cuts at 12, 20 and 30 bytes therefore fall inside the first,
    // second and third part.
    const Bytes image = CGifWriter("GIF89a", 4).Image(4, 4, Pattern(4, 4, 4)).Trailer().Take();
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"trailer first", CGifWriter().Trailer().Image(4, 4, Pattern(4, 4, 4)).Take()},
        {"an unknown block first", CGifWriter().Raw({0x00}).Image(4, 4, Pattern(4, 4, 4)).Take()},
        {"no image at all", CGifWriter().Extension(0xFE, {1, 2}).Take()},
        {"no colour table at all", CGifWriter("GIF89a", 0).Image(4, 4, Pattern(4, 4, 4)).Take()},
        {"cut in the screen descriptor", Bytes(image.begin(), image.begin() + 12)},
        {"cut in the colour table", Bytes(image.begin(), image.begin() + 20)},
        {"cut in the image descriptor", Bytes(image.begin(), image.begin() + 30)},
        {"cut in the local colour table",
         [] {
             Bytes b = CGifWriter("GIF89a", 0).Image(4, 4, Pattern(4, 4, 4), 0, 16).Take();
             // Without a global table the local one starts at 13 + 10 = 23 and takes 48 bytes, so
             // 35 bytes end after its fourth colour.
             b.resize(35);
             return b;
         }()},
        {"an empty image", CGifWriter().Image(0, 4, {}).Take()},
        {"an image over 16384 wide", CGifWriter().Image(16385, 1, {}).Take()},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Decode(c.bytes)) << c.what;
    }
}

TEST(GifImage, ALocalColourTableIsThePicturesColours)
{
    const Bytes pixels = Pattern(6, 2, 256);
    const std::vector<std::uint32_t> colours(256, 0xABCDEF);
    const auto localOnly = Decode(CGifWriter("GIF89a", 0, 6, 2).Image(6, 2, pixels, 0, 256, false, colours).Take());
    ASSERT_TRUE(localOnly) << "a file with a local table and no global one opens";
    EXPECT_EQ(localOnly->Header().biBitCount, 8);
    // Entry 200 is read as a little-endian number. Blue comes first and the fourth byte is zero,
    // so it equals the 0xRRGGBB value given to the writer.
    EXPECT_EQ(GetLe32(localOnly->Data() + 40 + std::ptrdiff_t{4} * 200), 0xABCDEFU);
    EXPECT_EQ(Indices(*localOnly), pixels);

    const Bytes two = Pattern(6, 2, 2);
    const auto overGlobal =
        Decode(CGifWriter("GIF89a", 256, 6, 2).Image(6, 2, two, 0, 2, false, {0xFF0000, 0x00FF00}).Take());
    ASSERT_TRUE(overGlobal);
    EXPECT_EQ(overGlobal->Header().biBitCount, 1) << "the local table's size decides the depth";
    // Offset 44 is entry 1, just past the header and entry 0.
    EXPECT_EQ(GetLe32(overGlobal->Data() + 44), 0x00FF00U);
    EXPECT_EQ(Indices(*overGlobal), two);
}

TEST(GifImage, AnInterlacedImageHasItsRowsInTheirTruePlaces)
{
    // The later passes start at rows 4, 2 and 1, so small heights leave some of them empty: height
    // 1 uses only the first pass, height 2 the first and last, and height 3 skips just the second.
    // From height 5 on, all four passes have rows.
    for (int height : {1, 2, 3, 5, 8, 9, 17}) {
        const Bytes pixels = Pattern(3, height, 16, static_cast<unsigned>(height));
        const auto dib = Decode(CGifWriter("GIF89a", 16, 3, height).Image(3, height, pixels, 0, 0, true).Take());
        ASSERT_TRUE(dib) << height;
        EXPECT_EQ(Indices(*dib), pixels) << "height " << height;
    }
}

TEST(GifImage, DataThatStopsEarlyLeavesIndexZeroBehind)
{
    const int w = 40;
    const int h = 40;
    Bytes pixels(static_cast<std::size_t>(w * h), 3);
    Bytes gif = CGifWriter("GIF89a", 4, w, h).Image(w, h, pixels).Take();
    // Keep the code size and the first sub-block only, cut short.
    const std::size_t dataStart = 13 + 12 + 10;
    // Keeps the code size byte, the sub-block's length byte, which still announces more than
    // follows, and 20 data bytes. Those 160 bits hold the clear code and 33 codes for runs of 1 to
    // 33 pixels, 561 in all: fourteen rows of 40 and one pixel over.
    gif.resize(dataStart + 1 + 1 + 20);
    const auto dib = Decode(gif);
    ASSERT_TRUE(dib);
    const Bytes got = Indices(*dib);
    EXPECT_EQ(got.front(), 3) << "the rows decoded are there";
    EXPECT_EQ(got.back(), 0) << "the rows never reached keep index 0";
    // Storing the unfinished fifteenth row would leave 561 pixels of value 3, which is no multiple
    // of 40.
    EXPECT_EQ(std::count(got.begin(), got.end(), 3) % w, 0) << "a partly decoded row is not stored";
}

TEST(GifImage, ACodeSizeOutsideTwoToNineGivesIndexZeroThroughout)
{
    for (int codeSize : {0, 1, 10, 12}) {
        const Bytes pixels(16, 1);
        Bytes gif = CGifWriter("GIF89a", 4).Image(4, 4, {}).Take();
        // With no pixels the data is four bytes: the code size, a count of 1, one byte holding the
        // clear and end codes, and the closing zero.
        gif.resize(gif.size() - 4);  // drop the empty image's data
        gif.push_back(static_cast<std::uint8_t>(codeSize));
        gif.insert(gif.end(), {2, 0xFF, 0xFF, 0});
        // A bad code size is no reason to refuse the file: the picture opens at its full size with
        // index 0 everywhere.
        const auto dib = Decode(gif);
        ASSERT_TRUE(dib) << codeSize;
        EXPECT_EQ(Indices(*dib), Bytes(16, 0)) << "code size " << codeSize;
    }
}

// A 2 x 2 GIF of four colours whose image data is the given codes (code
// size 2: clear 4, end 5, new strings from 6), each with its bit width.
Bytes GifWithCodes(const std::vector<std::pair<int, int>>& codes)
{
    Bytes packed;
    std::uint32_t acc = 0;
    int bits = 0;
    for (auto [code, width] : codes) {
        // Codes are packed from the lowest bit up. The codes 4, 3 and 6 at 3 bits each give 0x19C:
        // 0x9C goes out as the first byte and the top bit of the 6 waits in acc for the next.
        acc |= static_cast<std::uint32_t>(code) << bits;
        bits += width;
        while (bits >= 8) {
            packed.push_back(static_cast<std::uint8_t>(acc));
            acc >>= 8;
            bits -= 8;
        }
    }
    packed.push_back(static_cast<std::uint8_t>(acc));
    Bytes gif = CGifWriter("GIF89a", 4, 2, 2).Image(2, 2, {}).Take();
    gif.resize(gif.size() - 4);  // the empty image's data
    gif.push_back(2);
    // All the codes go into one sub-block, so they must pack into at most 255 bytes.
    gif.push_back(static_cast<std::uint8_t>(packed.size()));
    gif.insert(gif.end(), packed.begin(), packed.end());
    gif.push_back(0);
    return gif;
}

TEST(GifImage, OddCodeStreamsDecodeSoundly)
{
    // An entry is added with each code after the first one following a clear. In 4, 3, 6, 1 the 6
    // is used while it is being defined, so it means the previous string plus its own first pixel,
    // 3 3. The 1 then defines 7, which fills the 3-bit range, and so the end code that follows is
    // 4 bits wide. Rows that no code reaches stay 0.
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> codes;
        Bytes expected;
    } cases[] = {
        {"a code beyond the next free one is decoded like it, extra rows are dropped",
         {{4, 3}, {1, 3}, {7, 3}, {6, 3}, {6, 3}, {1, 3}, {1, 3}, {5, 4}},
         {1, 1, 1, 1}},
        {"data without a leading clear code starts as after one", {{1, 3}, {2, 3}, {6, 3}, {5, 4}}, {1, 2, 1, 2}},
        {"the string being defined by its own code", {{4, 3}, {3, 3}, {6, 3}, {1, 3}, {5, 4}}, {3, 3, 3, 1}},
        {"repeated clear codes, then the end", {{4, 3}, {4, 3}, {2, 3}, {4, 3}, {3, 3}, {5, 3}}, {2, 3, 0, 0}},
        {"a first code after a clear that is no pixel gives pixel 0", {{4, 3}, {7, 3}, {1, 3}, {5, 3}}, {0, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        const auto dib = Decode(GifWithCodes(c.codes));
        ASSERT_TRUE(dib) << c.what;
        EXPECT_EQ(Indices(*dib), c.expected) << c.what;
    }
}

TEST(GifImage, LongRandomImagesRoundTripThroughAFullCodeTable)
{
    // 210000 pixels fill the 4096-entry table many times over, so this covers each code width from
    // 9 to 12 bits as well as the clear codes that the writer sends when the table is full.
    const Bytes pixels = Pattern(700, 300, 256, 11);
    const auto dib = Decode(CGifWriter("GIF89a", 256, 700, 300).Image(700, 300, pixels).Trailer().Take());
    ASSERT_TRUE(dib);
    EXPECT_EQ(Indices(*dib), pixels);
}

TEST(GifImage, ReadPictureGivesTheTableColours)
{
    CGifWriter w("GIF87a", 2, 2, 1);
    w.SetGlobal(0, 0x102030);
    w.SetGlobal(1, 0xFFEEDD);
    const auto bitmap = pictest::ReadPictureBytes(w.Image(2, 1, {1, 0}).Trailer().Take(), kPictureGifFile);
    ASSERT_TRUE(bitmap);
    // The first pixel has index 1. A device pixel is 0xRRGGBB with 0xFF in the top byte.
    EXPECT_EQ(bitmap->Pixel(0, 0), 0xFFFFEEDDU);
    EXPECT_EQ(bitmap->Pixel(1, 0), 0xFF102030U);
    EXPECT_FALSE(pictest::ReadPictureBytes(w.Take(), kPictureBitmapFile)) << "a GIF is no BMP";
}

// The picture path turns each row into device pixels as it arrives; it must
// give the very pixels of the DIB converted whole, for every depth, for
// interlaced rows, for values beyond the table, and for data that stops
// early, and carry the DIB's header and colour table for the palette.
TEST(GifImage, RowsTurnedIntoDevicePixelsAsTheyArriveMatchTheWholeDib)
{
    // Rows that no data reaches keep index 0, here a colour other than black.
    CGifWriter cutWriter("GIF89a", 4, 40, 40);
    cutWriter.SetGlobal(0, 0x336699);
    Bytes cut = cutWriter.Image(40, 40, Bytes(1600, 3)).Take();
    // The same cut as in the test of data that stops early: everything up to the first 20 data
    // bytes.
    cut.resize(13 + 12 + 10 + 1 + 1 + 20);
    const struct {
        const char* what;
        Bytes gif;
    } cases[] = {
        {"8 bits", CGifWriter("GIF89a", 256, 700, 30).Image(700, 30, Pattern(700, 30, 256, 5)).Trailer().Take()},
        {"4 bits, interlaced",
         CGifWriter("GIF89a", 16, 33, 17).Image(33, 17, Pattern(33, 17, 16, 6), 0, 0, true).Take()},
        {"1 bit", CGifWriter("GIF87a", 2, 19, 5).Image(19, 5, Pattern(19, 5, 2, 7)).Take()},
        {"values beyond a small table", CGifWriter("GIF89a", 4, 9, 9).Image(9, 9, Pattern(9, 9, 256, 8), 8).Take()},
        {"data that stops early", cut},
        {"a code beyond the next free one", GifWithCodes({{4, 3}, {1, 3}, {7, 3}, {6, 3}, {6, 3}, {5, 4}})},
    };
    for (const auto& c : cases) {
        const auto dib = Decode(c.gif);
        ASSERT_TRUE(dib) << c.what;
        // The reference goes the long way, decoding the whole DIB and then converting it; the same
        // bytes are then read again through ReadGifPicture. For indices beyond the table the test
        // names no colour, it only asks that both ways agree.
        const auto expected = ConvertDibPixels(*dib);
        ASSERT_TRUE(expected) << c.what;
        CMemFile file(c.gif);
        CArchive ar(&file, CArchive::load);
        const auto picture = ReadGifPicture(ar);
        ASSERT_TRUE(picture && picture->bitmap) << c.what;
        ASSERT_EQ(picture->bitmap->Width(), expected->Width()) << c.what;
        ASSERT_EQ(picture->bitmap->Height(), expected->Height()) << c.what;
        for (int y = 0; y < expected->Height(); ++y) {
            for (int x = 0; x < expected->Width(); ++x) {
                ASSERT_EQ(picture->bitmap->Pixel(x, y), expected->Pixel(x, y)) << c.what << ": " << x << "," << y;
            }
        }
        // DibPixelBits is the offset of the pixels, so the picture's DIB must end exactly where
        // they would begin: header and colour table, no rows.
        const std::size_t headerParts = DibPixelBits(dib->Bytes());
        ASSERT_EQ(picture->dib.Size(), headerParts) << c.what;
        EXPECT_TRUE(std::equal(dib->Data(), dib->Data() + headerParts, picture->dib.Data())) << c.what;
    }
}

}  // namespace
