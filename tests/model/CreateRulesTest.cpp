// The create modes' rules without a window: adding, picking and dragging
// dots and labels, the Dot Properties with the chain they renumber and
// recolour, and the segments of Connecting Lines with their handles.
#include "model/CreateRules.h"

#include "tests/model/ModelFixtures.h"

#include <gtest/gtest.h>

#include <string>

using namespace pwtest;
using tansy::COLORREF;
using tansy::POINT;
using tansy::SIZE;

namespace {

// The picture's size at 100 %. Points are limited to it with both edges included, so x may be 400
// and y may be 300.
constexpr SIZE kPicture{400, 300};
// A COLORREF keeps red in its lowest byte, then green, then blue.
constexpr COLORREF kRed = 0x0000FF;

// The dots' colours as list indexes, "0 0 9".
std::string Colors(const CdotsDoc& doc)
{
    std::string out;
    for (const auto& dot : doc.m_dots) {
        if (!out.empty()) {
            out += ' ';
        }
        out += std::to_string(DotColorIndex(dot->m_color));
    }
    return out;
}

struct CreateRulesTest : testing::Test {
    // Declared before the document, so the settings exist when it is built and are destroyed after
    // it. Members are built in the order they are declared.
    CTestSettings m_settings{10};
    CdotsDoc m_doc;
};

}  // namespace

