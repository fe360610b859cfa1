/*
 * Checks how drawings go to and from disk, mostly by saving a small document into a temporary
 * directory, altering bytes and opening the result. The offsets used throughout follow from one
 * layout: a 6-byte tag, a 2-byte version, a 100-byte face name, 8 more bytes and a 2-byte dot
 * count, so the 36-byte dot records start at 118. A 300-byte prize field follows them, and the
 * picture runs from there to the end. The CTestSettings object in scope supplies the open kind,
 * which together with the file name decides between a drawing and a bare picture.
 */
#include "model/dotsDoc.h"
#include "tests/model/ModelFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>

using pwtest::ReadFile;
using pwtest::TempDir;
using pwtest::WriteFile;

namespace {

// The two odd pixels sit in opposite corners, so a picture read back with its rows or columns
// reversed would show them in the wrong place.
std::unique_ptr<tansy::CBitmap> SmallPicture()
{
    auto picture = std::make_unique<tansy::CBitmap>(3, 2, 0xFFFFFFFFU);
    picture->SetPixel(0, 0, 0xFFFF0000U);
    picture->SetPixel(2, 1, 0xFF0000FFU);
    return picture;
}

// A drawing with one straight black dot numbered 1 at (10, 20), saved to path.
std::string SaveExample(const std::string& path, int dots = 1)
{
    CdotsDoc doc;
    // A positive count of whatever size gives the same single dot; the parameter just chooses
    // between one record and none.
    if (dots > 0) {
        pwtest::SetDots(doc, "1@10,20");
    }
    // A document without a picture cannot be saved, so the example without dots needs one too.
    doc.m_pPicture = SmallPicture();
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot be used
    // in a function that returns a string.
    EXPECT_TRUE(doc.OnSaveDocument(path)) << doc.GetLastError();
    return ReadFile(path);
}

TEST(DrawingFile, WritesTheLayoutByteForByte)
{
    pwtest::CTestSettings settings(10, 1);
    TempDir dir;
    const std::string bytes = SaveExample(dir.File("a.pwk"));
    std::string expected = "PIPWIK";
    // The explicit length keeps the embedded zero bytes; built from the literal alone, the string
    // would end at the first of them. The version is 1, low byte first.
    expected += std::string("\x01\x00", 2);
    expected += std::string("Arial\0", 6) + std::string(94, '\0');
    expected += std::string("\x10\x00\x00\x00\x90\x01\x00\x00", 8);
    expected += std::string("\x01\x00", 2);
    // One dot record, low bytes first: number 1 in two bytes, x = 10 and y = 20 in four each, then
    // label location 0 and radius 2 in two each. The rest is zero for this dot and runs on into
    // the next 16 bytes, which makes 20 + 16 = 36.
    expected += std::string("\x01\x00\x0A\x00\x00\x00\x14\x00\x00\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00", 20);
    expected += std::string(16, '\0');
    expected += std::string(300, '\0');
    // The expected part is 454 bytes long, and the usual two bitmap headers take 14 + 40 = 54
    // more, so this also asks for pixel data behind them. Being an ASSERT, it ends the test before
    // substr could get a position past the end.
    ASSERT_GT(bytes.size(), expected.size() + 54);
    EXPECT_EQ(bytes.substr(0, expected.size()), expected);
    EXPECT_EQ(bytes.substr(expected.size(), 2), "BM");  // the picture runs to the end of the file

    const std::string empty = SaveExample(dir.File("b.pwk"), 0);
    EXPECT_EQ(empty.size(), bytes.size() - 36);
    EXPECT_EQ(empty.substr(418, 2), "BM");  // 418 bytes, then the picture
}

TEST(DrawingFile, RoundTripKeepsDotsFontPrizeAndPicture)
{
    pwtest::CTestSettings settings(10, 1);
    TempDir dir;
    CdotsDoc doc;
    // Number 1 occurs twice, so the records must come back in file order and the number cannot
    // serve as a unique key.
    pwtest::SetDots(doc, "1@10,20 2@30,40 1@5,5");
    doc.m_dots[1]->m_curved = 1;
    doc.m_dots[1]->m_ctrl1 = {-7, 8};
    doc.m_dots[1]->m_labelLocation = 7;
    doc.m_dots[2]->m_color = 0x00FFFF;
    std::strcpy(doc.m_labelFont.faceName, "Liberation Sans Narrow Bold Ita");  // 31 characters
    doc.m_labelFont.height = 22;
    // Longer than the 300-byte field on purpose: the save has to cut the text and keep one byte
    // for the terminating zero, not fail or run on into the picture.
    doc.m_prizeSound = std::string(350, 'p');
    doc.m_pPicture = SmallPicture();
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("r.pwk")));

    CdotsDoc loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(dir.File("r.pwk"))) << loaded.GetLastError();
    EXPECT_EQ(pwtest::Numbers(loaded), "1 2 1");
    EXPECT_EQ(loaded.m_dots[1]->m_ctrl1, (tansy::POINT{-7, 8}));
    EXPECT_EQ(loaded.m_dots[1]->m_curved, 1);
    EXPECT_EQ(loaded.m_dots[1]->m_labelLocation, 7);
    EXPECT_EQ(loaded.m_dots[2]->m_color, 0x00FFFFU);
    EXPECT_EQ(loaded.m_dots[2]->m_link, -1);
    EXPECT_STREQ(loaded.m_labelFont.faceName, "Liberation Sans Narrow Bold Ita");
    EXPECT_EQ(loaded.m_labelFont.height, 22);
    EXPECT_EQ(loaded.m_prizeSound, std::string(299, 'p'));  // cut to the 299 characters that fit
    ASSERT_NE(loaded.m_pPicture, nullptr);
    EXPECT_EQ(loaded.m_pPicture->Pixel(0, 0), 0xFFFF0000U);
    EXPECT_EQ(loaded.m_pPicture->Pixel(2, 1), 0xFF0000FFU);
    EXPECT_FALSE(loaded.IsModified());
}

