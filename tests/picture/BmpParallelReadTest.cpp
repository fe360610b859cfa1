// A large bitmap read from a disk file by several threads, each its own
// rows at their offset: the same pixels as reading it in order, the file
// left just after the rows, and a fault in any one thread failing the
// whole picture. Under a deferral the rows are read later, from the file
// as it was, or not at all when that file changed.
#include "picture/BmpImage.h"
#include "picture/DeferredRows.h"
#include "picture/DibLimits.h"
#include "platform/core/ParallelRows.h"
#include "tests/picture/PictureFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <new>
#include <random>
#include <string>

using pictest::BmpFields;
using pictest::Bytes;
using tansy::CArchive;
using tansy::CDiskFile;
using tansy::CFileException;
using tansy::CMemFile;

namespace {

// What follows the image in the file, to show that the next read finds it.
constexpr std::uint32_t kTrailer = 0x5458454EU;

struct BigCase {
    const char* name;
    int width;
    int height;  // negative: rows top first
    int bits;
};

// Rows of random bytes, with a full colour table for the indexed depths.
Bytes BigBmp(const BigCase& c)
{
    BmpFields s;
    s.width = c.width;
    s.height = c.height;
    s.bits = c.bits;
    std::mt19937 random(static_cast<unsigned>(c.width + c.bits));
    for (int i = 0; c.bits <= 8 && i < (1 << c.bits); ++i) {
        s.colors.push_back(random() & 0xFFFFFF);
    }
    s.rows.resize(DibStride(static_cast<std::uint64_t>(c.width), static_cast<std::uint16_t>(c.bits)) *
                  static_cast<std::size_t>(std::abs(c.height)));
    for (std::uint8_t& b : s.rows) {
        b = static_cast<std::uint8_t>(random());
    }
    return pictest::MakeBmp(s);
}

// Whether this machine splits a picture of this size among threads at all.
bool ReadInBands(const BigCase& c)
{
    const int rows = std::abs(c.height);
    return RowBandCount(rows, static_cast<std::size_t>(c.width) * static_cast<std::size_t>(rows)) > 1;
}

// The image with the trailer after it, as a reader finds it in a file.
Bytes WithTrailer(Bytes image)
{
    pictest::Put32(image, kTrailer);
    return image;
}

std::optional<DibPicture> ReadInOrder(const Bytes& bytes)
{
    // Bytes in memory have no reads at offsets: the rows come in order.
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    return ReadBmpPicture(ar);
}

void ExpectSamePixels(const tansy::CBitmap& got, const tansy::CBitmap& expected)
{
    ASSERT_EQ(got.Width(), expected.Width());
    ASSERT_EQ(got.Height(), expected.Height());
    const auto rowBytes = static_cast<std::size_t>(expected.BytesPerLine());
    for (int y = 0; y < expected.Height(); ++y) {
        ASSERT_EQ(std::memcmp(got.Scanline(y), expected.Scanline(y), rowBytes), 0) << "row " << y;
    }
}

class BmpParallelRead : public testing::TestWithParam<BigCase> {};

TEST_P(BmpParallelRead, GivesThePixelsOfTheReadInOrderAndStopsAfterTheRows)
{
    if (!ReadInBands(GetParam())) {
        GTEST_SKIP() << "one core: pictures are read in order here";
    }
    const Bytes image = BigBmp(GetParam());
    const std::optional<DibPicture> expected = ReadInOrder(image);
    ASSERT_TRUE(expected && expected->bitmap);

    const pwtest::TempDir dir;
    const std::string path = dir.File("BIG.BMP");
    pwtest::WriteFile(path, WithTrailer(image));
    CDiskFile file(path, CDiskFile::modeRead);
    CArchive ar(&file, CArchive::load);
    const std::optional<DibPicture> got = ReadBmpPicture(ar);
    ASSERT_TRUE(got && got->bitmap);
    ExpectSamePixels(*got->bitmap, *expected->bitmap);
    EXPECT_EQ(got->dib.Size(), expected->dib.Size());
    EXPECT_TRUE(std::equal(got->dib.Data(), got->dib.Data() + got->dib.Size(), expected->dib.Data()));
    EXPECT_EQ(file.GetPosition(), image.size());
    EXPECT_EQ(ar.ReadDWord(), kTrailer);

    // Cut inside the last row: refused, as when read in order.
    const Bytes cut(image.begin(), image.end() - 1);
    pwtest::WriteFile(path, cut);
    CDiskFile cutFile(path, CDiskFile::modeRead);
    CArchive cutAr(&cutFile, CArchive::load);
    EXPECT_FALSE(ReadBmpPicture(cutAr));
    EXPECT_FALSE(ReadInOrder(cut));
}

// Sizes that do not divide into the bands evenly, so the last band is short.
INSTANTIATE_TEST_SUITE_P(Large, BmpParallelRead,
                         testing::Values(BigCase{"bottom_up_rgb24", 1031, 1019, 24},
                                         BigCase{"top_down_rgb24", 1031, -1019, 24},
                                         BigCase{"bottom_up_pal8", 1101, 997, 8}),
                         [](const auto& row) { return std::string(row.param.name); });

enum class Fault { shortRead, readError, noMemory };

// Bytes in memory that read at offsets too, and meet the given fault when a
// read at an offset reaches faultAt: a file that shrinks under the reader,
// a disk that fails, or a buffer that cannot be had, in one of the threads.
class CFaultyFile final : public tansy::CFile, private tansy::CPositionalReads {
public:
    CFaultyFile(Bytes bytes, std::uint64_t faultAt, Fault fault)
        : m_bytes(std::move(bytes)), m_faultAt(faultAt), m_fault(fault)
    {
    }

