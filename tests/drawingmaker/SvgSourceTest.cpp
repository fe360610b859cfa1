// Splitting an SVG picture of ours into its background and its dot path.

#include "tools/drawingmaker/SvgSource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pwmaker::CSvgSource;

// Hands small SVG texts to ReadSvgSource and checks what comes back: the dot path's data, the
// background without that path, and the picture's size and viewBox. Svg wraps a body in a root
// element with the given attributes, so that a test spells out only what matters to it. The
// refusal cases bypass it and give whole documents, since several of them are broken at the root.
// A refusal is checked by a piece of its message.
QByteArray Svg(const std::string& rootAttributes, const std::string& body)
{
    return QByteArray::fromStdString("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" " +
                                     rootAttributes + ">" + body + "</svg>");
}

TEST(SvgSource, TakesTheDotPathOutOfTheBackground)
{
    // The dot path sits inside a group and has a child of its own, so that taking it out has to
    // work below the root and remove the whole element, while the shapes before and after it stay.
    const QByteArray svg = Svg("width=\"200\" height=\"100\"",
                               "<rect id=\"sky\" width=\"200\" height=\"50\" fill=\"#8cf\"/>"
                               "<g><path id=\"dots\" d=\"M10 10 L20 20\" stroke=\"#00f\"><title>x</title></path></g>"
                               "<circle id=\"sun\" cx=\"150\" cy=\"20\" r=\"10\"/>");
    CSvgSource source;
    std::string error;
    ASSERT_TRUE(pwmaker::ReadSvgSource(svg, source, error)) << error;
    EXPECT_EQ(source.pathData, "M10 10 L20 20");
    const std::string background = source.background.toStdString();
    // Only the path's id contains this word, so finding it would mean that the element was left
    // behind.
    EXPECT_EQ(background.find("dots"), std::string::npos) << background;
    EXPECT_EQ(background.find("<title>"), std::string::npos) << "the path's children go with it";
    EXPECT_NE(background.find("sky"), std::string::npos);
    EXPECT_NE(background.find("sun"), std::string::npos);
}

// The attributes of the root element, and the size and viewBox that must be read from them.
struct SizeCase {
    const char* root;
    double width;
    double height;
    QRectF viewBox;
};

class SvgSourceSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(SvgSourceSizes, ComeFromTheRootElement)
{
    CSvgSource source;
    std::string error;
    // The body is the smallest that is accepted, a path with a single point, so only the root
    // decides the result.
    ASSERT_TRUE(pwmaker::ReadSvgSource(Svg(GetParam().root, "<path id=\"dots\" d=\"M1 1\"/>"), source, error)) << error;
    EXPECT_DOUBLE_EQ(source.width, GetParam().width);
    EXPECT_DOUBLE_EQ(source.height, GetParam().height);
    EXPECT_EQ(source.viewBox, GetParam().viewBox);
}

// With a width of 800 over a viewBox 400 wide the scale is 2, so the height is 300 times 2, or
// 600, and the stated 10 is ignored. Without a viewBox the size itself becomes one, starting at
// 0,0. Without a usable width the viewBox gives the size, as it does for 10cm and 50%. The numbers
// of a viewBox may be parted by commas as well as spaces.
INSTANTIATE_TEST_SUITE_P(Roots, SvgSourceSizes,
                         testing::Values(SizeCase{"width=\"200\" height=\"100\"", 200, 100, QRectF(0, 0, 200, 100)},
                                         SizeCase{"width=\"200px\" height=\"100px\"", 200, 100, QRectF(0, 0, 200, 100)},
                                         SizeCase{"viewBox=\"0 0 400 300\"", 400, 300, QRectF(0, 0, 400, 300)},
                                         // The height follows the viewBox, so that pixels stay square.
                                         SizeCase{"width=\"800\" height=\"10\" viewBox=\"-10,-20 400,300\"", 800, 600,
                                                  QRectF(-10, -20, 400, 300)},
                                         // Lengths in other units say nothing about pixels.
                                         SizeCase{"width=\"10cm\" height=\"50%\" viewBox=\"0 0 40 30\"", 40, 30,
                                                  QRectF(0, 0, 40, 30)}));

struct FaultCase {
    const char* svg;
    const char* message;
};

class SvgSourceRefuses : public testing::TestWithParam<FaultCase> {};

TEST_P(SvgSourceRefuses, WithAMessageForThePersonMakingTheDrawing)
{
    CSvgSource source;
    std::string error;
    EXPECT_FALSE(pwmaker::ReadSvgSource(QByteArray(GetParam().svg), source, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// None of these roots declares the SVG namespace, yet the later rows reach their own messages, so
// its absence is no fault. A viewBox of zero width counts as none. An element with the right id
// that is no path gets its own message and is not passed over as missing. A transform is refused
// on the path itself and on a group around it, even one that is not its direct parent.
INSTANTIATE_TEST_SUITE_P(
    Faults, SvgSourceRefuses,
    testing::Values(
        FaultCase{"", "not well-formed"}, FaultCase{"<html><body/></html>", "not an SVG"},
        FaultCase{"<svg width=\"10\" height=\"10\"><rect/>", "not well-formed"},
        FaultCase{"<svg width=\"10\" height=\"10\"><rect/></svg>", "no path with id=\"dots\""},
        FaultCase{"<svg><path id=\"dots\" d=\"M1 1\"/></svg>", "neither a viewBox nor a width"},
        FaultCase{"<svg viewBox=\"0 0 0 10\"><path id=\"dots\" d=\"M1 1\"/></svg>", "neither a viewBox"},
        FaultCase{"<svg width=\"9\" height=\"9\"><path id=\"dots\" d=\"M1 1\"/><path id=\"dots\" d=\"M2 2\"/></svg>",
                  "more than one"},
        FaultCase{"<svg width=\"9\" height=\"9\"><g id=\"dots\"/></svg>", "must be a path"},
        FaultCase{
            "<svg width=\"9\" height=\"9\"><g transform=\"scale(2)\"><g><path id=\"dots\" d=\"M1 1\"/></g></g></svg>",
            "transform"},
        FaultCase{"<svg width=\"9\" height=\"9\"><path id=\"dots\" transform=\"rotate(9)\" d=\"M1 1\"/></svg>",
                  "transform"}));

// The counterpart of the transform refusals: only the elements around the dot path matter. The
// scaled group is closed before the path begins, so a reader that remembered its transform past
// the closing tag would fail here.
TEST(SvgSource, AGroupMovedBesideTheDotPathIsFine)
{
    const QByteArray svg =
        Svg("width=\"9\" height=\"9\"", "<g transform=\"scale(2)\"><rect/></g><path id=\"dots\" d=\"M1 1\"/>");
    CSvgSource source;
    std::string error;
    EXPECT_TRUE(pwmaker::ReadSvgSource(svg, source, error)) << error;
}

}  // namespace
