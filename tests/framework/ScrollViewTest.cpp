// The scroll view: default page and line amounts, bars only when needed,
// the client area inside them, and repainting on scrolling.

#include "tests/framework/FrameworkFixture.h"

#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

using namespace tansy;
using namespace fwtest;

namespace {

class ScrollViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_view.Create(nullptr, nullptr));
        m_outer = m_view.GetOuterWidget();
        m_extent = m_outer->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_outer);
        m_outer->resize(500, 300);
    }

    CTestView m_view;
    QWidget* m_outer = nullptr;
    int m_extent = 0;
};

TEST_F(ScrollViewTest, DefaultsAreATenthOfTheTotalPerPageAndATenthOfAPagePerLine)
{
    m_view.SetScrollSizes(MM_TEXT, SIZE{1280, 960});
    EXPECT_EQ(m_view.GetPageSize(), (SIZE{128, 96}));
    EXPECT_EQ(m_view.GetLineSize(), (SIZE{12, 9}));
    m_view.SetScrollSizes(MM_TEXT, SIZE{100, 100}, SIZE{50, 40}, SIZE{5, 4});
    EXPECT_EQ(m_view.GetPageSize(), (SIZE{50, 40}));
    EXPECT_EQ(m_view.GetLineSize(), (SIZE{5, 4}));
}

TEST_F(ScrollViewTest, BarsAppearOnlyWhenTheTotalDoesNotFit)
{
    const struct {
        SIZE total;
        int clientW;
        int clientH;
    } cases[] = {
        {{100, 100}, 500, 300},                        // fits: no bars
        {{500, 300}, 500, 300},                        // exactly fits
        {{640, 200}, 500, 300 - m_extent},             // too wide: a horizontal bar
        {{400, 480}, 500 - m_extent, 300},             // too tall: a vertical bar
        {{495, 480}, 500 - m_extent, 300 - m_extent},  // the vertical bar makes it too wide too
        {{1280, 960}, 500 - m_extent, 300 - m_extent},
    };
    for (const auto& c : cases) {
        m_view.SetScrollSizes(MM_TEXT, c.total);
        EXPECT_EQ(m_view.GetClientRect(), (RECT{0, 0, c.clientW, c.clientH})) << c.total.cx << "x" << c.total.cy;
    }
}

TEST_F(ScrollViewTest, ScrollingIsClampedAndRepaintsTheWholeClientArea)
{
    m_view.SetScrollSizes(MM_TEXT, SIZE{1280, 960});
    const int before = m_view.m_invalidations;
    m_view.ScrollToPosition(POINT{100, 50});
    EXPECT_EQ(m_view.GetScrollPosition(), (POINT{100, 50}));
    EXPECT_GT(m_view.m_invalidations, before);
    m_view.ScrollToPosition(POINT{5000, 5000});
    EXPECT_EQ(m_view.GetScrollPosition(), (POINT{1280 - (500 - m_extent), 960 - (300 - m_extent)}));
    // A smaller total pulls the position back.
    m_view.SetScrollSizes(MM_TEXT, SIZE{100, 100});
    EXPECT_EQ(m_view.GetScrollPosition(), (POINT{0, 0}));
}

TEST_F(ScrollViewTest, ResettingAfterAnOpenScrollsToTheTopLeft)
{
    m_view.SetScrollSizes(MM_TEXT, SIZE{1280, 960});
    m_view.ScrollToPosition(POINT{300, 200});
    m_view.ResetScrolling(1280, 960);
    EXPECT_EQ(m_view.GetScrollPosition(), (POINT{0, 0}));
}

}  // namespace