// The message tells the failures apart. A version that is too high or data that ends inside a dot
// record gives "Unexpected file format.", while a wrong tag, a label location out of range or a
// missing or broken picture gives "Failed to open document."
TEST(DrawingFile, RefusedFilesGiveTheFrameworksMessages)
{
    pwtest::CTestSettings settings(10, 1);
    TempDir dir;
    const std::string good = SaveExample(dir.File("good.pwk"));
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // Byte 6 is the low byte of the version, which a save writes as 1. Version 0 is still
    // accepted; 2 is refused.
    std::string version0 = good;
    version0[6] = 0;
    std::string version2 = good;
    version2[6] = 2;
    std::string badTag = good;
    badTag[2] = 'X';
    std::string lineBreakTag = good;
    lineBreakTag[3] = '\n';
    std::string location8 = good;
    // The label location lies 10 bytes into the record, after the number (2) and the two
    // coordinates (4 + 4). The round trip above shows 7 being accepted, so 8 is the first value
    // past it.
    location8[118 + 10] = 8;
    // The cuts follow the layout with one dot: 130 is 12 bytes into the record at 118, 300 lies in
    // the prize field from 154 to 453, and 470 is 16 bytes into the picture at 454, just past its
    // 14-byte file header.
    const Case cases[] = {
        {"version 0", version0, nullptr},
        {"version 2", version2, "Unexpected file format."},
        {"tag", badTag, "Failed to open document."},
        {"tag with a line break", lineBreakTag, "Failed to open document."},
        {"label location 8", location8, "Failed to open document."},
        {"cut in the dot record", good.substr(0, 130), "Unexpected file format."},
        {"cut in the prize field", good.substr(0, 300), "Failed to open document."},  // the picture is missing
        {"cut in the picture", good.substr(0, 470), "Failed to open document."},
    };
    for (const auto& c : cases) {
        WriteFile(dir.File("t.pwk"), c.bytes);
        CdotsDoc doc;
        pwtest::SetDots(doc, "1@5,5 2@9,9");
        // Cleared first, so that the check after a failed open sees just what the open itself did
        // to the flag.
        doc.SetModifiedFlag(false);
        const bool opened = doc.OnOpenDocument(dir.File("t.pwk"));
        EXPECT_EQ(opened, c.message == nullptr) << c.what;
        if (c.message) {
            EXPECT_EQ(doc.GetLastError(), c.message) << c.what;
            // A failed read leaves the drawing as it was, and unmodified, so
            // that the framework keeps it.
            EXPECT_EQ(doc.GetDotCount(), 2) << c.what;
            EXPECT_EQ(doc.GetDot(1)->m_pos, (tansy::POINT{9, 9})) << c.what;
            EXPECT_FALSE(doc.IsModified()) << c.what;
        }
    }
}

