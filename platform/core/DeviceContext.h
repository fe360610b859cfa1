#pragma once
// The device context that the game's drawing code draws through. The model
// draws dots, labels and segments through this interface only, so that it is
// tested without a screen; the drawing layer implements it over QPainter for
// windows, bitmaps and printers.

#include "platform/core/GdiObjects.h"
#include "platform/core/WinTypes.h"

#include <string_view>

namespace tansy {

class CDC {
public:
    virtual ~CDC() = default;

    // Selecting returns what was selected before, so that callers can restore it.
    virtual CPen SelectObject(const CPen& pen) = 0;
    virtual CBrush SelectObject(const CBrush& brush) = 0;
    virtual CFont SelectObject(const CFont& font) = 0;
    void SelectStockObject(int stock)
    {
        if (stock >= WHITE_PEN) {
            SelectObject(StockPen(stock));
        } else {
            SelectObject(StockBrush(stock));
        }
    }

    virtual COLORREF SetTextColor(COLORREF color) = 0;
    virtual COLORREF SetBkColor(COLORREF color) = 0;
    virtual int SetBkMode(int mode) = 0;
    virtual unsigned SetTextAlign(unsigned align) = 0;
    virtual int SetROP2(int mode) = 0;
    virtual int SetPolyFillMode(int mode) = 0;

    // Text measured and drawn with the selected font.
    virtual SIZE GetTextExtent(std::string_view text) = 0;
    virtual bool TextOut(int x, int y, std::string_view text) = 0;

    virtual POINT MoveTo(int x, int y) = 0;
    virtual bool LineTo(int x, int y) = 0;
    virtual bool Polyline(const POINT* points, int count) = 0;
    // Shapes fill [left, right) x [top, bottom) with the brush and outline it with the pen.
    virtual bool Ellipse(int left, int top, int right, int bottom) = 0;
    virtual bool Rectangle(int left, int top, int right, int bottom) = 0;

    virtual bool IsPrinting() const { return false; }
};

}  // namespace tansy
