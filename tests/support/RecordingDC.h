/*
 * Keeps the selected objects and modes as plain state and turns each drawing call into an entry of
 * m_shapes. An entry copies the colour, raster mode and pen in force at that moment, so a later
 * selection does not alter earlier entries. The setters return the previous value, which lets
 * drawing code restore it as it would on a real device context.
 */
#pragma once
// A device context that draws nothing and records what it was asked to do,
// for tests of drawing code. Text measures 8 pixels a character wide and
// the font's height (16 when none is selected) high.

#include "platform/core/DeviceContext.h"

#include <string>
#include <vector>

namespace pwtest {

class CRecordingDC : public tansy::CDC {
public:
    struct Shape {
        std::string kind;  // "ellipse", "rectangle", "line", "polyline", "text"
        // Two opposite corners for an ellipse or rectangle, start and end for a line, the vertices
        // of a polyline, the given position for text.
        std::vector<tansy::POINT> points;
        std::string text;
        tansy::COLORREF color = 0;  // brush colour for shapes, text colour for text
        int rop = tansy::R2_COPYPEN;
        tansy::CPen pen;
    };

    tansy::CPen SelectObject(const tansy::CPen& pen) override { return Swap(m_pen, pen); }
    tansy::CBrush SelectObject(const tansy::CBrush& brush) override { return Swap(m_brush, brush); }
    tansy::CFont SelectObject(const tansy::CFont& font) override { return Swap(m_font, font); }
    tansy::COLORREF SetTextColor(tansy::COLORREF c) override { return Swap(m_textColor, c); }
    tansy::COLORREF SetBkColor(tansy::COLORREF c) override { return Swap(m_bkColor, c); }
    int SetBkMode(int mode) override { return Swap(m_bkMode, mode); }
    unsigned SetTextAlign(unsigned align) override { return Swap(m_align, align); }
    int SetROP2(int mode) override { return Swap(m_rop, mode); }
    int SetPolyFillMode(int mode) override { return Swap(m_fillMode, mode); }

    tansy::SIZE GetTextExtent(std::string_view text) override
    {
        // A font height may be negative, as in GDI, so the sign is dropped: "abc" at lfHeight -12
        // measures 24 by 12.
        const int h = m_font.m_logFont.lfHeight != 0 ? m_font.m_logFont.lfHeight : 16;
        return {static_cast<int>(text.size()) * 8, h < 0 ? -h : h};
    }
    bool TextOut(int x, int y, std::string_view text) override
    {
        Add("text", {{x, y}}).text = std::string(text);
        // Add has filled in the brush colour, which does not apply to text.
        m_shapes.back().color = m_textColor;
        return true;
    }
    tansy::POINT MoveTo(int x, int y) override { return Swap(m_current, tansy::POINT{x, y}); }
    bool LineTo(int x, int y) override
    {
        // A line starts where the last MoveTo or LineTo ended, so MoveTo(0,0), LineTo(5,0),
        // LineTo(5,5) records two joined lines.
        Add("line", {m_current, {x, y}});
        m_current = {x, y};
        return true;
    }
    bool Polyline(const tansy::POINT* points, int count) override
    {
        Add("polyline", std::vector<tansy::POINT>(points, points + count));
        return true;
    }
    bool Ellipse(int l, int t, int r, int b) override
    {
        Add("ellipse", {{l, t}, {r, b}});
        return true;
    }
    bool Rectangle(int l, int t, int r, int b) override
    {
        Add("rectangle", {{l, t}, {r, b}});
        return true;
    }

    std::vector<Shape> m_shapes;
    tansy::CPen m_pen;
    tansy::CBrush m_brush;
    tansy::CFont m_font;
    tansy::COLORREF m_textColor = 0;
    tansy::COLORREF m_bkColor = 0xFFFFFF;
    int m_bkMode = tansy::OPAQUE;
    unsigned m_align = 0;
    int m_rop = tansy::R2_COPYPEN;
    int m_fillMode = tansy::ALTERNATE;
    tansy::POINT m_current{};

private:
    template <typename T> static T Swap(T& slot, const T& value)
    {
        T old = slot;
        slot = value;
        return old;
    }
    // The reference points into m_shapes and holds only until the next Add, which may move the
    // elements.
    Shape& Add(const char* kind, std::vector<tansy::POINT> points)
    {
        m_shapes.push_back(Shape{kind, std::move(points), {}, m_brush.m_color, m_rop, m_pen});
        return m_shapes.back();
    }
};

}  // namespace pwtest
