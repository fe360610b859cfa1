/*
 * Checks the byte layout and the failure behaviour of CArchive, first over files in memory and
 * then over files on disk. A storing archive fills a file, and a loading archive over the same
 * bytes has to give the values back in the order they were written. Reads past the end throw for
 * numbers but shorten strings. A replaced disk file changes only when it is committed.
 */
#include "platform/core/Archive.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using tansy::CArchive;
using tansy::CArchiveException;
using tansy::CMemFile;

namespace {

TEST(Archive, WritesLittleEndianValuesAndStrings)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar.WriteWord(0x0102);
    ar.WriteDWord(0x03040506);
    // -2 is 0xFFFFFFFE, so it goes out as FE FF FF FF.
    ar.WriteLong(-2);
    ar.WriteByte(0x7F);
    // Written as bare characters with no length or terminator, so the reader has to know the 6.
    ar.WriteString("PIPWIK");
    const std::vector<std::uint8_t> expected = {0x02, 0x01, 0x06, 0x05, 0x04, 0x03, 0xFE, 0xFF, 0xFF,
                                                0xFF, 0x7F, 'P',  'I',  'P',  'W',  'I',  'K'};
    EXPECT_EQ(file.Bytes(), expected);

    CMemFile in(file.Bytes());
    CArchive rd(&in, CArchive::load);
    EXPECT_EQ(rd.ReadWord(), 0x0102);
    EXPECT_EQ(rd.ReadDWord(), 0x03040506U);
    EXPECT_EQ(rd.ReadLong(), -2);
    EXPECT_EQ(rd.ReadByte(), 0x7F);
    EXPECT_EQ(rd.ReadString(6), "PIPWIK");
}

TEST(Archive, AValueCutByTheEndOfFileThrowsEndOfFile)
{
    CMemFile file(std::vector<std::uint8_t>{1, 2, 3});
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(ar.ReadWord(), 0x0201);
    try {
        // Only the byte 3 is left, half a word.
        ar.ReadWord();
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
}

TEST(Archive, ReadStringStopsAtLineBreaksAndTheLimit)
{
    CMemFile file(std::vector<std::uint8_t>{'P', 'I', '\r', 'X', 'Y', '\n', 'A', 'B', 'C', 'D'});
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(ar.ReadString(6), "PI");
    // Each break is consumed but not returned, so this read starts at X.
    EXPECT_EQ(ar.ReadString(6), "XY");
    // Stops at the limit and leaves D for the next read.
    EXPECT_EQ(ar.ReadString(3), "ABC");
    EXPECT_EQ(ar.ReadString(6), "D");
    // At the end of the data a string is just empty and nothing is thrown.
    EXPECT_EQ(ar.ReadString(6), "");
}

TEST(Archive, DiskFilesReportMissingFiles)
{
    pwtest::TempDir dir;
    try {
        tansy::CDiskFile f(dir.File("missing"), tansy::CDiskFile::modeRead);
        FAIL() << "opened a missing file";
    } catch (const tansy::CFileException& e) {
        EXPECT_EQ(e.m_cause, tansy::CFileException::fileNotFound);
    }
    {
        tansy::CDiskFile f(dir.File("x"), tansy::CDiskFile::modeReplace);
        CArchive ar(&f, CArchive::store);
        ar.WriteDWord(7);
        f.Commit();
    }
    {
        // New contents that are never committed leave the file as it was.
        tansy::CDiskFile f(dir.File("x"), tansy::CDiskFile::modeReplace);
        CArchive ar(&f, CArchive::store);
        ar.WriteDWord(9);
        // Two values make 8 bytes, so contents that leaked through would show in the length
        // checked below.
        ar.WriteDWord(9);
    }
    tansy::CDiskFile f(dir.File("x"), tansy::CDiskFile::modeRead);
    EXPECT_EQ(f.GetLength(), 4U);
    CArchive ar(&f, CArchive::load);
    EXPECT_EQ(ar.ReadDWord(), 7U);
}

}  // namespace
