#pragma once
// The pages and the selection of the drawing selector, and what its keys do
// to them. Pages hold six files; the first file shown is always a multiple of six.

#include <cstdint>

class CSelectorPaging {
public:
    int m_nDrawingCount = 0;
    // The file in cell 0.
    int m_nFirstShown = 0;
    // The selected cell, 0 to 5, left to right then top to bottom.
    int m_nSelectedCell = 0;

    bool HasPrevPage() const { return m_nFirstShown > 0; }
    bool HasNextPage() const { return m_nFirstShown + 6 < m_nDrawingCount; }
    // The last cell of this page that holds a file.
    int LastCell() const;
    bool CellHoldsFile(int cell) const { return cell >= 0 && cell < 6 && m_nFirstShown + cell < m_nDrawingCount; }
    int SelectedFile() const { return m_nFirstShown + m_nSelectedCell; }

    // The Prev and Next buttons' actions: a page back or on, cell 0 selected.
    void Prev();
    void Next();
};

// What a key asks of the window beyond the paging it changed.
enum class SelectorKeyAction { none, ok, cancel, clickAtPointer };

struct SelectorKeyResult {
    SelectorKeyAction action = SelectorKeyAction::none;
    // Another page is shown: the whole window is repainted.
    bool pageChanged = false;
};

// Applies a key (its virtual key; alt when held with Alt) to the paging.
// Page Up and Alt+P go a page back, Page Down and Alt+N a page on, only
// where there is one; Home and End go to the first and the last file;
// the arrows move the selection and turn the page at its edges.
SelectorKeyResult ApplySelectorKey(CSelectorPaging& paging, unsigned virtualKey, bool alt);
