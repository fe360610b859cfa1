/*
 * Checks that a drawing read ahead of time can stand in for the read an open would do, with the
 * same outcome. A CEarlyDrawingRead is made for a path and attached to a document with
 * UseEarlyRead; OnOpenDocument then takes its result if the path matches, the file is unchanged
 * and the result has not been taken, and otherwise reads the file itself. For a large picture the
 * open may finish before the pixel rows are there, in which case BeginPictureRows and AwaitPicture
 * bring them in and report whether they could be had.
 */
#include "model/EarlyDrawingRead.h"
#include "platform/core/ParallelRows.h"
#include "tests/model/ModelFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

using pwtest::ReadFile;
using pwtest::TempDir;
using pwtest::WriteFile;

namespace {

// A drawing with the given dots over a 4 x 3 picture, saved to path.
void SaveDrawing(const std::string& path, const std::string& dots)
{
    CdotsDoc doc;
    pwtest::SetDots(doc, dots);
    doc.m_prizeSound = "TADA";
    doc.m_pPicture = std::make_unique<tansy::CBitmap>(4, 3, 0xFF102030U);
    // A failing ASSERT leaves just this helper; the calling test carries on.
    ASSERT_TRUE(doc.OnSaveDocument(path)) << doc.GetLastError();
}

// What an open left in a document that held two dots in dot layout mode.
struct OpenResult {
    // The defaults are values a successful open would not leave, so a field that was not filled in
    // stands out. A picture width of 0 means no picture, as distinct from -1.
    bool opened = false;
    std::string error;
    std::string numbers;
    std::string prize;
    int mode = -1;
    int pictureWidth = -1;
    bool modified = true;

