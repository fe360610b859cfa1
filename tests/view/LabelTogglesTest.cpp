// The toolbar's label toggles on the view: numbers and letters behave like
// two radio buttons that may both be off, the highlight switches, each
// repaints the window, and the buttons show what is on.
#include "platform/core/CmdTarget.h"
#include "tests/view/ViewFixture.h"

#include <gtest/gtest.h>

namespace {

struct LabelToggles : viewtest::CViewFixture {
    // Whether the view marks the toggle as on (and keeps it enabled).
    bool Checked(unsigned id)
    {
        tansy::CCmdUI ui(id);
        EXPECT_TRUE(View().OnUpdateCommand(ui)) << id;
        EXPECT_TRUE(ui.m_enabled) << id;
        return ui.m_checked != 0;
    }
};

TEST_F(LabelToggles, NumbersAndLettersAreAPairThatMayBothBeOff)
{
    struct Step {
        int before;
        unsigned pressed;
        int after;
    } const steps[] = {
        {kLabelNumbers, ID_VIEW_NUMBERDOTS, kLabelNone},     // numbers pressed again: none
        {kLabelNone, ID_VIEW_NUMBERDOTS, kLabelNumbers},     // and a third time: numbers
        {kLabelNumbers, ID_VIEW_LETTERDOTS, kLabelLetters},  // letters while numbers show
        {kLabelLetters, ID_VIEW_LETTERDOTS, kLabelNone},     // letters again: none
        {-1, ID_VIEW_NUMBERDOTS, kLabelNumbers},             // no kind chosen in Options
        {-1, ID_VIEW_LETTERDOTS, kLabelLetters},
    };
    for (const Step& s : steps) {
        View().m_labelType = s.before;
        EXPECT_TRUE(View().OnCommand(s.pressed));
        EXPECT_EQ(View().m_labelType, s.after) << s.before << " / " << s.pressed;
        EXPECT_EQ(Checked(ID_VIEW_NUMBERDOTS), s.after == kLabelNumbers);
        EXPECT_EQ(Checked(ID_VIEW_LETTERDOTS), s.after == kLabelLetters);
    }
}

TEST_F(LabelToggles, TheHighlightSwitchesAndEveryToggleRepaintsTheWindow)
{
    for (unsigned id : {ID_VIEW_NUMBERDOTS, ID_VIEW_LETTERDOTS, ID_VIEW_HIGHLIGHTNEXT}) {
        Settle();
        ASSERT_TRUE(NothingInvalid());
        EXPECT_TRUE(View().OnCommand(id));
        EXPECT_FALSE(NothingInvalid()) << id;
    }
    EXPECT_TRUE(View().m_highlightNext);
    EXPECT_TRUE(Checked(ID_VIEW_HIGHLIGHTNEXT));
    EXPECT_TRUE(View().OnCommand(ID_VIEW_HIGHLIGHTNEXT));
    EXPECT_FALSE(View().m_highlightNext);
    EXPECT_FALSE(Checked(ID_VIEW_HIGHLIGHTNEXT));
}

}  // namespace
