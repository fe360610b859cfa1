// The public BMP and GIF suites: every good BMP opens with the pixels of its
// reference rendering, no bad or questionable one does harm, and every GIF
// opens with its first image as expected. Skipped without the test data.
#include "picture/Picture.h"
#include "tests/picture/PictureFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// Returns an empty text when there is no data directory or the suite is not in it, which the tests
// take as the signal to skip. The empty root is tested first, so that "/bmpsuite" is not looked up
// at the top of the file system.
std::string SuiteDir(const char* suite)
{
    const std::string root = pwtest::TestDataDir();
    return root.empty() || !fs::is_directory(root + "/" + suite) ? std::string() : root + "/" + suite;
}

// Hands on the null of ReadPictureBytes when the picture is refused, so callers check the result
// before using it.
std::unique_ptr<tansy::CBitmap> ReadFilePicture(const std::string& path, int form)
{
    const std::string bytes = pwtest::ReadFile(path);
    return pictest::ReadPictureBytes(pictest::Bytes(bytes.begin(), bytes.end()), form);
}

// The first pixel that differs from the reference, or an empty text.
std::string CompareWithReference(const tansy::CBitmap& picture, const QImage& reference,
                                 const std::function<bool(QRgb)>& skip = {})
{
    // The sizes must agree first, because the loops run over the reference's coordinates and use
    // them to read the picture.
    if (picture.Width() != reference.width() || picture.Height() != reference.height()) {
        return "size " + std::to_string(picture.Width()) + "x" + std::to_string(picture.Height());
    }
    // One common format lets palette and true-colour references be compared the same way.
    const QImage ref = reference.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < ref.height(); ++y) {
        for (int x = 0; x < ref.width(); ++x) {
            const QRgb want = ref.pixel(x, y);
            // Alpha is forced to opaque on both sides, so only the colour counts: 0x00FF0000 and
            // 0xFFFF0000 are equal here. skip sees the reference pixel with its own alpha, which
            // is why it can pick out transparent ones. An empty skip leaves nothing out.
            if ((skip && skip(want)) || (picture.Pixel(x, y) | 0xFF000000U) == (want | 0xFF000000U)) {
                continue;
            }
            // Enough for the longest text: two coordinates of up to 11 characters, two values of 8
            // digits and the words between them stay below 60.
            char text[96];
            std::snprintf(text, sizeof text, "pixel (%d, %d) is %08X, not %08X", x, y, picture.Pixel(x, y), want);
            return text;
        }
    }
    // The empty text means a match, and the tests compare the result with "" so that a failure
    // prints the pixel.
    return {};
}

// The reference rendering of each good file, as the suite's own page names it.
const std::map<std::string, std::string> kGoodReferences = {
    {"pal1", "pal1"},         {"pal1wb", "pal1"},         {"pal1bg", "pal1bg"},
    {"pal4", "pal4"},         {"pal4gs", "pal4gs"},       {"pal4rle", "pal4"},
    {"pal8", "pal8"},         {"pal8-0", "pal8"},         {"pal8gs", "pal8gs"},
    {"pal8rle", "pal8"},      {"pal8w126", "pal8w126"},   {"pal8w125", "pal8w125"},
    {"pal8w124", "pal8w124"}, {"pal8topdown", "pal8"},    {"pal8nonsquare", "pal8nonsquare-e"},
    {"pal8v4", "pal8"},       {"pal8v5", "pal8"},         {"rgb16", "rgb16"},
    {"rgb16bfdef", "rgb16"},  {"rgb16-565", "rgb16-565"}, {"rgb16-565pal", "rgb16-565"},
    {"rgb24", "rgb24"},       {"rgb24pal", "rgb24"},      {"rgb32", "rgb24"},
    {"rgb32bfdef", "rgb24"},  {"rgb32bf", "rgb24"},
};

// The older 12-byte header is refused by the reader, good file or not.
const std::set<std::string> kRefusedGood = {"pal8os2"};

// Walks the directory instead of the table, so a file without a listed reference fails the test
// and is not passed over in silence.
TEST(BmpSuite, EveryGoodFileOpensWithThePixelsOfItsReference)
{
    const std::string dir = SuiteDir("bmpsuite");
    if (dir.empty()) {
        GTEST_SKIP() << "no BMP suite in the shared test data";
    }
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(dir + "/g")) {
        const std::string name = entry.path().stem().string();
        const auto picture = ReadFilePicture(entry.path().string(), kPictureBitmapFile);
        // Handled before the assertions below, which would otherwise stop the whole test at a file
        // that is meant to be refused.
        if (kRefusedGood.count(name) != 0) {
            EXPECT_FALSE(picture) << name << " has the 12-byte header";
            continue;
        }
        ASSERT_TRUE(picture) << name;
        const auto ref = kGoodReferences.find(name);
        ASSERT_NE(ref, kGoodReferences.end()) << name << " has no reference listed";
        const QImage reference(QString::fromStdString(dir + "/ref/" + ref->second + ".png"));
        // Tells a reference that did not load apart from a picture of the wrong size.
        ASSERT_FALSE(reference.isNull()) << ref->second;
        EXPECT_EQ(CompareWithReference(*picture, reference), "") << name;
        ++compared;
    }
    // Covers the other direction: a listed file that is absent from the directory leaves the count
    // short. Refused files are not counted, and they are not in the table either.
    EXPECT_EQ(compared, static_cast<int>(kGoodReferences.size()));
}

