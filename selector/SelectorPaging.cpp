/*
 * Turns keys into changes of page and selection. ApplySelectorKey works on the caller's paging
 * object and reports back what the window still has to do. Page turns made by keys go through
 * TurnBack and TurnOn, which check that the page exists before calling Prev or Next.
 */
#include "selector/SelectorPaging.h"

#include "platform/ui/WinUser.h"

#include <algorithm>

using namespace tansy;

int CSelectorPaging::LastCell() const
{
    // With 14 files and the first shown at 12 this gives 14 - 12 - 1 = 1. An empty list gives -1,
    // a cell that CellHoldsFile rejects.
    return m_nDrawingCount > m_nFirstShown + 6 ? 5 : m_nDrawingCount - m_nFirstShown - 1;
}

void CSelectorPaging::Prev()
{
    // There is no range test here: the caller must have checked HasPrevPage, or the index goes
    // negative.
    m_nFirstShown -= 6;
    m_nSelectedCell = 0;
}

void CSelectorPaging::Next()
{
    m_nFirstShown += 6;
    m_nSelectedCell = 0;
}

namespace {

bool TurnBack(CSelectorPaging& paging, SelectorKeyResult& result)
{
    if (!paging.HasPrevPage()) {
        return false;
    }
    paging.Prev();
    result.pageChanged = true;
    return true;
}

bool TurnOn(CSelectorPaging& paging, SelectorKeyResult& result)
{
    if (!paging.HasNextPage()) {
        return false;
    }
    paging.Next();
    result.pageChanged = true;
    return true;
}

void MoveLeft(CSelectorPaging& paging, SelectorKeyResult& result)
{
    if (paging.m_nSelectedCell > 0) {
        --paging.m_nSelectedCell;
    } else if (TurnBack(paging, result)) {
        // Set after the turn, because Prev selects cell 0. A page with another after it is full,
        // so cell 5 holds a file.
        paging.m_nSelectedCell = 5;
    }
}

void MoveRight(CSelectorPaging& paging, SelectorKeyResult& result)
{
    if (paging.m_nSelectedCell < paging.LastCell()) {
        ++paging.m_nSelectedCell;
    } else {
        TurnOn(paging, result);
    }
}

void MoveUp(CSelectorPaging& paging, SelectorKeyResult& result)
{
    const int cell = paging.m_nSelectedCell;
    if (cell >= 3) {
        paging.m_nSelectedCell = cell - 3;
    } else if (TurnBack(paging, result)) {
        paging.m_nSelectedCell = cell + 3;
    }
}

void MoveDown(CSelectorPaging& paging, SelectorKeyResult& result)
{
    const int cell = paging.m_nSelectedCell;
    if (cell < 3) {
        if (cell + 3 <= paging.LastCell()) {
            paging.m_nSelectedCell = cell + 3;
        }
    } else if (TurnOn(paging, result)) {
        // From cell 5 the target is 2, but on a last page of two files LastCell is 1 and the
        // selection stops there.
        paging.m_nSelectedCell = std::min(cell - 3, paging.LastCell());
    }
}

}  // namespace

SelectorKeyResult ApplySelectorKey(CSelectorPaging& paging, unsigned virtualKey, bool alt)
{
    SelectorKeyResult result;
    if (alt && virtualKey == 'P') {
        virtualKey = VK_PRIOR;
    } else if (alt && virtualKey == 'N') {
        virtualKey = VK_NEXT;
    }
    switch (virtualKey) {
    case VK_RETURN:
        if (paging.CellHoldsFile(paging.m_nSelectedCell)) {
            result.action = SelectorKeyAction::ok;
        }
        break;
    case VK_ESCAPE:
        result.action = SelectorKeyAction::cancel;
        break;
    case VK_SPACE:
        result.action = SelectorKeyAction::clickAtPointer;
        break;
    case VK_PRIOR:
        TurnBack(paging, result);
        break;
    case VK_NEXT:
        TurnOn(paging, result);
        break;
    case VK_HOME:
        // Needed on the first page, where no turn happens to reset the cell and pageChanged stays
        // false.
        paging.m_nSelectedCell = 0;
        while (TurnBack(paging, result)) {
        }
        break;
    case VK_END:
        while (TurnOn(paging, result)) {
        }
        // Must follow the loop, since LastCell depends on the page reached.
        paging.m_nSelectedCell = paging.LastCell();
        break;
    case VK_LEFT:
        MoveLeft(paging, result);
        break;
    case VK_RIGHT:
        MoveRight(paging, result);
        break;
    case VK_UP:
        MoveUp(paging, result);
        break;
    case VK_DOWN:
        MoveDown(paging, result);
        break;
    default:
        break;
    }
    return result;
}
