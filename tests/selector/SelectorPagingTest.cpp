// The selector's keys on its pages of six: every key of its table, at the
// ends of the list and at the edges of a page.
#include "selector/SelectorPaging.h"

#include "platform/ui/WinUser.h"

#include <gtest/gtest.h>

namespace {

using namespace tansy;

// Drives the selector's keys and page steps without a window. Each table row gives a starting
// state, a key and the state expected after it; the loop loads the row into a CSelectorPaging,
// applies the key and compares. The drawing in a cell has index first + selected, where first is a
// multiple of six and selected runs from 0 to 5.
struct KeyCase {
    const char* what;
    int count;
    int first;
    int selected;
    unsigned key;
    bool alt;
    int expectedFirst;
    int expectedSelected;
    // True only when the first shown drawing changes; End on the last page moves the selection and
    // still reports false.
    bool expectedPageChange;
    SelectorKeyAction expectedAction;
};

constexpr auto kNone = SelectorKeyAction::none;

// Rows worth tracing: with 20 drawings the last page starts at 18 and holds two, so End selects
// cell 1. Up from cell 1 of page two keeps the column and lands in the lower row of page one, cell
// 1 + 3 = 4. Down from cell 5 onto a page of two aims at column 2 and is held back to the last
// filled cell, 1. Within a page, Down stays put when the cell below is empty.
const KeyCase kCases[] = {
    {"Page Up on the first page does nothing", 13, 0, 2, VK_PRIOR, false, 0, 2, false, kNone},
    {"Page Down on the last page does nothing", 13, 12, 0, VK_NEXT, false, 12, 0, false, kNone},
    {"Page Down with exactly six files does nothing", 6, 0, 3, VK_NEXT, false, 0, 3, false, kNone},
    {"Page Down with seven files shows the page of one", 7, 0, 3, VK_NEXT, false, 6, 0, true, kNone},
    {"Alt+N is Next", 13, 0, 4, 'N', true, 6, 0, true, kNone},
    {"Alt+P is Prev", 13, 6, 4, 'P', true, 0, 0, true, kNone},
    {"P without Alt does nothing", 13, 6, 4, 'P', false, 6, 4, false, kNone},
    {"End shows the last page and selects its last file", 20, 0, 0, VK_END, false, 18, 1, true, kNone},
    {"End on the last page selects its last file", 20, 18, 0, VK_END, false, 18, 1, false, kNone},
    {"Home returns to the first page with cell 0", 20, 12, 4, VK_HOME, false, 0, 0, true, kNone},
    {"Right at cell 5 of the first of seven moves on", 7, 0, 5, VK_RIGHT, false, 6, 0, true, kNone},
    {"Right at the last file of the last page stays", 8, 6, 1, VK_RIGHT, false, 6, 1, false, kNone},
    {"Left at cell 0 of page two selects cell 5 of page one", 8, 6, 0, VK_LEFT, false, 0, 5, true, kNone},
    {"Left at cell 0 of the first page stays", 8, 0, 0, VK_LEFT, false, 0, 0, false, kNone},
    {"Up from cell 1 of page two selects cell 4 of page one", 13, 6, 1, VK_UP, false, 0, 4, true, kNone},
    {"Up in the lower row moves up a row", 13, 0, 4, VK_UP, false, 0, 1, false, kNone},
    {"Down from cell 5 onto a page of two selects cell 1", 8, 0, 5, VK_DOWN, false, 6, 1, true, kNone},
    {"Down from cell 3 onto a page of two selects cell 0", 8, 0, 3, VK_DOWN, false, 6, 0, true, kNone},
    {"Down in the upper row where the lower is empty stays", 4, 0, 1, VK_DOWN, false, 0, 1, false, kNone},
    {"Down in the upper row moves down a row", 5, 0, 1, VK_DOWN, false, 0, 4, false, kNone},
    {"Enter opens the selection", 5, 0, 2, VK_RETURN, false, 0, 2, false, SelectorKeyAction::ok},
    {"Escape cancels", 5, 0, 2, VK_ESCAPE, false, 0, 2, false, SelectorKeyAction::cancel},
    {"Space clicks at the pointer", 5, 0, 2, VK_SPACE, false, 0, 2, false, SelectorKeyAction::clickAtPointer},
    {"Other keys do nothing", 13, 6, 2, 'X', false, 6, 2, false, kNone},
};

TEST(SelectorPaging, EveryKeyOfTheTable)
{
    for (const KeyCase& c : kCases) {
        CSelectorPaging paging;
        paging.m_nDrawingCount = c.count;
        paging.m_nFirstShown = c.first;
        paging.m_nSelectedCell = c.selected;
        // The key changes the paging object in place, hence a fresh one per row. Opening or
        // cancelling is only reported as an action.
        const SelectorKeyResult result = ApplySelectorKey(paging, c.key, c.alt);
        EXPECT_EQ(paging.m_nFirstShown, c.expectedFirst) << c.what;
        EXPECT_EQ(paging.m_nSelectedCell, c.expectedSelected) << c.what;
        EXPECT_EQ(result.pageChanged, c.expectedPageChange) << c.what;
        EXPECT_EQ(result.action, c.expectedAction) << c.what;
    }
}

TEST(SelectorPaging, PagesAndTheirLastCells)
{
    CSelectorPaging paging;
    paging.m_nDrawingCount = 7;
    EXPECT_FALSE(paging.HasPrevPage());
    EXPECT_TRUE(paging.HasNextPage());
    EXPECT_EQ(paging.LastCell(), 5);
    paging.Next();
    // Drawing 6 is alone on the second page, in cell 0.
    EXPECT_EQ(paging.LastCell(), 0);
    EXPECT_TRUE(paging.CellHoldsFile(0));
    EXPECT_FALSE(paging.CellHoldsFile(1));
    EXPECT_FALSE(paging.HasNextPage());
    // Six drawings fill one page exactly, so no next page may be offered.
    paging.m_nDrawingCount = 6;
    paging.m_nFirstShown = 0;
    EXPECT_FALSE(paging.HasNextPage());
}

}  // namespace
