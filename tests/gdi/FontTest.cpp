// Fonts from a LOGFONT: the height is the cell height, "Arial" comes out
// with Arial's metrics, and text is placed by its alignment with an opaque
// or transparent background.
#include "platform/gdi/FontMapper.h"
#include "platform/gdi/PainterDC.h"
#include "tests/gdi/GdiTestHelpers.h"

#include <QFontInfo>

#include <gtest/gtest.h>

using namespace tansy;

namespace {

CFont Font(const char* face, int height, int weight = FW_NORMAL)
{
    CFont font;
    font.m_logFont.lfFaceName = face;
    font.m_logFont.lfHeight = height;
    font.m_logFont.lfWeight = weight;
    return font;
}

QImage Grey(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    return image;
}

TEST(Font, ArialIsSubstitutedByAMetricCompatibleFace)
{
    const QFontInfo info(MakeQFont(Font("Arial", 16).m_logFont));
    EXPECT_EQ(info.family().toStdString(), "Liberation Sans");
}

TEST(Font, PositiveHeightIsTheCellHeight)
{
    QImage image = Grey(10, 10);
    CPainterDC dc(image);
    for (int height : {8, 11, 16, 23, 32, 64, 100}) {
        dc.SelectObject(Font("Arial", height));
        EXPECT_EQ(dc.GetTextExtent("10").cy, height) << "height " << height;
    }
}

TEST(Font, WidthsFollowArialsAdvances)
{
    QImage image = Grey(10, 10);
    CPainterDC dc(image);
    // Arial's digits advance 1139/2048 em; at a cell of 32 pixels the em
    // is 29 pixels, so two digits take about 32 pixels.
    dc.SelectObject(Font("Arial", 32));
    const SIZE digits = dc.GetTextExtent("10");
    EXPECT_GE(digits.cx, 30);
    EXPECT_LE(digits.cx, 34);
    // Bold text is wider than normal text.
    const int normal = dc.GetTextExtent("rtf").cx;
    dc.SelectObject(Font("Arial", 32, FW_BOLD));
    EXPECT_GT(dc.GetTextExtent("rtf").cx, normal);
    EXPECT_EQ(dc.GetTextExtent("").cx, 0);
}

TEST(Font, AbsurdHeightsFromAFileStayBounded)
{
    QImage image = Grey(10, 10);
    CPainterDC dc(image);
    dc.SelectObject(Font("Arial", 2000000000));
    EXPECT_LE(dc.GetTextExtent("1").cy, 2048);
    dc.SelectObject(Font("Arial", -2000000000));
    EXPECT_LE(dc.GetTextExtent("1").cy, 2 * 2048);
}

struct AlignCase {
    unsigned align;
    int left;  // where the text box starts, relative to the reference point,
    int top;   // in units of the box's width and height (0, -1 or -1/2)
};

TEST(Text, OpaqueBoxIsPlacedByTheAlignment)
{
    const AlignCase cases[] = {
        {TA_LEFT | TA_TOP, 0, 0},
        {TA_RIGHT | TA_TOP, -2, 0},
        {TA_CENTER | TA_BOTTOM, -1, -2},
    };
    for (const AlignCase& c : cases) {
        QImage image = Grey(200, 100);
        SIZE size;
        {
            CPainterDC dc(image);
            dc.SelectObject(Font("Arial", 20));
            dc.SetBkMode(OPAQUE);
            dc.SetBkColor(RGB(255, 255, 0));
            dc.SetTextColor(RGB(0, 0, 255));
            dc.SetTextAlign(c.align);
            size = dc.GetTextExtent("12");
            dc.TextOut(100, 50, "12");
        }
        const int left = 100 + c.left * size.cx / 2;
        const int top = 50 + c.top * size.cy / 2;
        SCOPED_TRACE("align " + std::to_string(c.align));
        EXPECT_EQ(image.pixel(left, top), 0xFFFFFF00U);
        EXPECT_EQ(image.pixel(left + size.cx - 1, top + size.cy - 1), 0xFFFFFF00U);
        EXPECT_EQ(image.pixel(left - 1, top), 0xFF808080U);
        EXPECT_EQ(image.pixel(left, top + size.cy), 0xFF808080U);
    }
}

TEST(Text, TransparentTextKeepsTheBackgroundAndIsAntialiased)
{
    QImage image = Grey(100, 50);
    {
        CPainterDC dc(image);
        dc.SelectObject(Font("Arial", 30));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        dc.TextOut(10, 10, "8");
    }
    int black = 0;
    int between = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            const int g = qGray(image.pixel(x, y));
            black += g < 10 ? 1 : 0;
            between += g >= 10 && g < 120 ? 1 : 0;
        }
    }
    EXPECT_GT(black, 20);
    EXPECT_GT(between, 5);
    EXPECT_EQ(image.pixel(10, 10), 0xFF808080U);
}

TEST(Text, UpdateCurrentPositionAdvancesPastTheText)
{
    QImage image = Grey(200, 60);
    CPainterDC dc(image);
    dc.SelectObject(Font("Arial", 20));
    dc.SetTextAlign(TA_UPDATECP);
    dc.MoveTo(10, 10);
    const int width = dc.GetTextExtent("AB").cx;
    dc.TextOut(0, 0, "AB");
    EXPECT_EQ(dc.MoveTo(0, 0).x, 10 + width);
}

TEST(Text, AFontSelectedBetweenTextsDrawsTheNextText)
{
    // The same text in a small then a large face, on one context, against
    // the large face alone on a fresh one: the second text must not keep
    // the glyphs or the painter's font of the first.
    const auto draw = [](bool smallFirst) {
        QImage image = Grey(200, 80);
        CPainterDC dc(image);
        dc.SetBkMode(TRANSPARENT);
        if (smallFirst) {
            dc.SelectObject(Font("Arial", 12));
            dc.TextOut(0, 0, "28");
        }
        dc.SelectObject(Font("Arial", 48));
        dc.TextOut(100, 10, "28");
        return image.copy(100, 0, 100, 80);
    };
    EXPECT_TRUE(draw(true) == draw(false));
}

}  // namespace
