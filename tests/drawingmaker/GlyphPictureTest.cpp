// Letters and digits as pictures: each contour of the glyph a chain, its
// curves kept, dots far enough apart for a small hand, and the filled
// glyph as the prize.

#include "tools/drawingmaker/DotLayout.h"
#include "tools/drawingmaker/DrawingMaker.h"
#include "tools/drawingmaker/GlyphPicture.h"
#include "tests/drawingmaker/InkCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using pwmaker::CGlyphOptions;

double Gap(const CDot& a, const CDot& b)
{
    return std::hypot(a.m_pos.x - b.m_pos.x, a.m_pos.y - b.m_pos.y);
}

TEST(GlyphPicture, EachContourIsAChainWithItsCurvesAndRoomyDots)
{
    const struct {
        char character;
        int chains;
        bool curves;
    } cases[] = {{'O', 2, true}, {'B', 3, true}, {'8', 3, true}, {'I', 1, false}, {'L', 1, false}, {'S', 1, true}};
    const CGlyphOptions options;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        QByteArray svg;
        std::string error;
        ASSERT_TRUE(pwmaker::MakeGlyphSvg(QChar(c.character), options, svg, error)) << error;
        CdotsDoc doc;
        ASSERT_TRUE(pwmaker::BuildDrawing(svg, pwmaker::CMakeOptions{}, doc, error)) << error;
        EXPECT_EQ(makertest::ChainCount(doc), c.chains);
        EXPECT_GE(doc.GetDotCount(), 8) << "long edges get dots along them";
        EXPECT_LE(doc.GetDotCount(), options.maxDots);
        bool curved = false;
        for (int i = 0; i < doc.GetDotCount(); ++i) {
            curved = curved || doc.GetDot(i)->m_curved;
            // Along a chain the dots keep the merge distance; across a
            // narrow part of the glyph they may come nearer, never close.
            if (i > 0 && doc.GetDot(i)->m_number != 1) {
                EXPECT_GE(Gap(*doc.GetDot(i - 1), *doc.GetDot(i)), options.minDotGap - 1) << i;
            }
            for (int j = i + 1; j < doc.GetDotCount(); ++j) {
                EXPECT_GE(Gap(*doc.GetDot(i), *doc.GetDot(j)), 20) << i << " and " << j;
            }
        }
        EXPECT_EQ(curved, c.curves);
        ASSERT_TRUE(doc.m_pPicture);
        EXPECT_EQ(doc.m_pPicture->Width(), options.width);
        EXPECT_EQ(doc.m_pPicture->Height(), options.height);
        // The glyph is filled in its colour in the middle of the picture's
        // ink: its first dot lies on its outline, inside the picture.
        const CDot& first = *doc.GetDot(0);
        EXPECT_TRUE(first.m_pos.x > 0 && first.m_pos.x < options.width && first.m_pos.y > 0 &&
                    first.m_pos.y < options.height);
    }
}

TEST(GlyphPicture, AFontThatIsNotInstalledIsSaidSo)
{
    CGlyphOptions options;
    options.family = QStringLiteral("No Such Font Anywhere");
    QByteArray svg;
    std::string error;
    EXPECT_FALSE(pwmaker::MakeGlyphSvg(QChar('A'), options, svg, error));
    EXPECT_NE(error.find("No Such Font Anywhere"), std::string::npos) << error;
    EXPECT_TRUE(svg.isEmpty());
}

TEST(ChainColors, EveryChainDiffersFromTheOneBeforeAndTheFirstKeepsTheChosenColour)
{
    for (const tansy::COLORREF first : {0x000000u, 0xFF0000u, 0x0000FFu}) {
        EXPECT_EQ(pwmaker::ChainColor(0, first), first);
        for (std::size_t chain = 1; chain < 7; ++chain) {
            EXPECT_NE(pwmaker::ChainColor(chain, first), first) << chain;
            EXPECT_NE(pwmaker::ChainColor(chain, first), pwmaker::ChainColor(chain - 1, first)) << chain;
        }
    }
}

}  // namespace