TEST(DrawingFile, AnEmptyFileOpensAsAnEmptyDrawing)
{
    pwtest::CTestSettings settings(10, 1);
    TempDir dir;
    // Not even the tag is there. Unlike a file with a wrong tag, this counts as a drawing without
    // dots or picture.
    WriteFile(dir.File("empty.pwk"), "");
    CdotsDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(dir.File("empty.pwk")));
    EXPECT_EQ(doc.GetDotCount(), 0);
    EXPECT_EQ(doc.m_pPicture, nullptr);
}

TEST(DrawingFile, AFaceNameFillingItsFieldSurvivesOpenAndSaveUnchanged)
{
    pwtest::CTestSettings settings(10, 1);
    TempDir dir;
    std::string bytes = SaveExample(dir.File("f.pwk"));
    // The field covers bytes 8 to 107, and the next value starts right behind it, so code that
    // looked for a terminator would read on into that value.
    std::memset(bytes.data() + 8, 'F', 100);  // no terminator within the field
    WriteFile(dir.File("f.pwk"), bytes);
    CdotsDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(dir.File("f.pwk"))) << doc.GetLastError();
    EXPECT_EQ(doc.m_labelFont.FaceName(), std::string(100, 'F'));
    EXPECT_EQ(doc.CreateLabelFont(100).m_logFont.lfFaceName, std::string(100, 'F'));
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("g.pwk"))) << doc.GetLastError();
    // Comparing the whole file shows that the save does not force a terminator into the last byte
    // of the name.
    EXPECT_EQ(ReadFile(dir.File("g.pwk")), bytes);
}

TEST(DrawingFile, ADrawingWhoseDotsAnotherToolRemovedStillOpens)
{
    pwtest::CTestSettings settings(10, 1);
    TempDir dir;
    CdotsDoc doc;
    pwtest::SetDots(doc, "1@1,1 2@5,5");
    doc.m_pPicture = std::make_unique<tansy::CBitmap>(16, 16, 0xFF00FF00U);
    // Bitmaps normally store their bottom row first, so this corner pixel would be among the first
    // to move or vanish if the rows were read 36 bytes too late.
    doc.m_pPicture->SetPixel(0, 15, 0xFFFF0000U);
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("two.pwk")));
    // The second record goes and the count says 1; the picture's bytes are
    // kept, so its bfOffBits now points 36 bytes beyond where its rows begin.
    std::string bytes = ReadFile(dir.File("two.pwk"));
    bytes.erase(118 + 36, 36);
    // The count must match the records left; with 2 here, the reader would take the first 36 bytes
    // of the prize field for a dot.
    bytes[116] = 1;
    WriteFile(dir.File("one.pwk"), bytes);

    CdotsDoc loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(dir.File("one.pwk"))) << loaded.GetLastError();
    EXPECT_EQ(pwtest::Numbers(loaded), "1");
    ASSERT_NE(loaded.m_pPicture, nullptr);
    EXPECT_EQ(loaded.m_pPicture->Pixel(0, 15), 0xFFFF0000U);
    EXPECT_EQ(loaded.m_pPicture->Pixel(15, 0), 0xFF00FF00U);
}

TEST(DrawingFile, TheOpenKindOrTheNameDecidesTheForm)
{
    // Kinds 1, 2 and 3 fix the form whatever the path says. For the other kinds here the path
    // decides: ".bmp" in upper or lower case counts anywhere in it, even in a directory name, and
    // wins over ".gif"; with neither, the form is a drawing.
    struct Case {
        int kind;
        const char* path;
        DrawingForm form;
    } const cases[] = {
        {1, "/p/pic.bmp", DrawingForm::drawing},      {2, "/p/cat.pwk", DrawingForm::bitmapFile},
        {3, "/p/cat.pwk", DrawingForm::gifFile},      {4, "/p/cat.pwk", DrawingForm::drawing},
        {4, "/p/pic.gif.pwk", DrawingForm::gifFile},  {4, "/p/old.BMP.d/cat.pwk", DrawingForm::bitmapFile},
        {0, "/p/x.Bmp", DrawingForm::bitmapFile},     {7, "/p/x.gif", DrawingForm::gifFile},
        {4, "/p/x.bmp.gif", DrawingForm::bitmapFile},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DrawingFormFor(c.kind, c.path), c.form) << c.kind << " " << c.path;
    }
}

