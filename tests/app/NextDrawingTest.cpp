#include "app/NextDrawing.h"
#include "platform/core/Random.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(NextDrawing, OneDrawingIsTakenEveryTime)
{
    tansy::srand(1);
    CNextDrawingPicker picker;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(picker.PickPosition(1), 0);
    }
    EXPECT_EQ(picker.m_recentCount, 5);
}

TEST(NextDrawing, TwoDrawingsAlternate)
{
    tansy::srand(12345);
    CNextDrawingPicker picker;
    int previous = picker.PickPosition(2);
    for (int i = 0; i < 20; ++i) {
        const int next = picker.PickPosition(2);
        EXPECT_NE(next, previous) << "pick " << i;
        previous = next;
    }
}

TEST(NextDrawing, ThreeDrawingsAvoidOnlyTheLastOnceAllAreRecent)
{
    CNextDrawingPicker picker;
    picker.m_recentPicks = {2, 1, 0, 2, 1, 0, 0, 0, 0, 0};
    picker.m_recentCount = 10;
    std::map<int, int> seen;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        tansy::srand(seed);
        CNextDrawingPicker copy = picker;
        const int r = copy.PickPosition(3);
        ++seen[r];
        EXPECT_NE(r, 2);
        EXPECT_EQ(copy.m_recentPicks[0], r);
        EXPECT_EQ(copy.m_recentPicks[1], 2);  // the history moved on by one
        EXPECT_EQ(copy.m_recentCount, 10);
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

TEST(NextDrawing, FollowsTheGeneratorExactly)
{
    // After srand(1) the draws are 41, 18467, 6334, 26500, 19169: with five
    // drawings MulDiv(x, 4, 32767) gives 0, 2, 1, 3, 2.
    tansy::srand(1);
    CNextDrawingPicker picker;
    EXPECT_EQ(picker.PickPosition(5), 0);
    EXPECT_EQ(picker.PickPosition(5), 2);
    EXPECT_EQ(picker.PickPosition(5), 1);
    EXPECT_EQ(picker.PickPosition(5), 3);
    EXPECT_EQ(picker.PickPosition(5), 4);  // 19169 gives 2, which is recent; the next draw decides
}

TEST(NextDrawing, PicksANameFromTheDirectory)
{
    pwtest::TempDir dir;
    CNextDrawingPicker picker;
    EXPECT_FALSE(picker.PickDrawing(dir.Path()).has_value());
    pwtest::WriteFile(dir.File("only.PWK"), "x");
    pwtest::WriteFile(dir.File("notes.txt"), "x");
    EXPECT_EQ(picker.PickDrawing(dir.Path()), "only.PWK");
}

}  // namespace