    // Defaulted, so a field added later joins the comparison by itself.
    friend bool operator==(const OpenResult&, const OpenResult&) = default;
};

// Opens path in a document with known earlier contents and records the state afterwards. Numbers
// of "1 2" after a failed open mean that the old dots were kept. A null early stands for an
// ordinary open.
OpenResult Open(const std::string& path, CEarlyDrawingRead* early)
{
    CdotsDoc doc;
    pwtest::SetDots(doc, "1@5,5 2@9,9");
    doc.m_mode = kModeDotLayout;
    doc.SetModifiedFlag(false);
    doc.UseEarlyRead(early);
    OpenResult result;
    result.opened = doc.OnOpenDocument(path);
    result.error = doc.GetLastError();
    result.numbers = pwtest::Numbers(doc);
    result.prize = doc.m_prizeSound;
    result.mode = doc.m_mode;
    result.pictureWidth = doc.m_pPicture ? doc.m_pPicture->Width() : 0;
    result.modified = doc.IsModified();
    return result;
}

TEST(EarlyDrawingRead, AnOpenThatTakesTheEarlyReadEndsAsOneThatReadsTheFile)
{
    TempDir dir;
    SaveDrawing(dir.File("good.pwk"), "1@1,1 2@2,2 3@3,3");
    const std::string good = ReadFile(dir.File("good.pwk"));
    // The missing 10 bytes come off the picture at the end, so the dots can still be read and the
    // failure comes late.
    WriteFile(dir.File("cut.pwk"), good.substr(0, good.size() - 10));
    WriteFile(dir.File("tag.pwk"), "PIXWIK" + good.substr(6));
    WriteFile(dir.File("empty.pwk"), "");
    // none.pwk is not written above, so it stands for a missing file.
    struct Case {
        const char* file;
        int openKind;
    } const cases[] = {
        {"good.pwk", kOpenDrawing},  {"cut.pwk", kOpenDrawing},   {"tag.pwk", kOpenDrawing},
        {"empty.pwk", kOpenDrawing}, {"none.pwk", kOpenDrawing},
        {"good.pwk", kOpenBitmap},  // read as a bitmap, as the open kind says, not as the drawing read early
    };
    for (const auto& c : cases) {
        pwtest::CTestSettings settings(10, c.openKind);
        const std::string path = dir.File(c.file);
        const OpenResult plain = Open(path, nullptr);
        CEarlyDrawingRead early(path);
        const OpenResult taken = Open(path, &early);
        EXPECT_EQ(taken, plain) << c.file << " " << c.openKind << ": " << taken.error << " / " << plain.error;
    }
    // The loop proves equality alone, which would also hold if both opens went wrong in the same
    // way; these checks pin the actual values.
    pwtest::CTestSettings settings(10, kOpenDrawing);
    CEarlyDrawingRead early(dir.File("good.pwk"));
    const OpenResult taken = Open(dir.File("good.pwk"), &early);
    EXPECT_TRUE(taken.opened);
    EXPECT_EQ(taken.numbers, "1 2 3");
    EXPECT_EQ(taken.prize, "TADA");
    EXPECT_EQ(taken.mode, kModeDotLayout);  // a drawing file says nothing of the mode
    EXPECT_EQ(taken.pictureWidth, 4);
    EXPECT_FALSE(taken.modified);
}

TEST(EarlyDrawingRead, IsTakenOnlyForTheSameUnchangedFileAndOnce)
{
    pwtest::CTestSettings settings(10, kOpenDrawing);
    TempDir dir;
    SaveDrawing(dir.File("a.pwk"), "1@1,1 2@2,2");
    {
        CEarlyDrawingRead early(dir.File("a.pwk"));
        // There is no Wait before this, yet the result must be there, so Take itself has to wait
        // for a read still under way. It hands over ownership, which is why a second call yields
        // null.
        std::unique_ptr<CdotsDoc> read = early.Take(dir.File("a.pwk"));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(pwtest::Numbers(*read), "1 2");
        EXPECT_EQ(early.Take(dir.File("a.pwk")), nullptr);
    }
    {
        // A valid drawing that could be opened, so the differing path is what makes Take refuse.
        SaveDrawing(dir.File("b.pwk"), "1@1,1");
        CEarlyDrawingRead early(dir.File("a.pwk"));
        EXPECT_EQ(early.Take(dir.File("b.pwk")), nullptr);  // another file
    }
}

TEST(EarlyDrawingRead, ADocumentOpensAtOnceOnlyTheFileReadEarlyOnceTheReadIsOver)
{
    pwtest::CTestSettings settings(10, kOpenDrawing);
    TempDir dir;
    SaveDrawing(dir.File("a.pwk"), "1@1,1");
    CEarlyDrawingRead early(dir.File("a.pwk"));
    // Without this the read might still be running, and the answer below would depend on timing.
    early.Wait();
    CdotsDoc doc;
    EXPECT_FALSE(doc.OpensAtOnce(dir.File("a.pwk")));  // no early read
    doc.UseEarlyRead(&early);
    EXPECT_TRUE(doc.OpensAtOnce(dir.File("a.pwk")));
    EXPECT_FALSE(doc.OpensAtOnce(dir.File("b.pwk")));
    ASSERT_TRUE(doc.OnOpenDocument(dir.File("a.pwk")));
    EXPECT_FALSE(doc.OpensAtOnce(dir.File("a.pwk")));  // taken
}

TEST(EarlyDrawingRead, AFileChangedAfterTheEarlyReadIsOpenedAsItIsThen)
{
    pwtest::CTestSettings settings(10, kOpenDrawing);
    TempDir dir;
    const std::string path = dir.File("a.pwk");
    struct Case {
        const char* what;
        bool inPlace;
    } const cases[] = {{"replaced by another file, as a save does", false}, {"written over in place", true}};
    for (const auto& c : cases) {
        SaveDrawing(path, "1@1,1 2@2,2");
        CEarlyDrawingRead early(path);
        // The read must be over before the file changes; otherwise it might see the new contents,
        // and the test would pass without showing that a stale result is dropped.
        early.Wait();
        if (c.inPlace) {
            // Saving straight to path would replace the file, so the new drawing is made elsewhere
            // and its bytes are written into the existing file. Two more dots make it 2 * 36 = 72
            // bytes longer.
            SaveDrawing(dir.File("new.pwk"), "1@1,1 2@2,2 3@3,3 4@4,4");
            WriteFile(path, ReadFile(dir.File("new.pwk")));  // same file, longer
        } else {
            SaveDrawing(path, "1@1,1 2@2,2 3@3,3 4@4,4");
        }
        const OpenResult opened = Open(path, &early);
        EXPECT_TRUE(opened.opened) << c.what;
        EXPECT_EQ(opened.numbers, "1 2 3 4") << c.what;
    }
}

// A drawing over a picture large enough to be read in bands.
constexpr int kBigWidth = 1031;
// 1031 * 1019 gives 1050589 pixels. The height is prime, so the rows cannot be split into equal
// bands of more than one row.
constexpr int kBigHeight = 1019;

void SaveBigDrawing(const std::string& path)
{
    CdotsDoc doc;
    pwtest::SetDots(doc, "1@1,1 2@900,900");
    doc.m_pPicture = std::make_unique<tansy::CBitmap>(kBigWidth, kBigHeight);
    for (int y = 0; y < kBigHeight; ++y) {
        for (int x = 0; x < kBigWidth; ++x) {
            // Neighbours differ by 7 across and 13 down, so a band placed one row off changes its
            // pixels. The largest value, 1030 * 7 + 1018 * 13 = 20444, fits well within the 24-bit
            // mask.
            doc.m_pPicture->SetPixel(x, y, 0xFF000000U | (static_cast<std::uint32_t>(x * 7 + y * 13) & 0xFFFFFFU));
        }
    }
    ASSERT_TRUE(doc.OnSaveDocument(path)) << doc.GetLastError();
}

bool SamePixels(const tansy::CBitmap& a, const tansy::CBitmap& b)
{
    // Equal sizes are required first, so the loop does not ask for rows that b lacks.
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return false;
    }
    for (int y = 0; y < a.Height(); ++y) {
        // The row length comes from a alone, so both bitmaps need the same bytes per row.
        if (std::memcmp(a.Scanline(y), b.Scanline(y), static_cast<std::size_t>(a.BytesPerLine())) != 0) {
            return false;
        }
    }
    return true;
}