TEST(DrawingFile, BitmapFilesOpenAsNewDrawingsAndAreWrittenBackAsBitmaps)
{
    TempDir dir;
    {
        pwtest::CTestSettings settings(10, 1);
        SaveExample(dir.File("source.pwk"));
    }
    // With one dot the picture starts at 418 + 36 = 454, and its bytes from there on serve as a
    // bitmap file.
    const std::string picture = ReadFile(dir.File("source.pwk")).substr(418 + 36);
    WriteFile(dir.File("pic.bmp"), picture);

    pwtest::CTestSettings bitmaps(10, 2);
    CdotsDoc doc;
    // Set before the open to show that a bitmap, which carries no prize sound, leaves the
    // document's own in place.
    doc.m_prizeSound = "kept.wav";
    ASSERT_TRUE(doc.OnOpenDocument(dir.File("pic.bmp"))) << doc.GetLastError();
    EXPECT_EQ(doc.m_mode, kModeDotLayout);
    EXPECT_EQ(doc.GetDotCount(), 0);
    EXPECT_EQ(doc.m_prizeSound, "kept.wav");
    ASSERT_NE(doc.m_pPicture, nullptr);
    EXPECT_EQ(doc.m_pPicture->Width(), 3);

    // Save As under a drawing's name writes a drawing, dots and all, while
    // any other name still gets the bare picture of the open kind.
    doc.AddDot({1, 1}, 100);
    for (const char* name : {"saved.PWK", "saved.pwk"}) {
        ASSERT_TRUE(doc.OnSaveDocument(dir.File(name)));
        const std::string saved = ReadFile(dir.File(name));
        EXPECT_EQ(saved.substr(0, 6), "PIPWIK") << name;
        EXPECT_EQ(saved.substr(116, 2), std::string("\x01\x00", 2)) << name;  // one dot
        EXPECT_EQ(saved.substr(418 + 36), picture) << name;
    }
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("saved.bmp")));
    // The 14-byte file header is left out because it holds bfOffBits, which depends on where the
    // picture lies in its file. The saved drawings above compare whole, since their picture starts
    // at 454 as in the source.
    EXPECT_EQ(ReadFile(dir.File("saved.bmp")).substr(14), picture.substr(14));  // past the file header
    // The drawing's extension counts at the end of the name, not in the middle, unlike ".bmp" and
    // ".gif" when a file is opened.
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("saved.pwk.bak")));
    EXPECT_EQ(ReadFile(dir.File("saved.pwk.bak")).substr(0, 2), "BM");
}

TEST(DrawingFile, ABarePictureDoesNotHoldADrawingsDotsOrPrizeSound)
{
    pwtest::CTestSettings bitmaps(10, 2);
    CdotsDoc doc;
    EXPECT_TRUE(doc.SavesWholeTo("/p/pic.bmp"));
    doc.m_prizeSound = "cheer.wav";
    EXPECT_FALSE(doc.SavesWholeTo("/p/pic.bmp"));
    // Emptied again so that the dot alone makes the next answer false.
    doc.m_prizeSound.clear();
    doc.AddDot({1, 1}, 100);
    EXPECT_FALSE(doc.SavesWholeTo("/p/pic.bmp"));
    EXPECT_TRUE(doc.SavesWholeTo("/p/pic.PWK"));
    // Under kind 1 the same ".bmp" name receives a full drawing, so the dot is no longer lost. The
    // newer settings apply although the older object is still in scope.
    pwtest::CTestSettings drawings(10, 1);
    EXPECT_TRUE(doc.SavesWholeTo("/p/pic.bmp"));
}

TEST(DrawingFile, AFailedSaveKeepsTheOldFile)
{
    pwtest::CTestSettings settings(10, 1);
    TempDir dir;
    const std::string old = SaveExample(dir.File("keep.pwk"));
    CdotsDoc doc;  // made with New: no picture, so it cannot be saved
    pwtest::SetDots(doc, "1@1,1 2@2,2");
    doc.SetModifiedFlag();
    EXPECT_FALSE(doc.OnSaveDocument(dir.File("keep.pwk")));
    EXPECT_EQ(doc.GetLastError(), "Failed to save document.");
    // The flag has to survive the failure, or the unsaved dots would pass for saved.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ReadFile(dir.File("keep.pwk")), old);
    // No temporary file is left behind.
    const auto entries = std::distance(std::filesystem::directory_iterator(dir.Path()), {});
    // The one entry is keep.pwk itself.
    EXPECT_EQ(entries, 1);
}

}  // namespace
