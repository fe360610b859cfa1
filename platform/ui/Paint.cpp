/*
 * Lends a window procedure the context of the paint in progress, lays out text in rectangles and
 * reports the display's font and size. BeginPaint borrows the context that the window holds during
 * its paint, while GetDC hands over one that the caller owns. DrawText strips prefixes, splits
 * lines, then measures or clips and draws, so measuring and drawing share one layout.
 */
#include "platform/ui/Paint.h"

#include "platform/gdi/PainterDC.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowObject.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>
#include <string>
#include <vector>

namespace tansy {

CDC* BeginPaint(HWND hwnd, PAINTSTRUCT& paint)
{
    // Cleared first, so a caller that gets null also finds a null hdc in the structure.
    paint = PAINTSTRUCT{};
    if (!IsWindow(hwnd) || !hwnd->m_client) {
        return nullptr;
    }
    if (hwnd->m_paintDC == nullptr) {
        // Not inside the dispatch of WM_PAINT: paint the region now, through
        // the same path, so that the context is clipped to it.
        ValidateRect(hwnd, nullptr);
        return nullptr;
    }
    paint.hdc = hwnd->m_paintDC;
    paint.rcPaint = paint.hdc->GetClipBox();
    return paint.hdc;
}

// The context still belongs to the window, so there is nothing to release here.
void EndPaint(HWND /*hwnd*/, const PAINTSTRUCT& /*paint*/)
{
}

std::unique_ptr<CDC> GetDC(HWND hwnd)
{
    if (!IsWindow(hwnd) || !hwnd->m_client) {
        return nullptr;
    }
    return hwnd->m_client->Surface().GetClientDC();
}

namespace {

// "a&&b&c" becomes "a&bc"; a '&' at the very end is dropped too.
std::string StripPrefixes(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                shown.push_back('&');
                ++i;
            }
            continue;
        }
        shown.push_back(text[i]);
    }
    return shown;
}

// Breaks the text into lines: at '\n', and with word breaks at the last
// blank that keeps a line within the width.
std::vector<std::string> SplitLines(CDC& dc, const std::string& text, int width, unsigned format)
{
    std::vector<std::string> lines;
    if ((format & DT_SINGLELINE) != 0) {
        lines.push_back(text);
        return lines;
    }
    std::size_t start = 0;
    // The <= lets empty text give one empty line and "a\n" give two, "a" and an empty one; start
    // passes the size only after the last line.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        while ((format & DT_WORDBREAK) != 0 && dc.GetTextExtent(line).cx > width) {
            const std::size_t blank = line.rfind(' ', line.size() - 1);
            std::size_t cut = blank;
            // Steps back blank by blank until the part before the cut fits; cut > 0 also keeps cut
            // - 1 from wrapping round.
            while (cut != std::string::npos && cut > 0 && dc.GetTextExtent(line.substr(0, cut)).cx > width) {
                cut = line.rfind(' ', cut - 1);
            }
            // No usable blank: the rest stays one line, which DrawText clips unless DT_NOCLIP is
            // set.
            if (cut == std::string::npos || cut == 0) {
                break;
            }
            lines.push_back(line.substr(0, cut));
            // Drops the blank as well: "aaa bbb" cut at 3 leaves "bbb". As cut is at least 1, the
            // line shrinks on each pass and the loop ends.
            line.erase(0, cut + 1);
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The characters of the line that fit between the rectangle's edges when
// placed as the format places them.
std::string Clipped(CDC& dc, std::string line, int width)
{
    while (!line.empty() && dc.GetTextExtent(line).cx > width) {
        line.pop_back();
    }
    return line;
}

}  // namespace

int DrawText(CDC& dc, std::string_view text, RECT& rect, unsigned format)
{
    const std::string shown = (format & DT_NOPREFIX) != 0 ? std::string(text) : StripPrefixes(text);
    const int width = rect.right - rect.left;
    std::vector<std::string> lines = SplitLines(dc, shown, width, format);
    // One height serves all lines, so empty ones take up space too.
    const int lineHeight = dc.GetTextExtent("Ag").cy;
    const int height = lineHeight * static_cast<int>(lines.size());
    if ((format & DT_CALCRECT) != 0) {
        int widest = 0;
        for (const std::string& line : lines) {
            widest = std::max(widest, static_cast<int>(dc.GetTextExtent(line).cx));
        }
        rect.right = rect.left + widest;
        rect.bottom = rect.top + height;
        return height;
    }
    // With top 10, bottom 50 and a line height of 16, DT_VCENTER gives 22 and DT_BOTTOM 34;
    // DT_VCENTER wins if both are set.
    int top = rect.top;
    if ((format & DT_SINGLELINE) != 0) {
        if ((format & DT_VCENTER) != 0) {
            top = rect.top + (rect.bottom - rect.top - lineHeight) / 2;
        } else if ((format & DT_BOTTOM) != 0) {
            top = rect.bottom - lineHeight;
        }
    }
    // The positions below are upper left corners, so the caller's alignment is set aside and
    // restored at the end.
    const unsigned oldAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
    for (std::string& line : lines) {
        if ((format & DT_NOCLIP) == 0) {
            line = Clipped(dc, std::move(line), width);
        }
        const int lineWidth = dc.GetTextExtent(line).cx;
        int left = rect.left;
        if ((format & DT_CENTER) != 0) {
            // In a width of 100, a line of 60 starts 20 from the left edge when centred, 40 when
            // right-aligned.
            left = rect.left + (width - lineWidth) / 2;
        } else if ((format & DT_RIGHT) != 0) {
            left = rect.right - lineWidth;
        }
        dc.TextOut(left, top, line);
        top += lineHeight;
    }
    dc.SetTextAlign(oldAlign);
    return height;
}

std::unique_ptr<CBitmap> CreateMonochromeBitmap(int width, int height)
{
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767) {
        return nullptr;
    }
    return std::make_unique<CBitmap>(width, height, 0xFF000000U);
}

COLORREF SetPixel(CDC& dc, int x, int y, COLORREF color)
{
    // Right and bottom lie outside the filled area, so this covers exactly one pixel.
    dc.FillRect(RECT{x, y, x + 1, y + 1}, CBrush::Solid(color));
    return color;
}

TEXTMETRIC CDisplayInfo::GetTextMetrics() const
{
    const QFontMetrics metrics(QApplication::font());
    TEXTMETRIC tm;
    tm.tmAscent = metrics.ascent();
    tm.tmDescent = metrics.descent();
    // Ascent plus descent, without the leading between lines; GetDefaultFont uses this sum as its
    // height.
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmAveCharWidth = metrics.averageCharWidth();
    tm.tmMaxCharWidth = metrics.maxWidth();
    return tm;
}

LOGFONT CDisplayInfo::GetDefaultFont() const
{
    LOGFONT font;
    font.lfHeight = GetTextMetrics().tmHeight;
    font.lfWeight = FW_NORMAL;
    font.lfFaceName = QApplication::font().family().toLatin1().toStdString();
    return font;
}

int CDisplayInfo::GetDeviceCaps(int index) const
{
    const SIZE screen = GetScreenSize();
    switch (index) {
    case HORZRES:
        return screen.cx;
    case VERTRES:
        return screen.cy;
    default:
        return 0;
    }
}

}  // namespace tansy