// The drawing read early opens before its picture's rows are read; they
// arrive when asked for, and a picture whose file changed in between is
// never saved over the drawing.
TEST(EarlyDrawingRead, ALargePicturesRowsArriveAfterTheOpenAndALostPictureIsNeverSaved)
{
    // With a single band the rows are read during the open, and the expectation below that they
    // are still pending would fail.
    if (RowBandCount(kBigHeight, std::size_t{kBigWidth} * kBigHeight) <= 1) {
        GTEST_SKIP() << "one core: pictures are read at once here";
    }
    pwtest::CTestSettings settings(10, kOpenDrawing);
    TempDir dir;
    const std::string path = dir.File("big.pwk");
    SaveBigDrawing(path);
    // An ordinary open reads the rows at once, which makes this document the reference for the
    // pixels.
    CdotsDoc plain;
    ASSERT_TRUE(plain.OnOpenDocument(path));
    EXPECT_FALSE(plain.PictureRowsPending());

    // The unchanged pass must come first, because the other one alters big.pwk for good and the
    // reference was read from the original.
    for (const bool changed : {false, true}) {
        CEarlyDrawingRead early(path);
        CdotsDoc doc;
        doc.UseEarlyRead(&early);
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_EQ(pwtest::Numbers(doc), "1 2");
        ASSERT_NE(doc.m_pPicture, nullptr);
        EXPECT_EQ(doc.m_pPicture->Width(), kBigWidth);
        EXPECT_TRUE(doc.PictureRowsPending());
        const std::string saved = ReadFile(path);
        if (changed) {
            std::string other = saved;
            // Flips bits near the end, inside the pixel data, so the size, tag and dots stay as
            // they were.
            other[other.size() - 5] ^= 0x7F;
            const auto before = std::filesystem::last_write_time(path);
            WriteFile(path, other);
            // With the size unchanged, a write soon after the save might carry the same time
            // stamp; moving it on by a second makes the change visible.
            std::filesystem::last_write_time(path, before + std::chrono::seconds(1));
        }
        doc.BeginPictureRows();
        EXPECT_EQ(doc.AwaitPicture(), !changed);
        EXPECT_FALSE(doc.PictureRowsPending());
        if (!changed) {
            EXPECT_TRUE(SamePixels(*doc.m_pPicture, *plain.m_pPicture));
            continue;
        }
        // A lost picture keeps its size but is filled with white, which is why saving it would
        // destroy the one on disk.
        EXPECT_TRUE(SamePixels(*doc.m_pPicture, tansy::CBitmap(kBigWidth, kBigHeight, 0xFFFFFFFFU)));
        const std::string onDisk = ReadFile(path);
        // The save must fail here and leave the file as it is, compared below with the bytes read
        // just before.
        EXPECT_FALSE(doc.OnSaveDocument(path));
        EXPECT_FALSE(doc.AwaitPicture());  // still lost for a second save
        EXPECT_EQ(ReadFile(path), onDisk);
    }
}

}  // namespace
