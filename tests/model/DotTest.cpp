#include "model/Dot.h"
#include "tests/model/ModelFixtures.h"
#include "tests/support/RecordingDC.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>

using tansy::POINT;

namespace {

TEST(Dot, LabelsAsNumbersAndLetters)
{
    struct Case {
        int number;
        int type;
        std::string expected;
    } const cases[] = {
        {7, kLabelNumbers, "7"},    {65535, kLabelNumbers, "65535"}, {1, kLabelLetters, "A"},
        {26, kLabelLetters, "Z"},   {27, kLabelLetters, "AA"},       {52, kLabelLetters, "AZ"},
        {53, kLabelLetters, "BA"},  {701, kLabelLetters, "ZY"},      {702, kLabelLetters, "ZZ"},
        {703, kLabelLetters, "[A"},
    };
    for (const auto& c : cases) {
        CDot dot;
        dot.m_number = static_cast<std::uint16_t>(c.number);
        std::string text = "unchanged";
        dot.GetLabel(c.type, text);
        EXPECT_EQ(text, c.expected) << c.number;
    }
    CDot dot;
    std::string text = "kept";
    dot.GetLabel(kLabelNone, text);
    EXPECT_EQ(text, "kept");  // no label: the caller's (empty) string stays as it is
}

TEST(Dot, LabelOriginForEachLocation)
{
    // Dot at (100, 50), radius 2, label 16 x 10 at zoom 200: S(x)=200, S(y)=100.
    struct Case {
        std::uint16_t location;
        POINT origin;
    } const cases[] = {
        {0, {204, 85}}, {1, {216, 95}}, {2, {204, 105}}, {3, {192, 105}}, {4, {180, 105}},
        {5, {168, 95}}, {6, {180, 85}}, {7, {192, 85}},  {9, {200, 100}},
    };
    pwtest::CRecordingDC dc;
    for (const auto& c : cases) {
        CDot dot;
        dot.Init(1, 2, 0, {100, 50});
        dot.m_labelLocation = c.location;
        POINT origin;
        dot.GetLabelOrigin(origin, dc, 200, {16, 10});
        EXPECT_EQ(origin, c.origin) << "location " << c.location;
        EXPECT_EQ(dot.m_labelCenter, (POINT{c.origin.x + 8, c.origin.y + 5}));
    }
}

TEST(Dot, DrawsTheDotThenItsLabelInItsColour)
{
    pwtest::CRecordingDC dc;
    CDot dot;
    dot.Init(12, 3, 0x0000FF, {10, 20});
    dot.Draw(dc, kLabelNumbers, 200, true);
    ASSERT_EQ(dc.m_shapes.size(), 2U);
    EXPECT_EQ(dc.m_shapes[0].kind, "ellipse");  // r = S(3) * 2 = 12 around (20, 40)
    EXPECT_EQ(dc.m_shapes[0].points, (std::vector<POINT>{{8, 28}, {32, 52}}));
    EXPECT_EQ(dc.m_shapes[0].color, 0x0000FFU);
    EXPECT_EQ(dc.m_shapes[0].pen.m_style, tansy::PS_NULL);
    EXPECT_EQ(dc.m_shapes[1].text, "12");
    EXPECT_EQ(dc.m_shapes[1].color, 0x0000FFU);
    EXPECT_EQ(dc.m_brush.m_color, 0U);  // the black stock brush is left selected
    EXPECT_EQ(dc.m_pen.m_style, tansy::PS_NULL);
}

TEST(Dot, HitHandleNeedsStrictlyLessThanTheThresholdAndTheCap)
{
    struct Case {
        unsigned thresh;
        POINT click;
        int expected;
    } const cases[] = {
        {10, {110, 100}, 0},   // exactly 10 away: 100 is not < 100
        {10, {109, 100}, 1},   // 9 away
        {179, {277, 124}, 1},  // 31905 < 32000
        {179, {277, 126}, 0},  // 32005: under 179^2 = 32041 but not under the cap
        {500, {277, 126}, 0},  // the cap decides from 179 on
    };
    for (const auto& c : cases) {
        pwtest::CTestSettings settings(c.thresh);
        CDot dot;
        dot.Init(1, 2, 0, {100, 100});
        dot.m_ctrl1 = {5000, 5000};
        dot.m_ctrl2 = {6000, 6000};
        EXPECT_EQ(dot.HitHandle(c.click, 100, {9000, 9000}), c.expected) << c.thresh << " " << c.click.x;
    }
    // Candidates in order, ties keep the earlier one; the next point is taken as given.
    pwtest::CTestSettings settings(10);
    CDot dot;
    dot.Init(1, 2, 0, {0, 0});
    dot.m_ctrl1 = {4, 0};
    dot.m_ctrl2 = {40, 0};
    EXPECT_EQ(dot.HitHandle({2, 0}, 100, {80, 0}), 1);
    EXPECT_EQ(dot.HitHandle({3, 0}, 100, {80, 0}), 2);
    EXPECT_EQ(dot.HitHandle({39, 0}, 200, {40, 0}), 4);  // the next point is not scaled again
}

TEST(Dot, ToggleCurveResetsAndClampsTheControlPoints)
{
    CDot dot;
    dot.Init(1, 2, 0, {5, 95});
    dot.ToggleCurve({20, 90}, {100, 100});  // d = (15, -5)
    EXPECT_EQ(dot.m_curved, 1);
    EXPECT_EQ(dot.m_ctrl1, (POINT{10, 100}));  // (5 + 5, 95 + 15) clamped to the picture
    EXPECT_EQ(dot.m_ctrl2, (POINT{15, 75}));   // (20 - 5, 90 - 15)
    dot.m_ctrl1 = {1, 1};
    dot.ToggleCurve({20, 90}, {100, 100});
    EXPECT_EQ(dot.m_curved, 0);
    EXPECT_EQ(dot.m_ctrl1, (POINT{10, 100}));  // reset in this direction too

    CDot edge;
    edge.Init(1, 2, 0, {2, 2});
    edge.ToggleCurve({2, 50}, {40, 40});  // d = (0, 48)
    EXPECT_EQ(edge.m_ctrl1, (POINT{0, 2}));
    EXPECT_EQ(edge.m_ctrl2, (POINT{40, 40}));
}

TEST(Dot, CurvePointsInSinglePrecision)
{
    CDot dot;
    dot.Init(1, 2, 0, {0, 0});
    POINT points[CDot::kMaxCurveSteps + 1];

    // Coinciding end points (n = 0) draw a straight line of length 0.
    dot.m_curved = 1;
    dot.m_ctrl1 = {50, 50};
    EXPECT_EQ(dot.SegmentPoints({0, 0}, 100, points), 2);
    EXPECT_EQ(points[1], (POINT{0, 0}));

    // Far-apart ends use the 359-step cap; t accumulates the rounded step 1/359
    // and ends just short of 1, which shows in the last point of a long curve.
    dot.m_ctrl1 = {0, 100000};
    dot.m_ctrl2 = {100000, -100000};
    ASSERT_EQ(dot.SegmentPoints({100000, 0}, 100, points), 360);
    EXPECT_EQ(points[0], (POINT{0, 0}));
    EXPECT_EQ(points[1], (POINT{2, 829}));
    EXPECT_EQ(points[180], (POINT{50209, -209}));
    EXPECT_EQ(points[359], (POINT{100000, -1}));

    // A short curve takes |dx| + |dy| steps.
    dot.m_pos = {10, 10};
    dot.m_ctrl1 = {10, 30};
    dot.m_ctrl2 = {30, 30};
    ASSERT_EQ(dot.SegmentPoints({30, 10}, 100, points), 21);
    EXPECT_EQ(points[10], (POINT{20, 25}));
}

TEST(Dot, CurveCoordinatesRoundHalfAwayFromZero)
{
    struct Case {
        float value;
        std::int32_t expected;
    } const cases[] = {
        {0.0f, 0},
        {0.49999997f, 0},  // the half is added in double: 0.99999997 truncates to 0
        {-0.49999997f, 0},
        {0.5f, 1},
        {-0.5f, -1},
        {1.5f, 2},
        {2.5f, 3},
        {-2.5f, -3},
        {8388609.0f, 8388609},  // 2^23 + 1: plus 0.5 in single precision would round to 8388610
        {-8388609.0f, -8388609},
        {16777215.0f, 16777215},
        {3.0e9f, 2147483647},  // beyond the coordinate range: held at its edge
        {-3.0e9f, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundCurveCoordinate(c.value), c.expected) << std::setprecision(9) << c.value;
    }
}

TEST(Dot, SegmentDrawingAndHandles)
{
    pwtest::CRecordingDC dc;
    CDot dot;
    dot.Init(1, 3, 0, {10, 10});
    dot.DrawSegment(dc, {40, 10}, 100, true);
    ASSERT_EQ(dc.m_shapes.size(), 1U);  // a straight segment never shows handles
    EXPECT_EQ(dc.m_shapes[0].kind, "line");

    dc.m_shapes.clear();
    dot.m_curved = 1;
    dot.m_ctrl1 = {10, 20};
    dot.m_ctrl2 = {40, 20};
    dot.DrawSegment(dc, {40, 10}, 100, true);
    ASSERT_EQ(dc.m_shapes.size(), 7U);  // curve, two handle lines, four squares
    EXPECT_EQ(dc.m_shapes[0].kind, "polyline");
    EXPECT_EQ(dc.m_shapes[1].rop, tansy::R2_NOT);
    EXPECT_EQ(dc.m_shapes[1].pen.m_style, tansy::PS_DOT);
    EXPECT_EQ(dc.m_shapes[2].points, (std::vector<POINT>{{40, 10}, {40, 20}}));
    EXPECT_EQ(dc.m_shapes[3].kind, "rectangle");
    EXPECT_EQ(dc.m_shapes[3].points, (std::vector<POINT>{{7, 7}, {14, 14}}));  // side 2r + 1, unscaled
    EXPECT_EQ(dc.m_rop, tansy::R2_COPYPEN);
}

TEST(Dot, HitDistancePrefersTheLabelWhenNearer)
{
    CDot dot;
    dot.Init(1, 2, 0, {100, 100});
    dot.m_labelCenter = {120, 100};
    int flag = -1;
    EXPECT_EQ(dot.HitDistance({103, 104}, 100, flag), 25);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(dot.HitDistance({118, 100}, 100, flag), 4);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(dot.HitDistance({2000000000, -2000000000}, 100, flag), 2147483647);  // saturates
}

TEST(Dot, LabelLocationFromAPoint)
{
    struct Case {
        POINT q;
        std::uint16_t expected;
    } const cases[] = {
        {{120, 120}, 2}, {{120, 80}, 0},  {{120, 100}, 1}, {{80, 120}, 4}, {{80, 80}, 6},
        {{80, 100}, 5},  {{100, 101}, 3}, {{100, 100}, 7}, {{108, 80}, 7}, {{109, 80}, 0},
    };
    for (const auto& c : cases) {
        CDot dot;
        dot.Init(1, 2, 0, {100, 100});
        dot.SetLabelLocationFromPoint(c.q, {16, 10});  // hw 8, hh 5
        EXPECT_EQ(dot.m_labelLocation, c.expected) << c.q.x << "," << c.q.y;
    }
}

TEST(Dot, RecordOf36BytesAndTheLocationCheck)
{
    CDot dot;
    dot.Init(1, 2, 0, {10, 20});
    tansy::CMemFile file;
    tansy::CArchive out(&file, tansy::CArchive::store);
    dot.Serialize(out);
    const std::vector<std::uint8_t> expected = {1, 0, 10, 0, 0, 0, 20, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0,
                                                0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(file.Bytes(), expected);

    auto bytes = file.Bytes();
    bytes[10] = 8;  // label location 8
    tansy::CMemFile bad(bytes);
    tansy::CArchive in(&bad, tansy::CArchive::load);
    CDot loaded;
    try {
        loaded.Serialize(in);
        FAIL() << "location 8 accepted";
    } catch (const tansy::CArchiveException& e) {
        EXPECT_EQ(e.m_cause, tansy::CArchiveException::generic);
    }
}

TEST(Dot, ColourTableLookup)
{
    EXPECT_EQ(DotColorIndex(0x0000FF), 9);
    EXPECT_STREQ(DotColors[9].name, "Red");
    EXPECT_EQ(DotColorIndex(0x123456), 0);
}

}  // namespace
