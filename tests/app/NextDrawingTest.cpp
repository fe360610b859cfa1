#include "applogic/NextDrawing.h"
#include "platform/core/MulDiv.h"
#include "platform/core/Random.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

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

// The first draws of the generator after srand(seed).
std::vector<int> DrawsAfter(unsigned seed)
{
    tansy::srand(seed);
    std::vector<int> draws(12);
    std::generate(draws.begin(), draws.end(), tansy::rand);
    return draws;
}

// The position among three drawings that a draw stands for.
int AmongThree(int draw)
{
    return tansy::MulDiv(draw, 2, tansy::RAND_MAX_VALUE);
}

// The first seed whose draws, as positions among three, satisfy the predicate.
template <typename Predicate> unsigned FindSeed(Predicate wanted)
{
    for (unsigned seed = 1; seed < 1000000; ++seed) {
        std::vector<int> positions = DrawsAfter(seed);
        std::transform(positions.begin(), positions.end(), positions.begin(), AmongThree);
        if (wanted(positions)) {
            return seed;
        }
    }
    ADD_FAILURE() << "no seed found";
    return 0;
}

TEST(NextDrawing, NineTriesAvoidEveryRecentPickThenOnlyTheLast)
{
    // With 1 (the newest) and 0 in the history, only 2 passes the strict rule.
    CNextDrawingPicker picker;
    picker.m_recentPicks = {1, 0};
    picker.m_recentCount = 2;
    const auto recent = [](int r) { return r != 2; };

    // Eight recent draws, then a 2 on the ninth try, which is still strict: 2
    // is taken after nine draws. The eighth draw is a 0, which a picker with
    // fewer strict tries would already have taken.
    const unsigned ninthPasses = FindSeed([&](const std::vector<int>& r) {
        return std::all_of(r.begin(), r.begin() + 8, recent) && r[7] == 0 && r[8] == 2;
    });
    // Nine recent draws, the ninth and the tenth a 0: the ninth try still
    // refuses it, the tenth avoids only the newest pick and takes it.
    const unsigned allNineFail = FindSeed([&](const std::vector<int>& r) {
        return std::all_of(r.begin(), r.begin() + 9, recent) && r[8] == 0 && r[9] == 0;
    });
    struct Case {
        unsigned seed;
        int used;  // draws the pick takes
    } const cases[] = {{ninthPasses, 9}, {allNineFail, 10}};
    for (const auto& c : cases) {
        const std::vector<int> draws = DrawsAfter(c.seed);
        tansy::srand(c.seed);
        CNextDrawingPicker copy = picker;
        EXPECT_EQ(copy.PickPosition(3), AmongThree(draws[c.used - 1])) << "seed " << c.seed;
        EXPECT_EQ(tansy::rand(), draws[c.used]) << "seed " << c.seed << ": the pick took another number of draws";
    }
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
