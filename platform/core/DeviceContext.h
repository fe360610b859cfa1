#pragma once
// The device context that the game's drawing code draws through. The model
// draws dots, labels and segments through this interface only, so that it is
// tested without a screen; the drawing layer implements it over QPainter for
// windows, bitmaps and printers.

#include "platform/core/GdiObjects.h"
#include "platform/core/WinTypes.h"

#include <cstdint>
#include <string_view>

namespace tansy {

enum MapMode { MM_TEXT = 1, MM_ANISOTROPIC = 8 };
enum StretchMode { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4 };
// Raster operations of the bit blits that the game uses.
enum BlitRop : std::uint32_t { SRCCOPY = 0x00CC0020U, SRCAND = 0x008800C6U };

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

    // Coordinates. Logical units map to device pixels as
    // device = (logical - window origin) * viewport extent / window extent + viewport origin;
    // in MM_TEXT both extents are 1. The defaults suit a context that only
    // draws in device units (test fakes); the drawing layer implements them.
    virtual int SetMapMode(int /*mode*/) { return MM_TEXT; }
    virtual POINT SetViewportOrg(int /*x*/, int /*y*/) { return {}; }
    virtual POINT GetViewportOrg() const { return {}; }
    virtual POINT SetWindowOrg(int /*x*/, int /*y*/) { return {}; }
    virtual SIZE SetWindowExt(int /*cx*/, int /*cy*/) { return {1, 1}; }
    virtual SIZE SetViewportExt(int /*cx*/, int /*cy*/) { return {1, 1}; }
    // The smallest logical rectangle around what may be drawn (the clip).
    virtual RECT GetClipBox() const { return {}; }
    // Whether any part of the logical rectangle may be drawn: it meets the
    // clip itself, not only the box around it.
    virtual bool RectVisible(const RECT& rect) const { return !IsRectEmpty(IntersectRect(rect, GetClipBox())); }

    // The origin of pattern brushes, in device pixels: the tile's top-left
    // pixel lands on this point and repeats every 8 pixels from it.
    virtual POINT SetBrushOrg(int /*x*/, int /*y*/) { return {}; }
    // Fills [left, right) x [top, bottom) with the brush; no outline.
    virtual bool FillRect(const RECT& /*rect*/, const CBrush& /*brush*/) { return false; }

    // Bitmaps. A memory context returns the bitmap selected into it, which
    // blits read; other contexts have none.
    virtual const CBitmap* GetSelectedBitmap() const { return nullptr; }
    virtual bool BitBlt(int /*x*/, int /*y*/, int /*width*/, int /*height*/, CDC* /*source*/, int /*sx*/, int /*sy*/,
                        std::uint32_t /*rop*/)
    {
        return false;
    }
    virtual int SetStretchBltMode(int /*mode*/) { return BLACKONWHITE; }
    virtual bool StretchBlt(int /*x*/, int /*y*/, int /*width*/, int /*height*/, CDC* /*source*/, int /*sx*/,
                            int /*sy*/, int /*sourceWidth*/, int /*sourceHeight*/, std::uint32_t /*rop*/)
    {
        return false;
    }
};

}  // namespace tansy
