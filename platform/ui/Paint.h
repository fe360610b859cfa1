#pragma once
// Painting a window: BeginPaint and EndPaint around WM_PAINT, a client
// context outside of it, text in a rectangle, and the small bitmaps that a
// window procedure draws with (monochrome bitmaps and their pixels).

#include "platform/core/DeviceContext.h"
#include "platform/ui/WinUser.h"

#include <memory>
#include <string_view>

namespace tansy {

struct PAINTSTRUCT {
    CDC* hdc = nullptr;
    bool fErase = false;
    // The update region's bounding rectangle, in client coordinates.
    RECT rcPaint;
};

// The device context of the paint in progress, clipped to the update
// region, which is valid from now on. Outside the dispatch of WM_PAINT
// there is no paint to join: it validates the window and returns none
// (UpdateWindow is how a window is painted at once).
CDC* BeginPaint(HWND hwnd, PAINTSTRUCT& paint);
void EndPaint(HWND hwnd, const PAINTSTRUCT& paint);

// A context that draws straight onto the window's client area, at any time.
std::unique_ptr<CDC> GetDC(HWND hwnd);

// DrawText formats.
inline constexpr unsigned DT_LEFT = 0x0000;
inline constexpr unsigned DT_TOP = 0x0000;
inline constexpr unsigned DT_CENTER = 0x0001;
inline constexpr unsigned DT_RIGHT = 0x0002;
inline constexpr unsigned DT_VCENTER = 0x0004;
inline constexpr unsigned DT_BOTTOM = 0x0008;
inline constexpr unsigned DT_WORDBREAK = 0x0010;
inline constexpr unsigned DT_SINGLELINE = 0x0020;
inline constexpr unsigned DT_NOCLIP = 0x0100;
inline constexpr unsigned DT_CALCRECT = 0x0400;
inline constexpr unsigned DT_NOPREFIX = 0x0800;

// Draws the text in the rectangle with the selected font, colours and
// background mode, and returns the height of the text. Lines break at '\n'
// (and at blanks with DT_WORDBREAK); DT_SINGLELINE keeps one line, which
// DT_VCENTER and DT_BOTTOM place. Unless DT_NOPREFIX, "&&" shows one '&'
// and a lone '&' is dropped. Unless DT_NOCLIP, a line wider than the
// rectangle loses the characters that would pass its edges. DT_CALCRECT
// only measures, setting the rectangle's right and bottom.
int DrawText(CDC& dc, std::string_view text, RECT& rect, unsigned format);

// A monochrome bitmap: a device bitmap that is drawn on only in black and
// white. Its pixels start black, as a new bitmap's contents are undefined.
std::unique_ptr<CBitmap> CreateMonochromeBitmap(int width, int height);
// Sets one pixel (a memory context sets it in its bitmap).
// Returns the colour set.
COLORREF SetPixel(CDC& dc, int x, int y, COLORREF color);

// What the display reports: its default font's metrics and its size.
struct TEXTMETRIC {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
};
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;

class CDisplayInfo {
public:
    // The default font of the display (the application's font).
    TEXTMETRIC GetTextMetrics() const;
    // That font as a device context selects it (its cell height, its face).
    LOGFONT GetDefaultFont() const;
    // HORZRES, VERTRES: the screen's width and height in pixels.
    int GetDeviceCaps(int index) const;
};

}  // namespace tansy