    std::size_t Read(void* buffer, std::size_t count) override
    {
        const std::size_t n = ReadAt(m_position, buffer, count);
        m_position += n;
        return n;
    }
    void Write(const void*, std::size_t) override {}
    std::uint64_t GetLength() const override { return m_bytes.size(); }
    std::uint64_t GetPosition() const override { return m_position; }
    tansy::CPositionalReads* PositionalReads() override { return this; }

private:
    std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t count) const override
    {
        std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, m_bytes.size() - offset));
        if (offset <= m_faultAt && m_faultAt < offset + n) {
            if (m_fault == Fault::readError) {
                throw CFileException(CFileException::generic, "FAULTY.BMP");
            }
            if (m_fault == Fault::noMemory) {
                throw std::bad_alloc();
            }
            n = static_cast<std::size_t>(m_faultAt - offset);
        }
        if (n > 0) {
            std::memcpy(buffer, m_bytes.data() + offset, n);
        }
        return n;
    }
    void Seek(std::uint64_t offset) override { m_position = offset; }

    Bytes m_bytes;
    std::uint64_t m_faultAt;
    Fault m_fault;
    std::uint64_t m_position = 0;
};

// A fault in the first rows, in the middle or in the last: whichever thread
// meets it, the whole read fails as the fault says, never with half a picture.
TEST(BmpParallelReadFaults, AnyBandsFaultFailsTheWholePicture)
{
    const BigCase big{"rgb24", 1031, 1019, 24};
    if (!ReadInBands(big)) {
        GTEST_SKIP() << "one core: pictures are read in order here";
    }
    const Bytes image = BigBmp(big);
    const std::size_t rowsAt = image.size() - DibStride(1031, 24) * 1019;
    for (const std::uint64_t faultAt : {rowsAt + 10, rowsAt + (image.size() - rowsAt) / 2, image.size() - 1}) {
        for (const Fault fault : {Fault::shortRead, Fault::readError, Fault::noMemory}) {
            CFaultyFile file(image, faultAt, fault);
            CArchive ar(&file, CArchive::load);
            const auto context = "fault " + std::to_string(static_cast<int>(fault)) + " at " + std::to_string(faultAt);
            switch (fault) {
            case Fault::shortRead:
                EXPECT_FALSE(ReadBmpPicture(ar)) << context;
                break;
            case Fault::readError:
                EXPECT_THROW(ReadBmpPicture(ar), CFileException) << context;
                break;
            case Fault::noMemory:
                EXPECT_THROW(ReadBmpPicture(ar), std::bad_alloc) << context;
                break;
            }
        }
    }
    // Without a fault the same file gives the picture.
    CFaultyFile whole(image, image.size(), Fault::readError);
    CArchive ar(&whole, CArchive::load);
    const std::optional<DibPicture> got = ReadBmpPicture(ar);
    const std::optional<DibPicture> expected = ReadInOrder(image);
    ASSERT_TRUE(got && got->bitmap && expected && expected->bitmap);
    ExpectSamePixels(*got->bitmap, *expected->bitmap);
    EXPECT_EQ(whole.GetPosition(), image.size());
}