// The loop makes no check per file. A crash or a sanitizer report is what fails it, so the counts
// afterwards have to show that it really ran.
TEST(BmpSuite, BadAndQuestionableFilesDoNoHarm)
{
    const std::string dir = SuiteDir("bmpsuite");
    if (dir.empty()) {
        GTEST_SKIP() << "no BMP suite in the shared test data";
    }
    int opened = 0;
    int files = 0;
    for (const char* sub : {"b", "q", "x"}) {
        for (const auto& entry : fs::directory_iterator(dir + "/" + sub)) {
            // Opened or refused, either is fine; the sanitizers watch the rest.
            const auto picture = ReadFilePicture(entry.path().string(), kPictureBitmapFile);
            opened += picture ? 1 : 0;
            ++files;
        }
    }
    // With empty or half-filled directories the loop would otherwise pass without having tried
    // much.
    EXPECT_GT(files, 60);
    // A reader that refused everything would do no harm either, so at least one file has to open.
    EXPECT_GT(opened, 0);
    EXPECT_FALSE(ReadFilePicture(dir + "/x/ba-bm.bmp", kPictureBitmapFile)) << "a bitmap array is no BMP";
}

// Names its files one by one, because many questionable files have no single right rendering. The
// others are only opened, in the test above.
TEST(BmpSuite, QuestionableFilesWithAReferenceMatchWhereTheReaderTakesThem)
{
    const std::string dir = SuiteDir("bmpsuite");
    if (dir.empty()) {
        GTEST_SKIP() << "no BMP suite in the shared test data";
    }
    // Run-length pictures whose unreached pixels keep index 0, a gap before
    // the rows, more colours than the depth can index, 16-bit oddities.
    const std::pair<const char*, const char*> cases[] = {
        {"pal4rletrns", "pal4rletrns-0"},
        {"pal8rletrns", "pal8rletrns-0"},
        {"pal4rlecut", "pal4rlecut-0"},
        {"pal8rlecut", "pal8rlecut-0"},
        {"pal8offs", "pal8"},
        {"pal8oversizepal", "pal8"},
        {"rgb24largepal", "rgb24"},
        {"rgb32h52", "rgb24"},
        {"rgb16-231", "rgb16-231"},
        {"rgb16-3103", "rgb16-3103"},
        {"rgb32-7187", "rgb32-7187"},
        {"rgb16faketrns", "rgb16"},
        {"pal1p1", "pal1p1"},
    };
    for (const auto& [file, refName] : cases) {
        const auto picture = ReadFilePicture(dir + "/q/" + file + ".bmp", kPictureBitmapFile);
        // These files must open, unlike the rest of their directory, where a refusal is accepted.
        ASSERT_TRUE(picture) << file;
        const QImage reference(QString::fromStdString(dir + "/ref/" + refName + ".png"));
        // A reference that does not load has size 0 by 0, so it is reported here as a size
        // mismatch.
        EXPECT_EQ(CompareWithReference(*picture, reference), "") << file;
    }
}

// Every GIF has to open, but only the static ones are compared pixel by pixel with a stored frame.
TEST(GifSuite, EveryFileOpensAndStaticFilesShowTheirFrame)
{
    const std::string dir = SuiteDir("gifsuite");
    if (dir.empty()) {
        GTEST_SKIP() << "no GIF suite in the shared test data";
    }
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir + "/gifs")) {
        // The directory also holds the frames subdirectory, which is no picture to open.
        if (entry.path().extension() != ".gif") {
            continue;
        }
        // Counted after the filter, so the check at the end speaks of GIF files alone.
        ++files;
        const std::string name = entry.path().stem().string();
        const auto picture = ReadFilePicture(entry.path().string(), kPictureGifFile);
        ASSERT_TRUE(picture) << name;
        // Searching from position 0 finds the text only at the very start, so this is a prefix
        // test.
        if (name.rfind("static_", 0) != 0) {
            continue;
        }
        std::string framePath = dir;
        framePath.append("/gifs/frames/").append(name).append(".png");
        const QImage frame(QString::fromStdString(framePath));
        // Without this a missing frame would look like a wrong picture size.
        ASSERT_FALSE(frame.isNull()) << name;
        // Transparency is not shown: transparent pixels of the frame are not compared.
        EXPECT_EQ(CompareWithReference(*picture, frame, [](QRgb c) { return qAlpha(c) == 0; }), "") << name;
    }
    // Keeps an empty directory from passing as a success.
    EXPECT_GT(files, 5);
}

}  // namespace
