/*
 * Computes the pixel rectangles of the selector's cells and buttons from the character size alone.
 * The cell areas all start from Frame, so a change there moves preview, name, click and repaint
 * areas together.
 */
#include "selector/SelectorLayout.h"

using tansy::POINT;
using tansy::RECT;

RECT CSelectorLayout::Frame(int cell) const
{
    const int col = cell % 3;
    const int row = cell / 3;
    const int left = 10 + 159 * col;
    const int top = m_cy + 2 * row * (m_cy + 67);
    return RECT{left, top, left + 134, top + 134};
}

POINT CSelectorLayout::PreviewOrigin(int cell) const
{
    const RECT frame = Frame(cell);
    return POINT{frame.left + 3, frame.top + 3};
}

RECT CSelectorLayout::NameBand(int cell) const
{
    const RECT frame = Frame(cell);
    return RECT{frame.left, frame.bottom + 2, frame.right, frame.bottom + 2 + m_cy};
}

RECT CSelectorLayout::ClickArea(int cell) const
{
    const RECT frame = Frame(cell);
    return RECT{frame.left - 1, frame.top - 1, frame.left + 137, frame.top + m_cy + 135};
}

RECT CSelectorLayout::RepaintArea(int cell) const
{
    const RECT frame = Frame(cell);
    return RECT{frame.left - 2, frame.top - 2, frame.left + 136, frame.top + m_cy + 136};
}

RECT CSelectorLayout::Button(int index) const
{
    // With an average width of 8, the buttons are 64 wide and the gap is 219 / 5 = 43, so they
    // start at 43, 150, 257 and 364.
    const int width = 8 * m_cx;
    const int gap = (475 - 32 * m_cx) / 5;
    const int left = (index + 1) * gap + index * width;
    const int top = OuterHeight() - (7 * m_cy) / 2;
    return RECT{left, top, left + width, top + (3 * m_cy) / 2};
}
