// pwktool as people run it: the built program on files in a temporary folder.
#include "picture/BmpImage.h"
#include "picture/Picture.h"
#include "tests/picture/PictureFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

using pictest::Bytes;

namespace {

// Runs the built tool through the shell on files made in a temporary folder, then checks its exit
// code, its text and the files it wrote. MakeDrawing builds a small drawing byte by byte, with
// PutDot for the dot records; a test writes it to the folder, passes its path to RunTool and looks
// at the returned status and merged output. Converted pictures are decoded again and compared by
// pixel. The byte sizes fixed by MakeDrawing and PutDot matter beyond them, because tests cut and
// slice the drawing at set offsets.
struct ToolRun {
    int status = -1;
    std::string output;  // standard output and standard error
};

// The arguments are pasted into a shell command line, so the shell splits them at spaces. If the
// pipe can't be opened, the result keeps status -1 and empty output.
ToolRun RunTool(const std::string& arguments)
{
    ToolRun run;
    const std::string command = std::string(PWKTOOL_PATH) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    std::size_t n = 0;
    // Reads to the end before pclose, so that the tool can't block on a full pipe or lose its
    // reader while it still prints.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.output.append(buffer, n);
    }
    const int status = pclose(pipe);
    // WEXITSTATUS has a meaning only after a normal exit; anything else becomes -1, which matches
    // no status the tests expect.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Appends one dot record of 36 bytes: 2 + 4 + 4 + 2 + 2 + 4 + 2 for the fields and 16 for the two
// curve points.
void PutDot(Bytes& b, int number, int x, int y, int label, int radius, std::uint32_t colour, bool curved)
{
    pictest::Put16(b, static_cast<std::uint32_t>(number));
    pictest::Put32(b, static_cast<std::uint32_t>(x));
    pictest::Put32(b, static_cast<std::uint32_t>(y));
    pictest::Put16(b, static_cast<std::uint32_t>(label));
    pictest::Put16(b, static_cast<std::uint32_t>(radius));
    pictest::Put32(b, colour);
    pictest::Put16(b, curved ? 1 : 0);
    // A straight dot carries the curve points too, so the record size doesn't depend on the flag.
    for (int v : {11, 12, 13, 14}) {
        pictest::Put32(b, static_cast<std::uint32_t>(v));
    }
}

// A drawing of two dots, the second curved, with a 3 x 2 picture of 4 bits.
Bytes MakeDrawing(std::uint16_t version = 1)
{
    Bytes b = {'P', 'I', 'P', 'W', 'I', 'K'};
    pictest::Put16(b, version);
    // The font name sits in a fixed field of 100 bytes filled up with zeros. With tag, version,
    // height, weight and dot count, the part before the dots is 6 + 2 + 100 + 4 + 4 + 2 = 118
    // bytes.
    Bytes face(100, 0);
    std::memcpy(face.data(), "Arial", 5);
    b.insert(b.end(), face.begin(), face.end());
    pictest::Put32(b, 16);
    pictest::Put32(b, 400);
    pictest::Put16(b, 2);
    PutDot(b, 1, 10, 20, 0, 2, 0x000000, false);
    PutDot(b, 2, 30, 40, 7, 3, 0x0000FF, true);
    Bytes prize(300, 0);
    std::memcpy(prize.data(), "WIN", 3);
    b.insert(b.end(), prize.begin(), prize.end());
    pictest::BmpFields picture;
    picture.width = 3;
    picture.bits = 4;
    picture.colors = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    picture.clrUsed = 4;
    // Two pixels share a byte and a row is padded to 4 bytes: 0x12 0x30 holds colours 1, 2, 3 and
    // 0x31 0x20 holds 3, 1, 2.
    picture.rows = {0x12, 0x30, 0, 0, 0x31, 0x20, 0, 0};
    const Bytes bmp = pictest::MakeBmp(picture);
    b.insert(b.end(), bmp.begin(), bmp.end());
    return b;
}

TEST(Pwktool, InfoPrintsTheHeaderFontPrizePictureAndEveryDot)
{
    pwtest::TempDir dir;
    pwtest::WriteFile(dir.File("two.pwk"), MakeDrawing());
    const ToolRun run = RunTool("info " + dir.File("two.pwk"));
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string expected =
        "file: " + dir.File("two.pwk") +
        "\n"
        "tag: PIPWIK\n"
        "version: 1\n"
        "label font: \"Arial\", height 16, weight 400\n"
        "prize sound: \"WIN\"\n"
        "picture: 3 x 2, 4 bits per pixel\n"
        "dots: 2\n"
        "dot 1: number 1 at (10, 20), label 0, radius 2, colour 000000, straight\n"
        "dot 2: number 2 at (30, 40), label 7, radius 3, colour 0000FF, curve (11, 12) (13, 14)\n";
    // Compares the whole output, so an extra line or a warning on standard error fails the test as
    // well.
    EXPECT_EQ(run.output, expected);
}

TEST(Pwktool, InfoRefusesWithTheFrameworksMessages)
{
    pwtest::TempDir dir;
    Bytes wrongTag = MakeDrawing();
    wrongTag[0] = 'Q';
    const struct {
        const char* name;
        Bytes bytes;
        const char* message;
    } cases[] = {
        {"tag.pwk", wrongTag, "Failed to open document."},
        {"version.pwk", MakeDrawing(2), "Unexpected file format."},
        {"cut.pwk",
         [] {
             Bytes b = MakeDrawing();
             // The dots start at byte 118, so 130 bytes end 12 bytes into the first dot record.
             b.resize(130);
             return b;
         }(),
         "Unexpected file format."},
    };
    for (const auto& c : cases) {
        pwtest::WriteFile(dir.File(c.name), c.bytes);
        const ToolRun run = RunTool("info " + dir.File(c.name));
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.name << ": " << run.output;
    }
    EXPECT_EQ(RunTool("info " + dir.File("missing.pwk")).status, 1);
    // A missing argument gives status 2, which keeps wrong usage apart from a file that can't be
    // read, status 1.
    EXPECT_EQ(RunTool("info").status, 2);
}

// Decodes a written file as a bitmap; the caller checks the pointer before it uses the pixels.
std::unique_ptr<tansy::CBitmap> ReadBack(const std::string& path)
{
    const std::string text = pwtest::ReadFile(path);
    return pictest::ReadPictureBytes(Bytes(text.begin(), text.end()), kPictureBitmapFile);
}

TEST(Pwktool, PictureConvertsGifBmpAndADrawingsPictureTo24BitBmp)
{
    pwtest::TempDir dir;
    pictest::CGifWriter gif("GIF89a", 4, 2, 2);
    gif.SetGlobal(1, 0xFF0000);
    gif.Image(2, 2, {1, 0, 0, 1}).Trailer();
    pwtest::WriteFile(dir.File("in.gif"), gif.Take());
    pwtest::WriteFile(dir.File("in.pwk"), MakeDrawing());
    for (const char* in : {"in.gif", "in.pwk"}) {
        const ToolRun run = RunTool("picture " + dir.File(in) + " " + dir.File("out.bmp"));
        ASSERT_EQ(run.status, 0) << in << ": " << run.output;
        const std::string out = pwtest::ReadFile(dir.File("out.bmp"));
        // 54 bytes are the 14-byte file header and the 40-byte info header of a bitmap; the check
        // also keeps the read of byte 28 in range. That byte is the low half of the bit count, 14
        // bytes into the info header.
        ASSERT_GE(out.size(), 54U) << in;
        EXPECT_EQ(out[28], 24) << in << ": written at the screen's depth";
        const std::string source = pwtest::ReadFile(dir.File(in));
        // The drawing's picture is cut out by offset: 118 bytes before the dots and 300 of prize
        // name make 418, and two dots add 72.
        auto expected = std::string(in) == "in.gif"
                            ? pictest::ReadPictureBytes(Bytes(source.begin(), source.end()), kPictureGifFile)
                            : pictest::ReadPictureBytes(Bytes(source.begin() + 418 + 72, source.end()), 0);
        const auto back = ReadBack(dir.File("out.bmp"));
        ASSERT_TRUE(back && expected) << in;
        // Compares decoded pixels because source and output store them at different depths. Four
        // must exist in both; the drawing's 3 x 2 picture has six.
        EXPECT_EQ(std::vector<std::uint32_t>(back->Bits(), back->Bits() + 4),
                  std::vector<std::uint32_t>(expected->Bits(), expected->Bits() + 4))
            << in;
    }
}

TEST(Pwktool, ARefusedPictureLeavesTheOutputAsItWas)
{
    pwtest::TempDir dir;
    // Starts with B like a real bitmap, but not with BM.
    pwtest::WriteFile(dir.File("bad.bmp"), std::string("BA not a bitmap"));
    pwtest::WriteFile(dir.File("out.bmp"), std::string("old contents"));
    const ToolRun run = RunTool("picture " + dir.File("bad.bmp") + " " + dir.File("out.bmp"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("Failed to open document."), std::string::npos) << run.output;
    EXPECT_EQ(pwtest::ReadFile(dir.File("out.bmp")), "old contents");
}

TEST(Pwktool, OutputsReplaceALinkAtTheirNameNotWriteThroughIt)
{
    pwtest::TempDir dir;
    pwtest::WriteFile(dir.File("in.pwk"), MakeDrawing());
    pwtest::WriteFile(dir.File("victim"), std::string("precious"));
    for (const char* command : {"picture", "render"}) {
        // Each command gets its own output name, since symlink fails when the name already exists.
        const std::string out = dir.File(std::string(command) + ".out");
        ASSERT_EQ(symlink(dir.File("victim").c_str(), out.c_str()), 0);
        const ToolRun run = RunTool(std::string(command) + " " + dir.File("in.pwk") + " " + out);
        EXPECT_EQ(run.status, 0) << command << ": " << run.output;
        EXPECT_FALSE(std::filesystem::is_symlink(out)) << command;
        // The linked file holds 8 bytes, so a larger size shows that the name now leads to new
        // contents.
        EXPECT_GT(pwtest::ReadFile(out).size(), 8U) << command;
    }
    EXPECT_EQ(pwtest::ReadFile(dir.File("victim")), "precious");
}

}  // namespace
