// Making drawings from SVG pictures: dots, chains and curves from the dot
// path, the background without it, labels off the lines, the file written.

#include "tools/drawingmaker/DrawingMaker.h"
#include "applogic/AppSettings.h"
#include "tests/drawingmaker/InkCheck.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using makertest::LabelInkOnLinesAndDots;
using pwmaker::BuildDrawing;
using pwmaker::CMakeOptions;

// Half a picture red, and a dot path of two chains, the first with a curve,
// in user units that are half the picture's pixels.
const char* const kTwoChains = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" viewBox="0 0 100 50">
  <rect width="50" height="50" fill="#ff0000"/>
  <path id="dots" d="M10 10 L40 10 C45 20 45 30 40 40 M60 10 L90 10" stroke="#0000ff" stroke-width="4" fill="none"/>
</svg>)";

// Installs itself as the application's settings for the length of a scope. SetAppSettings returns
// the settings it replaces, and the destructor puts those back, so objects of this class must end
// in the reverse order of their creation. Copying is disabled because a copy would restore the old
// settings a second time.
class OpenKindSetting final : public CAppSettings {
public:
    explicit OpenKindSetting(int kind) : m_previous(SetAppSettings(this)) { m_openKind = kind; }
    ~OpenKindSetting() override { SetAppSettings(m_previous); }
    OpenKindSetting(const OpenKindSetting&) = delete;
    OpenKindSetting& operator=(const OpenKindSetting&) = delete;

private:
    CAppSettings* m_previous;
};

TEST(DrawingMaker, SubPathsBecomeChainsAndCurvesKeepTheirControlPoints)
{
    // The viewBox is 100 units wide and the picture 200 pixels, so each coordinate doubles: the
    // path's start at 10,10 becomes the dot at 20,20.
    CdotsDoc doc;
    std::string error;
    CMakeOptions options;
    options.style.radius = 5;
    options.style.color = 0x800000;
    options.prizeSound = "TADA";
    ASSERT_TRUE(BuildDrawing(kTwoChains, options, doc, error)) << error;

    struct Expected {
        int number;
        tansy::POINT pos;
        int curved;
    };
    // Numbering restarts at 1 with each sub-path, which is how a chain's start is recognised. A
    // curve belongs to the dot it leaves from, so dot 2 is marked curved and dot 3, where it ends,
    // is not.
    const std::vector<Expected> expected = {
        {1, {20, 20}, 0}, {2, {80, 20}, 1}, {3, {80, 80}, 0}, {1, {120, 20}, 0}, {2, {180, 20}, 0}};
    // This has to stop the test on a mismatch, since the loop below reads five dots by index.
    ASSERT_EQ(doc.GetDotCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const CDot& dot = *doc.GetDot(i);
        EXPECT_EQ(dot.m_number, expected[i].number);
        EXPECT_EQ(dot.m_pos, expected[i].pos);
        EXPECT_EQ(dot.m_curved, expected[i].curved);
        EXPECT_EQ(dot.m_radius, 5);
        EXPECT_EQ(dot.m_link, -1);
    }
    // The first chain has the chosen colour, the second one of its own.
    EXPECT_EQ(doc.GetDot(0)->m_color, 0x800000u);
    EXPECT_EQ(doc.GetDot(2)->m_color, 0x800000u);
    EXPECT_EQ(doc.GetDot(3)->m_color, doc.GetDot(4)->m_color);
    EXPECT_NE(doc.GetDot(3)->m_color, 0x800000u);
    // The path's control points 45,20 and 45,30 are doubled like the dots.
    EXPECT_EQ(doc.GetDot(1)->m_ctrl1, (tansy::POINT{90, 40}));
    EXPECT_EQ(doc.GetDot(1)->m_ctrl2, (tansy::POINT{90, 60}));
    EXPECT_EQ(doc.m_prizeSound, "TADA");
    // The options above leave the label font alone, so these are the defaults.
    EXPECT_STREQ(doc.m_labelFont.faceName, "Arial");
    EXPECT_EQ(doc.m_labelFont.height, 20);
    EXPECT_EQ(doc.m_labelFont.weight, 700);
}