TEST_F(CreateRulesTest, ThreeClicksInAnEmptyDrawingGiveOneTwoThreeInBlack)
{
    for (int i = 0; i < 3; ++i) {
        // The return value is the new dot's index in the list, one less than its number here. The
        // third click, at 100,30 in the drawing, is the one checked below.
        EXPECT_EQ(AddLayoutDot(m_doc, POINT{20 + 40 * i, 30}, 200, kPicture), i);
    }
    EXPECT_EQ(Numbers(m_doc), "1 2 3");
    EXPECT_EQ(Colors(m_doc), "0 0 0");
    // Drawing coordinates at 200 % are halved into the picture.
    EXPECT_EQ(m_doc.GetDot(2)->m_pos, (POINT{50, 15}));
    EXPECT_TRUE(m_doc.CanUndo());
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(CreateRulesTest, NoGestureStoresAPointOutsideThePicture)
{
    // Each coordinate is limited by itself: 900 becomes the width 400 and -5 becomes 0.
    const int i = AddLayoutDot(m_doc, POINT{900, -5}, 100, kPicture);
    EXPECT_EQ(m_doc.GetDot(i)->m_pos, (POINT{400, 0}));
    // A second dot is needed because handle 4 of a segment is the dot that follows.
    AddLayoutDot(m_doc, POINT{10, 10}, 100, kPicture);
    // With the label flag false the drag moves the dot itself, and -30,1000 ends at 0,300.
    DragPick(*m_doc.GetDot(0), DotPick{0, false}, POINT{-30, 1000}, SIZE{8, 12}, kPicture);
    EXPECT_EQ(m_doc.GetDot(0)->m_pos, (POINT{0, 300}));
    // Handle 1 is the dot, 2 and 3 are its control points and 4 is the next dot. All four go
    // through the same limit, so 5000,-5000 puts each at 400,0.
    for (int handle = 1; handle <= 4; ++handle) {
        EXPECT_TRUE(DragHandle(m_doc, 0, handle, POINT{5000, -5000}, kPicture));
    }
    EXPECT_EQ(m_doc.GetDot(0)->m_pos, (POINT{400, 0}));
    EXPECT_EQ(m_doc.GetDot(0)->m_ctrl1, (POINT{400, 0}));
    EXPECT_EQ(m_doc.GetDot(0)->m_ctrl2, (POINT{400, 0}));
    EXPECT_EQ(m_doc.GetDot(1)->m_pos, (POINT{400, 0}));
}

TEST_F(CreateRulesTest, TheDotAFileCannotHoldIsRefused)
{
    // The list is filled to one below the limit, so the first added dot still fits and the second
    // does not. Resizing only makes null pointers, so each slot then gets a real dot for the code
    // that reads the list.
    m_doc.m_dots.resize(kMaxDots - 1);
    for (auto& dot : m_doc.m_dots) {
        dot = std::make_unique<CDot>();
    }
    EXPECT_EQ(AddLayoutDot(m_doc, POINT{5, 5}, 100, kPicture), kMaxDots - 1);
    // The refusal is -1 and the list keeps its length, so a caller must check the result before
    // using it as an index.
    EXPECT_EQ(AddLayoutDot(m_doc, POINT{5, 5}, 100, kPicture), -1);
    EXPECT_EQ(m_doc.GetDotCount(), kMaxDots);
}

TEST_F(CreateRulesTest, APressPicksTheDotOrItsNearerLabel)
{
    SetDots(m_doc, "1@100,100");
    EXPECT_EQ(PickDot(m_doc, POINT{101, 100}, 100).dot, 0);
    EXPECT_FALSE(PickDot(m_doc, POINT{101, 100}, 100).labelGrabbed);
    EXPECT_EQ(PickDot(m_doc, POINT{150, 150}, 100).dot, -1);
    // The label sits at the top right: a press there grabs the label.
    m_doc.GetDot(0)->m_labelCenter = POINT{108, 92};
    // The press is within reach of both: its squared distance is 98 to the dot and 2 to the
    // label's centre. The nearer one wins, and the pick still names the dot that owns the label.
    const DotPick label = PickDot(m_doc, POINT{107, 93}, 100);
    EXPECT_EQ(label.dot, 0);
    EXPECT_TRUE(label.labelGrabbed);
}

TEST_F(CreateRulesTest, AMoveShorterThanTheThresholdIsNoDrag)
{
    const POINT start{50, 50};
    // Squared distances are compared, so no root is needed. Reaching the threshold exactly counts
    // as a drag, whereas a press exactly at the picking distance misses.
    EXPECT_FALSE(PassedDragThreshold(start, POINT{56, 57}, 10));   // 36 + 49 < 100
    EXPECT_TRUE(PassedDragThreshold(start, POINT{56, 58}, 10));    // 36 + 64 = 100
    EXPECT_TRUE(PassedDragThreshold(start, POINT{40, 50}, 10));
    // Even with the smallest threshold, a press without movement stays a click, since 0 is less
    // than 1.
    EXPECT_FALSE(PassedDragThreshold(start, start, 1));
}

TEST_F(CreateRulesTest, DraggingALabelPlacesItAtOneOfEightLocations)
{
    SetDots(m_doc, "1@100,100");
    CDot& dot = *m_doc.GetDot(0);
    const POINT before = dot.m_pos;
    // The point lies 20 to the left of the dot and 20 below it, y growing downwards. Only the side
    // matters: the label takes a fixed location there and does not stay where the mouse left it.
    DragPick(dot, DotPick{0, true}, POINT{80, 120}, SIZE{8, 12}, kPicture);
    EXPECT_EQ(dot.m_labelLocation, 4);  // bottom left
    EXPECT_EQ(dot.m_pos, before);
}

TEST_F(CreateRulesTest, FirstDotInChainOnDotFiveRenumbersTheRestOfTheChain)
{
    SetDots(m_doc, "1@0,0 2@1,0 3@2,0 4@3,0 5@4,0 6@5,0 7@6,0 8@7,0 9@8,0 1@20,20 2@21,20");
    // Index 4 becomes number 1 and the four after it become 2 to 5, all in colour 9. The walk
    // stops at index 9, which already has number 1 and so begins another chain. The returned range
    // ends one past the last changed dot, hence 4 and 9 for the indexes 4 to 8.
    const DotRange changed = ApplyDotProps(m_doc, 4, DotProps{true, 0, 9});
    EXPECT_EQ(Numbers(m_doc), "1 2 3 4 1 2 3 4 5 1 2");
    EXPECT_EQ(Colors(m_doc), "0 0 0 0 9 9 9 9 9 0 0");
    EXPECT_EQ(changed.first, 4);
    EXPECT_EQ(changed.last, 9);
}

TEST_F(CreateRulesTest, AColourRecoloursAChainFromItsFirstDotOnly)
{
    struct Case {
        int dot;
        const char* colors;
    };
    // Dot 0 has number 1, so its colour goes to the indexes 0 to 2 and stops before the next
    // number 1. Dot 1 is inside the chain and changes alone.
    for (const Case c : {Case{0, "12 12 12 0"}, Case{1, "0 12 0 0"}}) {
        SetDots(m_doc, "1@0,0 2@1,0 3@2,0 1@9,9");
        // Starting from the dot's own properties leaves its first-in-chain state and label as they
        // are, so the unchanged numbers below show that a new colour alone does not renumber.
        DotProps props = DotPropsOf(*m_doc.GetDot(c.dot));
        props.colorIndex = 12;
        ApplyDotProps(m_doc, c.dot, props);
        EXPECT_EQ(Colors(m_doc), c.colors) << "dot " << c.dot;
        EXPECT_EQ(Numbers(m_doc), "1 2 3 1");
    }
}

TEST_F(CreateRulesTest, PropertiesOpenAsTheDotHasThem)
{
    SetDots(m_doc, "1@0,0 2@1,0");
    m_doc.GetDot(1)->m_color = kRed;
    m_doc.GetDot(1)->m_labelLocation = 6;
    // Whether a dot is first in its chain is not stored separately; it shows in its number being
    // 1.
    const DotProps second = DotPropsOf(*m_doc.GetDot(1));
    EXPECT_FALSE(second.firstInChain);
    EXPECT_EQ(second.labelLocation, 6);
    EXPECT_EQ(second.colorIndex, 9);
    EXPECT_TRUE(DotPropsOf(*m_doc.GetDot(0)).firstInChain);
    // A colour not in the table opens as Black, and OK makes the dot black.
    m_doc.GetDot(1)->m_color = 0x123456;
    const DotProps odd = DotPropsOf(*m_doc.GetDot(1));
    EXPECT_EQ(odd.colorIndex, 0);
    ApplyDotProps(m_doc, 1, odd);
    EXPECT_EQ(m_doc.GetDot(1)->m_color, 0U);
}

TEST_F(CreateRulesTest, ValuesOutsideTheListsLeaveTheDotAsItWas)
{
    SetDots(m_doc, "1@0,0");
    m_doc.GetDot(0)->m_labelLocation = 3;
    m_doc.GetDot(0)->m_color = kRed;
    // The two calls try each field once below zero and once too high: 8 and -1 for the label, -1
    // and 16 for the colour. A bad value is ignored for its own field, not forced to the nearest
    // valid one.
    ApplyDotProps(m_doc, 0, DotProps{false, 8, -1});
    EXPECT_EQ(m_doc.GetDot(0)->m_labelLocation, 3);
    EXPECT_EQ(m_doc.GetDot(0)->m_color, kRed);
    ApplyDotProps(m_doc, 0, DotProps{false, -1, 16});
    EXPECT_EQ(m_doc.GetDot(0)->m_labelLocation, 3);
    EXPECT_EQ(m_doc.GetDot(0)->m_color, kRed);
}

TEST_F(CreateRulesTest, AClickCurvesASegmentAndTheNextMakesItStraight)
{
    SetDots(m_doc, "1@100,100 2@200,100");
    // The -1 says that no segment was selected before. A segment is clicked at its first dot, so
    // the press on dot 0 both selects it and curves it.
    const SegmentClick first = ClickSegment(m_doc, -1, POINT{100, 100}, 100, kPicture);
    EXPECT_EQ(first.selected, 0);
    EXPECT_TRUE(first.toggled);
    EXPECT_FALSE(first.beep);
    const CDot& dot = *m_doc.GetDot(0);
    EXPECT_EQ(dot.m_curved, 1);
    // An S: the control points stand off the segment on opposite sides.
    EXPECT_EQ(dot.m_ctrl1, (POINT{100, 200}));
    // Each control point stands 100 away from its own end of the segment: the first goes from
    // 100,100 down to 100,200 and the second from 200,100 up to 200,0.
    EXPECT_EQ(dot.m_ctrl2, (POINT{200, 0}));
    ClickSegment(m_doc, 0, POINT{100, 100}, 100, kPicture);
    EXPECT_EQ(dot.m_curved, 0);
}

TEST_F(CreateRulesTest, TheLastDotHasNoSegmentAndAnswersWithTheBeep)
{
    SetDots(m_doc, "1@100,100 2@200,100");
    struct Case {
        int previous;
        POINT at;
        int selected;
        bool beep;
    };
    const Case cases[] = {
        {0, POINT{200, 100}, 1, true},   // the last dot stays selected
        {-1, POINT{200, 100}, 1, false}, // nothing selected before: silent
        {0, POINT{300, 300}, -1, true},  // a miss after a selection
        {-1, POINT{300, 300}, -1, false},
    };
    for (const Case& c : cases) {
        // The beep needs both a click that yields no segment and an earlier selection, so clicking
        // around with nothing selected stays silent.
        const SegmentClick click = ClickSegment(m_doc, c.previous, c.at, 100, kPicture);
        EXPECT_EQ(click.selected, c.selected);
        EXPECT_EQ(click.beep, c.beep);
        EXPECT_FALSE(click.toggled);
    }
    // The press is exactly on the dot, but without a following dot there are no handles to grab,
    // and 0 means none.
    EXPECT_EQ(GrabHandle(m_doc, 1, POINT{200, 100}, 100), 0);
}

TEST_F(CreateRulesTest, AStraightSegmentsHandlesAreStillGrabbed)
{
    SetDots(m_doc, "1@100,100 2@200,100");
    // Two clicks curve the segment and straighten it again. The control points keep the places
    // they got from the first click, 100,200 and 200,0, and those are what the presses below aim
    // at.
    ClickSegment(m_doc, -1, POINT{100, 100}, 100, kPicture);
    ClickSegment(m_doc, 0, POINT{100, 100}, 100, kPicture);
    ASSERT_EQ(m_doc.GetDot(0)->m_curved, 0);
    EXPECT_EQ(GrabHandle(m_doc, 0, POINT{102, 101}, 100), 1);
    EXPECT_EQ(GrabHandle(m_doc, 0, POINT{101, 198}, 100), 2);
    EXPECT_EQ(GrabHandle(m_doc, 0, POINT{198, 3}, 100), 3);
    EXPECT_EQ(GrabHandle(m_doc, 0, POINT{199, 99}, 100), 4);
    EXPECT_EQ(GrabHandle(m_doc, 0, POINT{150, 150}, 100), 0);
    // Dragging handle 4 moves the next dot: dots move in this mode too.
    EXPECT_TRUE(DragHandle(m_doc, 0, 4, POINT{250, 120}, kPicture));
    EXPECT_EQ(m_doc.GetDot(1)->m_pos, (POINT{250, 120}));
    // 0 is what GrabHandle returns for a miss. DragHandle refuses it, so the result can be handed
    // on without a test in between.
    EXPECT_FALSE(DragHandle(m_doc, 0, 0, POINT{1, 1}, kPicture));
}

TEST_F(CreateRulesTest, ExtentAtFullSizeUndoesTheZoom)
{
    // The size is multiplied by 100 and divided by the zoom: 800 at 200 % gives 400, and 101 at 25
    // % gives 404.
    EXPECT_EQ(ExtentAtFullSize(SIZE{800, 600}, 200), (SIZE{400, 300}));
    EXPECT_EQ(ExtentAtFullSize(SIZE{101, 75}, 25), (SIZE{404, 300}));
}
