#pragma once
// Pens, brushes and fonts as plain descriptions. A device context realises
// them when they are selected; the game's drawing code creates them freely,
// as it would create GDI objects, without owning any system resource.

#include "platform/core/Bitmap.h"
#include "platform/core/WinTypes.h"

#include <memory>
#include <string>

namespace tansy {

enum PenStyle { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_NULL = 5 };
enum StockObject {
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    WHITE_PEN = 6,
    BLACK_PEN = 7,
    NULL_PEN = 8,
};
enum RasterOp { R2_BLACK = 1, R2_NOT = 6, R2_XORPEN = 7, R2_NOTXORPEN = 10, R2_COPYPEN = 13, R2_WHITE = 16 };
enum PolyFillMode { ALTERNATE = 1, WINDING = 2 };
enum BkMode { TRANSPARENT = 1, OPAQUE = 2 };
enum TextAlign : unsigned {
    TA_LEFT = 0,
    TA_TOP = 0,
    TA_UPDATECP = 1,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
};
enum FontWeight { FW_NORMAL = 400, FW_BOLD = 700 };

struct CPen {
    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_color = 0;

    CPen() = default;
    CPen(int style, int width, COLORREF color) : m_style(style), m_width(width), m_color(color) {}
    friend bool operator==(const CPen&, const CPen&) = default;
};

struct CBrush {
    enum Kind { solid, pattern, hollow };
    Kind m_kind = solid;
    COLORREF m_color = 0;
    // For pattern brushes: the bitmap whose top-left 8 x 8 pixels repeat.
    std::shared_ptr<const CBitmap> m_pattern;

    static CBrush Solid(COLORREF color) { return CBrush{solid, color, nullptr}; }
    static CBrush Pattern(std::shared_ptr<const CBitmap> bitmap) { return CBrush{pattern, 0, std::move(bitmap)}; }
    static CBrush Hollow() { return CBrush{hollow, 0, nullptr}; }
};

struct LOGFONT {
    int lfHeight = 0;  // positive: cell height; negative: character height
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = FW_NORMAL;
    bool lfItalic = false;
    bool lfUnderline = false;
    bool lfStrikeOut = false;
    int lfCharSet = 0;
    std::string lfFaceName;
    friend bool operator==(const LOGFONT&, const LOGFONT&) = default;
};

struct CFont {
    LOGFONT m_logFont;
};

// The stock objects by number, as SelectStockObject selects them.
inline CPen StockPen(int stock)
{
    switch (stock) {
    case WHITE_PEN:
        return CPen(PS_SOLID, 1, RGB(255, 255, 255));
    case NULL_PEN:
        return CPen(PS_NULL, 1, 0);
    default:
        return CPen(PS_SOLID, 1, 0);
    }
}

inline CBrush StockBrush(int stock)
{
    switch (stock) {
    case WHITE_BRUSH:
        return CBrush::Solid(RGB(255, 255, 255));
    case LTGRAY_BRUSH:
        return CBrush::Solid(RGB(192, 192, 192));
    case GRAY_BRUSH:
        return CBrush::Solid(RGB(128, 128, 128));
    case DKGRAY_BRUSH:
        return CBrush::Solid(RGB(64, 64, 64));
    case NULL_BRUSH:
        return CBrush::Hollow();
    default:
        return CBrush::Solid(0);
    }
}

}  // namespace tansy