TEST(DrawingMaker, TheBackgroundIsThePictureWithoutTheDotPath)
{
    CdotsDoc doc;
    std::string error;
    ASSERT_TRUE(BuildDrawing(kTwoChains, CMakeOptions{}, doc, error)) << error;
    ASSERT_TRUE(doc.m_pPicture);
    ASSERT_EQ(doc.m_pPicture->Width(), 200);
    ASSERT_EQ(doc.m_pPicture->Height(), 100);
    EXPECT_EQ(doc.m_pPicture->Pixel(10, 90), 0xFFFF0000u) << "the red half";
    // This pixel lies on the second chain, which runs from 120,20 to 180,20, so a stroke left in
    // the picture would show up blue here.
    EXPECT_EQ(doc.m_pPicture->Pixel(150, 20), 0xFFFFFFFFu) << "the dot path's stroke is not drawn";
    EXPECT_EQ(doc.m_pPicture->Pixel(190, 90), 0xFFFFFFFFu) << "uncovered parts are white";
}

TEST(DrawingMaker, TheWidthOptionScalesPictureAndDotsAlike)
{
    CdotsDoc doc;
    std::string error;
    CMakeOptions options;
    // Four pixels per unit now: the last dot at 90,10 lands on 360,40, and the height follows the
    // 2:1 viewBox.
    options.width = 400;
    ASSERT_TRUE(BuildDrawing(kTwoChains, options, doc, error)) << error;
    EXPECT_EQ(doc.m_pPicture->Width(), 400);
    EXPECT_EQ(doc.m_pPicture->Height(), 200);
    EXPECT_EQ(doc.GetDot(4)->m_pos, (tansy::POINT{360, 40}));
}

TEST(DrawingMaker, LabelsMoveOffTheLineWhereTheFirstPlaceWouldCoverIt)
{
    // A staircase up and to the right: a label at the top right of each
    // dot, the first of the eight places, would sit on the next line.
    const char* svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="240">
      <path id="dots" d="M20 220 L60 180 L100 140 L140 100 L180 60 L220 20"/></svg>)";
    CdotsDoc doc;
    std::string error;
    ASSERT_TRUE(BuildDrawing(svg, CMakeOptions{}, doc, error)) << error;
    for (int i = 0; i < doc.GetDotCount(); ++i) {
        EXPECT_NE(doc.GetDot(i)->m_labelLocation, 0) << "dot " << i;
    }
    // The labels are placed once but must fit both as numbers and as letters, whose ink differs.
    EXPECT_EQ(LabelInkOnLinesAndDots(doc, kLabelNumbers), 0);
    EXPECT_EQ(LabelInkOnLinesAndDots(doc, kLabelLetters), 0);
    // The check sees the labels that the first place would put on the line.
    for (int i = 0; i < doc.GetDotCount(); ++i) {
        doc.GetDot(i)->m_labelLocation = 0;
    }
    EXPECT_GT(LabelInkOnLinesAndDots(doc, kLabelNumbers), 0);
}

TEST(DrawingMaker, LabelsStayClearOfCurvesAndOfEachOther)
{
    // A wave of curves with a second chain close beneath it.
    const char* svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="320" height="200">
      <path id="dots" d="M20 60 C40 20 60 20 80 60 S120 100 140 60 S180 20 200 60 S240 100 260 60
                         M20 120 L80 130 L140 120 L200 130 L260 120"/></svg>)";
    // The S commands mirror the previous control point. Between 80,60 and 140,60 both controls
    // have y 100, so the curve dips to y 90, towards the second chain that starts at y 120.
    CdotsDoc doc;
    std::string error;
    ASSERT_TRUE(BuildDrawing(svg, CMakeOptions{}, doc, error)) << error;
    EXPECT_EQ(makertest::ChainCount(doc), 2);
    EXPECT_EQ(LabelInkOnLinesAndDots(doc, kLabelNumbers), 0);
    EXPECT_EQ(LabelInkOnLinesAndDots(doc, kLabelLetters), 0);
}

// One rejected layout: the path data of the dots and a part of the error text it must produce.
struct LayoutFault {
    const char* d;
    const char* message;
};

class DrawingMakerRefuses : public testing::TestWithParam<LayoutFault> {};