// Reads path's picture under a deferral; the rows left to it, the picture
// and whether the archive stood just before the trailer afterwards.
struct DeferredRead {
    std::optional<DibPicture> picture;
    std::unique_ptr<CDeferredRows> rows;
    bool atTrailer = false;
};

DeferredRead ReadDeferred(const std::string& path)
{
    DeferredRead read;
    CRowDeferral deferral;
    CDiskFile file(path, CDiskFile::modeRead);
    CArchive ar(&file, CArchive::load);
    read.picture = ReadBmpPicture(ar);
    read.atTrailer = ar.ReadDWord() == kTrailer;
    read.rows = deferral.Take();
    return read;
}

TEST(BmpDeferredRows, AreReadLaterFromTheFileAsItWasWhenThePictureBegan)
{
    const BigCase big{"rgb24", 1031, -1019, 24};
    if (!ReadInBands(big)) {
        GTEST_SKIP() << "one core: pictures are read in order here";
    }
    const Bytes image = BigBmp(big);
    const std::optional<DibPicture> expected = ReadInOrder(image);
    ASSERT_TRUE(expected && expected->bitmap);
    const Bytes bytes = WithTrailer(image);
    const pwtest::TempDir dir;
    const std::string path = dir.File("BIG.BMP");
    const std::string other = dir.File("OTHER.BMP");
    Bytes changed = bytes;
    std::fill(changed.end() - 1000, changed.end() - 4, std::uint8_t{0x55});

    enum class Then { nothing, replacedAsASaveDoes, writtenInPlace, cut };
    struct Case {
        const char* what;
        Then then;
        bool whole;
    } const cases[] = {
        {"left alone", Then::nothing, true},
        {"replaced by a new file", Then::replacedAsASaveDoes, true},
        {"written over in its place", Then::writtenInPlace, false},
        {"cut short in its place", Then::cut, false},
    };
    for (const Case& c : cases) {
        pwtest::WriteFile(path, bytes);
        DeferredRead read = ReadDeferred(path);
        ASSERT_TRUE(read.picture && read.picture->bitmap) << c.what;
        ASSERT_NE(read.rows, nullptr) << c.what;
        EXPECT_TRUE(read.atTrailer) << c.what;
        const auto before = std::filesystem::last_write_time(path);
        switch (c.then) {
        case Then::nothing:
            break;
        case Then::replacedAsASaveDoes:
            pwtest::WriteFile(other, changed);
            std::filesystem::rename(other, path);
            break;
        case Then::writtenInPlace:
            pwtest::WriteFile(path, changed);
            // A write within the clock's tick may keep the old time.
            std::filesystem::last_write_time(path, before + std::chrono::seconds(1));
            break;
        case Then::cut:
            std::filesystem::resize_file(path, image.size() / 2);
            break;
        }
        EXPECT_EQ(read.rows->Wait(), c.whole) << c.what;
        EXPECT_TRUE(read.rows->IsOver()) << c.what;
        if (c.whole) {
            ExpectSamePixels(*read.picture->bitmap, *expected->bitmap);
        } else {
            const tansy::CBitmap white(1031, 1019, 0xFFFFFFFFU);
            ExpectSamePixels(*read.picture->bitmap, white);
        }
    }
}

TEST(BmpDeferredRows, OnlyALargePictureFromADiskFileLeavesItsRows)
{
    const pwtest::TempDir dir;
    const std::string path = dir.File("SMALL.BMP");
    pwtest::WriteFile(path, WithTrailer(BigBmp(BigCase{"small", 64, 48, 24})));
    DeferredRead read = ReadDeferred(path);
    ASSERT_TRUE(read.picture && read.picture->bitmap);
    EXPECT_EQ(read.rows, nullptr);
    EXPECT_TRUE(read.atTrailer);

    // In memory, a large picture is read at once, under a deferral or not.
    const Bytes big = BigBmp(BigCase{"rgb24", 1031, 1019, 24});
    CRowDeferral deferral;
    CMemFile file(big);
    CArchive ar(&file, CArchive::load);
    EXPECT_TRUE(ReadBmpPicture(ar));
    EXPECT_EQ(deferral.Take(), nullptr);
}

}  // namespace
