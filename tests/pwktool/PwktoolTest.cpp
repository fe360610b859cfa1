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

struct ToolRun {
    int status = -1;
    std::string output;  // standard output and standard error
};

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
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.output.append(buffer, n);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

void PutDot(Bytes& b, int number, int x, int y, int label, int radius, std::uint32_t colour, bool curved)
{
    pictest::Put16(b, static_cast<std::uint32_t>(number));
    pictest::Put32(b, static_cast<std::uint32_t>(x));
    pictest::Put32(b, static_cast<std::uint32_t>(y));
    pictest::Put16(b, static_cast<std::uint32_t>(label));
    pictest::Put16(b, static_cast<std::uint32_t>(radius));
    pictest::Put32(b, colour);
    pictest::Put16(b, curved ? 1 : 0);
    for (int v : {11, 12, 13, 14}) {
        pictest::Put32(b, static_cast<std::uint32_t>(v));
    }
}

pictest::BmpFields SmallPicture()
{
    pictest::BmpFields picture;
    picture.width = 3;
    picture.bits = 4;
    picture.colors = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    picture.clrUsed = 4;
    picture.rows = {0x12, 0x30, 0, 0, 0x31, 0x20, 0, 0};
    return picture;
}

// A drawing of two dots, the second curved, with a 3 x 2 picture of 4 bits.
Bytes MakeDrawing(std::uint16_t version = 1, const pictest::BmpFields& picture = SmallPicture())
{
    Bytes b = {'P', 'I', 'P', 'W', 'I', 'K'};
    pictest::Put16(b, version);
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
    EXPECT_EQ(RunTool("info").status, 2);
}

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
        ASSERT_GE(out.size(), 54U) << in;
        EXPECT_EQ(out[28], 24) << in << ": written at the screen's depth";
        const std::string source = pwtest::ReadFile(dir.File(in));
        auto expected = std::string(in) == "in.gif"
                            ? pictest::ReadPictureBytes(Bytes(source.begin(), source.end()), kPictureGifFile)
                            : pictest::ReadPictureBytes(Bytes(source.begin() + 418 + 72, source.end()), 0);
        const auto back = ReadBack(dir.File("out.bmp"));
        ASSERT_TRUE(back && expected) << in;
        EXPECT_EQ(std::vector<std::uint32_t>(back->Bits(), back->Bits() + 4),
                  std::vector<std::uint32_t>(expected->Bits(), expected->Bits() + 4))
            << in;
    }
}

TEST(Pwktool, ARefusedPictureLeavesTheOutputAsItWas)
{
    pwtest::TempDir dir;
    pwtest::WriteFile(dir.File("bad.bmp"), std::string("BA not a bitmap"));
    pwtest::WriteFile(dir.File("out.bmp"), std::string("old contents"));
    const ToolRun run = RunTool("picture " + dir.File("bad.bmp") + " " + dir.File("out.bmp"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("Failed to open document."), std::string::npos) << run.output;
    EXPECT_EQ(pwtest::ReadFile(dir.File("out.bmp")), "old contents");
}

// The output is bounded like every zoomed picture: a tiny run-length
// drawing that declares a large picture is refused at a zoom that would
// make more than 256 MiB of pixels, with a message and no output file.
TEST(Pwktool, RenderRefusesAnOutputBeyondTheBound)
{
    const pwtest::TempDir dir;
    pictest::BmpFields picture;
    picture.width = 4097;
    picture.height = 4096;
    picture.bits = 8;
    picture.compression = 1;  // run-length, 8 bits
    picture.colors = {0xFFFFFF};
    picture.clrUsed = 1;
    picture.rows = {0, 1};  // end of the picture at once
    const Bytes drawing = MakeDrawing(1, picture);
    ASSERT_LT(drawing.size(), 2000U);
    pwtest::WriteFile(dir.File("big.pwk"), drawing);

    const ToolRun refused = RunTool("render " + dir.File("big.pwk") + " " + dir.File("big.png") + " --zoom 200");
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_NE(refused.output.find("8194 x 8192 pixels, more than the 256 MiB"), std::string::npos) << refused.output;
    EXPECT_FALSE(pwtest::FileExists(dir.File("big.png")));

    const ToolRun rendered = RunTool("render " + dir.File("big.pwk") + " " + dir.File("small.png") + " --zoom 25");
    EXPECT_EQ(rendered.status, 0) << rendered.output;
    EXPECT_TRUE(pwtest::FileExists(dir.File("small.png")));
}

TEST(Pwktool, OutputsReplaceALinkAtTheirNameNotWriteThroughIt)
{
    pwtest::TempDir dir;
    pwtest::WriteFile(dir.File("in.pwk"), MakeDrawing());
    pwtest::WriteFile(dir.File("victim"), std::string("precious"));
    for (const char* command : {"picture", "render"}) {
        const std::string out = dir.File(std::string(command) + ".out");
        ASSERT_EQ(symlink(dir.File("victim").c_str(), out.c_str()), 0);
        const ToolRun run = RunTool(std::string(command) + " " + dir.File("in.pwk") + " " + out);
        EXPECT_EQ(run.status, 0) << command << ": " << run.output;
        EXPECT_FALSE(std::filesystem::is_symlink(out)) << command;
        EXPECT_GT(pwtest::ReadFile(out).size(), 8U) << command;
    }
    EXPECT_EQ(pwtest::ReadFile(dir.File("victim")), "precious");
}

// The size a PNG file gives in its header.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& png)
{
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
        return {0, 0};
    }
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            v = (v << 8) | static_cast<unsigned char>(png[at + i]);
        }
        return v;
    };
    return {be32(16), be32(20)};
}

TEST(Pwktool, TheContactSheetShowsEveryDrawingAsAPairInRows)
{
    pwtest::TempDir dir;
    std::string drawings;
    for (const char* name : {"a.pwk", "b.pwk", "c.pwk"}) {
        pwtest::WriteFile(dir.File(name), MakeDrawing());
        drawings.append(" ").append(dir.File(name));
    }
    std::string sheet = "render --sheet ";
    const ToolRun run = RunTool(sheet.append(dir.File("sheet.png")).append(" --columns 2").append(drawings));
    ASSERT_EQ(run.status, 0) << run.output;
    // Two pairs of 360-pixel pictures to a row, two rows for three drawings.
    const auto [width, height] = PngSize(pwtest::ReadFile(dir.File("sheet.png")));
    EXPECT_EQ(width, 12u + 2 * (2 * 360 + 12 + 24));
    EXPECT_EQ(height, 12u + 2 * (192 + 26 + 12));

    // A drawing that cannot be read names itself, and no sheet is written.
    pwtest::WriteFile(dir.File("bad.pwk"), std::string("not a drawing"));
    std::string refused = "render --sheet ";
    const ToolRun bad = RunTool(refused.append(dir.File("none.png")).append(drawings).append(" ").append(dir.File("bad.pwk")));
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find("bad.pwk"), std::string::npos) << bad.output;
    EXPECT_FALSE(std::filesystem::exists(dir.File("none.png")));
    std::string alone = "render --sheet ";
    EXPECT_EQ(RunTool(alone.append(dir.File("none.png"))).status, 2);
}

}  // namespace