TEST_P(DrawingMakerRefuses, DotsAChildCouldNotClick)
{
    // The picture is 100 by 100 without a viewBox, so path units are pixels and the limits can be
    // read straight from the path data.
    const std::string svg = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)") +
                            "<path id=\"dots\" d=\"" + GetParam().d + "\"/></svg>";
    CdotsDoc doc;
    std::string error;
    EXPECT_FALSE(BuildDrawing(QByteArray::fromStdString(svg), CMakeOptions{}, doc, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    // A refused drawing must leave no dots behind in the document.
    EXPECT_EQ(doc.GetDotCount(), 0);
}

// The right edge is outside already: x 100 is refused in a picture 100 wide. The gap is measured
// in a straight line, so 10,10 to 13,13 counts as about 4.2 pixels, and it applies between chains
// too, as with 50,10 and 50,14.
INSTANTIATE_TEST_SUITE_P(
    Faults, DrawingMakerRefuses,
    testing::Values(LayoutFault{"M-5 10 L20 20", "dot 1 of chain 1 lies outside the picture"},
                    LayoutFault{"M10 10 L50 50 L100 50", "dot 3 of chain 1 lies outside the picture"},
                    LayoutFault{"M10 10 L13 13", "dot 1 of chain 1 and dot 2 of chain 1 are less than 8 pixels apart"},
                    LayoutFault{"M10 10 L50 10 M50 14", "dot 2 of chain 1 and dot 1 of chain 2"},
                    LayoutFault{"M10 10 L50 10 Z", "the dot path: closed sub-paths"}));

TEST(DrawingMaker, RefusesMoreDotsThanADrawingForAChild)
{
    // The M gives one dot and the loop 2000 more. They also lie far closer than 8 pixels, so the
    // message expected below requires the count to be reported despite the spacing fault.
    std::string d = "M0 0";
    for (std::size_t i = 0; i < pwmaker::kMaxDrawingDots; ++i) {
        d += " L1 1";
    }
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><path id="dots" d=")" + d + "\"/></svg>";
    CdotsDoc doc;
    std::string error;
    EXPECT_FALSE(BuildDrawing(QByteArray::fromStdString(svg), CMakeOptions{}, doc, error));
    EXPECT_NE(error.find("has 2001 dots; a drawing has at most 2000"), std::string::npos) << error;
}

TEST(DrawingMaker, RefusesAPictureTooLargeForTheGame)
{
    CdotsDoc doc;
    std::string error;
    CMakeOptions options;
    // The height is derived from the viewBox, so the message must name the resulting 5000 x 2500
    // and not just the width asked for.
    options.width = 5000;
    EXPECT_FALSE(BuildDrawing(kTwoChains, options, doc, error));
    EXPECT_NE(error.find("5000 x 2500 pixels"), std::string::npos) << error;
}

TEST(DrawingMaker, WritesADrawingFileWhateverTheNameAndOpenKindSay)
{
    pwtest::TempDir dir;
    pwtest::WriteFile(dir.File("in.svg"), std::string(kTwoChains));
    // "By the file name" would make a name with ".BMP" in it a bitmap file.
    const std::string out = dir.File("pic.BMP.PWK");
    std::string error;
    {
        // The inner block limits the setting to the writing; the drawing is read back under the
        // previous settings.
        OpenKindSetting byName(4);
        ASSERT_TRUE(pwmaker::MakeDrawingFile(dir.File("in.svg"), out, CMakeOptions{}, error)) << error;
    }
    // The length is given explicitly because the header ends in a zero byte, at which a plain
    // literal would stop.
    EXPECT_EQ(pwtest::ReadFile(out).substr(0, 8), std::string("PIPWIK\x01\x00", 8));
    const auto doc = makertest::LoadDrawing(out);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->GetDotCount(), 5);
    // Reading the file back shows that the control points and the picture survive the round trip,
    // not only the dots.
    EXPECT_EQ(doc->GetDot(1)->m_ctrl2, (tansy::POINT{90, 60}));
    EXPECT_EQ(doc->m_pPicture->Width(), 200);
    EXPECT_EQ(doc->m_pPicture->Pixel(10, 90), 0xFFFF0000u);
}

TEST(DrawingMaker, AFailureLeavesTheOldFileAsItWas)
{
    pwtest::TempDir dir;
    // An SVG without a path fails while the drawing is being built, and the existing output must
    // not have been truncated by then.
    pwtest::WriteFile(dir.File("bad.svg"), std::string("<svg width=\"10\" height=\"10\"></svg>"));
    pwtest::WriteFile(dir.File("old.PWK"), std::string("old drawing"));
    std::string error;
    EXPECT_FALSE(pwmaker::MakeDrawingFile(dir.File("bad.svg"), dir.File("old.PWK"), CMakeOptions{}, error));
    EXPECT_NE(error.find("bad.svg: the SVG has no path"), std::string::npos) << error;
    EXPECT_EQ(pwtest::ReadFile(dir.File("old.PWK")), "old drawing");
    // With no old file in place, a failure must not leave a new one either.
    EXPECT_FALSE(pwmaker::MakeDrawingFile(dir.File("missing.svg"), dir.File("new.PWK"), CMakeOptions{}, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    EXPECT_FALSE(pwtest::FileExists(dir.File("new.PWK")));
}

}  // namespace
