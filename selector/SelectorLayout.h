#pragma once
// Where everything of the drawing selector lies, in pixels of its client
// area, from the display font's character height H and average width W.
// Cell k (0 to 5) lies in column k mod 3 and row k div 3.

#include "platform/core/WinTypes.h"

inline constexpr int kSelectorCells = 6;
inline constexpr int kPreviewSize = 128;
inline constexpr int kSelectorOuterWidth = 472;

class CSelectorLayout {
public:
    CSelectorLayout(int charWidth, int charHeight) : m_cx(charWidth), m_cy(charHeight) {}

    int OuterWidth() const { return kSelectorOuterWidth; }
    int OuterHeight() const { return (17 * m_cy) / 2 + 268; }

    // The sunken square that holds the preview (134 x 134).
    tansy::RECT Frame(int cell) const;
    // The top-left pixel of the 128 x 128 preview inside the frame.
    tansy::POINT PreviewOrigin(int cell) const;
    // The line under the frame that shows the file name.
    tansy::RECT NameBand(int cell) const;
    // Where a click selects the cell: the frame and its name.
    tansy::RECT ClickArea(int cell) const;
    // What is repainted when the selection leaves or reaches the cell
    // (room for the 3-pixel outline of the selection).
    tansy::RECT RepaintArea(int cell) const;

    // The four push buttons in order Prev, Next, OK, Cancel, in the
    // client coordinates of a window OuterHeight() tall.
    tansy::RECT Button(int index) const;

private:
    int m_cx;
    int m_cy;
};
