// The drawings the selector lists: in byte order, every drawing file and
// nothing else, long names kept and shown shortened, and a preview read
// from the file that leaves the shared palette alone.
#include "selector/DrawingList.h"
#include "selector/DrawingPreview.h"
#include "tests/selector/SelectorTestFiles.h"

#include "picture/PicturePalette.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using selectortest::CDrawingFolder;

// Checks the listing of a folder's drawings and the reading of their previews against real files
// in a fresh CDrawingFolder. CompareNames sets the order that ListDrawings returns, and names from
// that list must lead back to files directly in the folder. The preview tests save a drawing with
// known dots, or a damaged one, and check the pixels or the error that ReadDrawingPreview gives
// back.
TEST(DrawingList, NamesCompareByByteValue)
{
    EXPECT_LT(CompareNames("Zoo.PWK", "ant.PWK"), 0);
    EXPECT_LT(CompareNames("10.PWK", "9.PWK"), 0);
    // Byte 0xE9 must count as 233, above 'z' at 122; compared as a signed char it would be -23 and
    // sort first.
    EXPECT_GT(CompareNames("\xE9t\xE9.PWK", "zoo.PWK"), 0);
    EXPECT_EQ(CompareNames("A.PWK", "A.PWK"), 0);
    EXPECT_LT(CompareNames("A", "AB"), 0);
}

TEST(DrawingList, ListsTheFolderSDrawingsInByteOrder)
{
    CDrawingFolder folder;
    // The extension matches in either case, but "pwk" without a dot is no drawing. The files hold
    // no valid drawing, so listing can't depend on their contents.
    for (const char* name : {"apple.PWK", "Zebra.PWK", "9.PWK", "10.pwk", "notes.txt", "pwk"}) {
        folder.WriteDamaged(name);
    }
    std::filesystem::create_directory(folder.Path() + "/DIR.PWK");
    const std::vector<std::string> expected{"10.pwk", "9.PWK", "Zebra.PWK", "apple.PWK"};
    EXPECT_EQ(ListDrawings(folder.Path()), expected);
}

TEST(DrawingList, OddNamesStayNamesInsideTheFolder)
{
    CDrawingFolder folder;
    // The %2F must stay literal text: decoded to a slash, it would point outside the folder.
    const std::vector<std::string> odd{"..PWK", ".PWK", "a\nb.PWK", "&x.PWK", "-rf .PWK", "..%2F..%2Fetc.PWK"};
    for (const std::string& name : odd) {
        folder.WriteDamaged(name);
    }
    const auto names = ListDrawings(folder.Path());
    EXPECT_EQ(names.size(), odd.size());
    for (const std::string& name : names) {
        const std::filesystem::path path = std::filesystem::path(folder.Path()) / name;
        EXPECT_EQ(path.parent_path(), std::filesystem::path(folder.Path())) << name;
        EXPECT_EQ(path.filename(), name);
    }
}

TEST(DrawingList, ALongNameIsListedWholeAndShownShortened)
{
    CDrawingFolder folder;
    // 244 bytes, still within the usual limit of 255 for a file name.
    const std::string name = std::string(240, 'a') + ".PWK";
    folder.WriteDamaged(name);
    const auto names = ListDrawings(folder.Path());
    ASSERT_EQ(names.size(), 1U);
    EXPECT_EQ(names[0], name);
    const std::string shown = ShownName(name);
    // The three dots count towards the limit.
    EXPECT_EQ(shown.size(), kMaxShownName);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_EQ(ShownName("short.PWK"), "short.PWK");
}

TEST(DrawingPreview, DotsBecomePixelsAtTheFittedZoomAndThePaletteStays)
{
    CDrawingFolder folder;
    // The last dot rounds to x = 128, just outside the square.
    folder.Write("wide.PWK", 640, 480, {{0, 0}, {320, 240}, {635, 475}, {639, 479}});
    const tansy::HPALETTE before = g_picturePalette.GetSafeHandle();
    const DrawingPreviewResult preview = ReadDrawingPreview(folder.Path() + "/wide.PWK");
    EXPECT_EQ(g_picturePalette.GetSafeHandle(), before);
    EXPECT_TRUE(preview.error.empty());
    // 640 x 480 fits at 20 percent as 128 x 96, centred 16 down. So (320, 240) becomes (64, 48 +
    // 16) and (635, 475) becomes (127, 95 + 16).
    const std::vector<tansy::POINT> expected{{0, 16}, {64, 64}, {127, 111}};
    EXPECT_EQ(preview.pixels, expected);
}

TEST(DrawingPreview, ADamagedDrawingSaysWhyAndHasNoPixels)
{
    CDrawingFolder folder;
    folder.WriteDamaged("bad.PWK");
    const DrawingPreviewResult preview = ReadDrawingPreview(folder.Path() + "/bad.PWK");
    EXPECT_FALSE(preview.error.empty());
    EXPECT_TRUE(preview.pixels.empty());
}

}  // namespace
