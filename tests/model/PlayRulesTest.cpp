// The rules of play without a window: which clicks are right, where chains
// may start, what a right click links, and when the drawing is complete.

#include "model/PlayRules.h"
#include "tests/model/ModelFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two chains of five dots: list positions 0-4 and 5-9, each numbered 1 to 5.
constexpr char kTwoChains[] = "1@0,0 2@10,0 3@20,0 4@30,0 5@40,0 "
                              "1@0,50 2@10,50 3@20,50 4@30,50 5@40,50";

// One game: clicks played in turn from a fresh start, each with the answer
// expected as a letter: r refused, n next dot, s chain start, and a capital
// for the click that completes (N, S).
struct Game {
    const char* what;
    const char* layout;
    std::vector<int> clicks;  // dot indexes; -1 a miss
    const char* answers;
};

char Letter(const PlayClick& click)
{
    switch (click.verdict) {
    case PlayVerdict::nextDot:
        return click.complete ? 'N' : 'n';
    case PlayVerdict::chainStart:
        return click.complete ? 'S' : 's';
    default:
        return 'r';
    }
}

// Plays the clicks as the view does: the current dot moves to an accepted
// click, or to "done" once the drawing is complete.
std::string Play(CdotsDoc& doc, const std::vector<int>& clicks)
{
    std::string answers;
    int current = kNoDot;
    for (int k : clicks) {
        PlayClick click = JudgePlayClick(doc, current, k);
        JoinPlayClick(doc, click);
        answers += Letter(click);
        if (click.Accepted()) {
            current = click.complete ? kDrawingDone : k;
        }
    }
    return answers;
}

TEST(PlayRules, ClicksAreJudgedInTheOrderOfTheChains)
{
    const Game games[] = {
        {"the first dot starts the game", "1@0,0 2@10,0 3@20,0", {0, 1, 2}, "nnN"},
        {"a dot that starts no chain is refused first", "1@0,0 2@10,0 3@20,0", {1, 2, 0}, "rrn"},
        {"a miss is refused", "1@0,0 2@10,0", {-1, 0, -1, 1}, "rnrN"},
        {"the current dot again, or a joined one", "1@0,0 2@10,0 3@20,0", {0, 0, 1, 0, 1, 2}, "nrnrrN"},
        {"order within a chain", "1@0,0 2@10,0 3@20,0", {0, 2, 1, 2}, "nrnN"},
        {"the second chain may go first", kTwoChains, {5, 6, 7, 8, 9, 0, 1, 2, 3, 4}, "snnnnsnnnN"},
        {"after the first chain the second follows as the next dot", kTwoChains,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "nnnnnnnnnN"},
        {"no other chain starts while one is under way", kTwoChains, {0, 1, 5}, "nnr"},
        {"a single dot is complete at once", "1@5,5", {0, 0}, "Nr"},
        {"after completion every click is refused", "1@0,0 2@10,0", {0, 1, 0, 1}, "nNrr"},
        {"a drawing without dots refuses", "", {0, -1}, "rr"},
    };
    for (const Game& game : games) {
        const pwtest::CTestSettings settings;
        CdotsDoc doc;
        pwtest::SetDots(doc, game.layout);
        EXPECT_EQ(Play(doc, game.clicks), game.answers) << game.what;
    }
}

TEST(PlayRules, ARightClickLinksThePreviousDotUnlessItStartsAChain)
{
    CdotsDoc doc;
    pwtest::SetDots(doc, kTwoChains);
    PlayClick first = JudgePlayClick(doc, kNoDot, 0);
    JoinPlayClick(doc, first);
    EXPECT_EQ(first.linkedFrom, -1) << "the first click joins nothing";
    EXPECT_TRUE(doc.CanUndo());
    EXPECT_EQ(doc.m_undoTag, kNoDot) << "the undo copy keeps the current dot before the click";

    PlayClick second = JudgePlayClick(doc, 0, 1);
    JoinPlayClick(doc, second);
    EXPECT_EQ(second.linkedFrom, 0);
    EXPECT_EQ(doc.GetDot(0)->m_link, 1);
    EXPECT_EQ(doc.m_undoTag, 0);

    // Past the end of the first chain the next dot starts the second: no line.
    for (int k = 2; k <= 4; ++k) {
        PlayClick click = JudgePlayClick(doc, k - 1, k);
        JoinPlayClick(doc, click);
    }
    PlayClick across = JudgePlayClick(doc, 4, 5);
    ASSERT_EQ(across.verdict, PlayVerdict::nextDot);
    JoinPlayClick(doc, across);
    EXPECT_EQ(across.linkedFrom, -1);
    EXPECT_LT(doc.GetDot(4)->m_link, 0);
}

TEST(PlayRules, ARefusedClickChangesNothing)
{
    CdotsDoc doc;
    pwtest::SetDots(doc, "1@0,0 2@10,0 3@20,0");
    PlayClick click = JudgePlayClick(doc, kNoDot, 2);
    JoinPlayClick(doc, click);
    EXPECT_FALSE(click.Accepted());
    EXPECT_FALSE(doc.CanUndo());
    for (const auto& dot : doc.m_dots) {
        EXPECT_LT(dot->m_link, 0);
    }
}

TEST(PlayRules, ShowCompletedJoinsEveryChainAndLeavesLinksAcrossChains)
{
    CdotsDoc doc;
    pwtest::SetDots(doc, "1@0,0 2@10,0 1@0,50 2@10,50 3@20,50");
    doc.GetDot(1)->m_link = 4;  // a link that no chain has: it stays
    JoinEveryChain(doc);
    std::vector<int> links;
    for (const auto& dot : doc.m_dots) {
        links.push_back(dot->m_link);
    }
    EXPECT_EQ(links, (std::vector<int>{1, 4, 3, 4, -1}));
}

TEST(PlayRules, ALineRunsOnOnlyWithinAChain)
{
    CdotsDoc doc;
    pwtest::SetDots(doc, "1@0,0 2@10,0 1@0,50");
    const struct {
        int index;
        bool continues;
    } cases[] = {{kNoDot, false}, {kDrawingDone, false}, {0, true}, {1, false}, {2, false}, {3, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(ChainContinuesAfter(doc, c.index), c.continues) << c.index;
    }
}

TEST(PlayRules, TheHighlightFollowsTheGameAndFindsAChainNotYetBegun)
{
    CdotsDoc doc;
    pwtest::SetDots(doc, kTwoChains);
    EXPECT_EQ(NextDotToHighlight(doc, kNoDot), 0) << "the first dot before the first click";
    EXPECT_EQ(NextDotToHighlight(doc, 3), 4);
    EXPECT_EQ(NextDotToHighlight(doc, kDrawingDone), -1) << "nothing after completion";
    doc.GetDot(0)->m_link = 1;
    EXPECT_EQ(NextDotToHighlight(doc, 9), 5) << "past the last dot: the first chain start without a link";
    doc.m_mode = kModeDotLayout;
    EXPECT_EQ(NextDotToHighlight(doc, 3), -1) << "never in the create modes";
}

}  // namespace
