#pragma once
// One dot of a connect-the-dots drawing: where it sits on the picture, its
// number in its chain, its label's place and its colour, and the segment to
// the next dot of its chain (straight, or a cubic Bezier curve with two
// control points). Positions are picture pixels at 100 %; drawing and hit
// tests work in view pixels at a zoom in percent, S(v) = MulDiv(v, zoom, 100).

#include "platform/core/Archive.h"
#include "platform/core/DeviceContext.h"
#include "platform/core/WinTypes.h"

#include <array>
#include <cstdint>
#include <string>

// Label types (a setting of the view): 0 numbers, 1 letters, 2 none.
inline constexpr int kLabelNumbers = 0;
inline constexpr int kLabelLetters = 1;
inline constexpr int kLabelNone = 2;

// The 16 dot colours in the order of the Dot Properties colour list.
struct CDotColor {
    const char* name;
    tansy::COLORREF color;
};
extern const std::array<CDotColor, 16> DotColors;
// The list position of a colour; a colour not in the table shows as 0.
int DotColorIndex(tansy::COLORREF color);

// The names of the label locations, in the order of the "Number Location" list.
extern const std::array<const char*, 8> LabelLocationNames;

// A curve coordinate computed in single precision as a pixel: rounded half
// away from zero (add 0.5 to a positive value, subtract 0.5 from one that is
// not, then truncate toward zero).
std::int32_t RoundCurveCoordinate(float v);

class CDot {
public:
    // Bytes of one dot in a drawing file.
    static constexpr std::size_t kRecordSize = 36;
    // The most points a curve is drawn with.
    static constexpr int kMaxCurveSteps = 359;

    bool Init(std::uint16_t number, std::uint16_t radius, tansy::COLORREF color, tansy::POINT pos);
    CDot& CopyFrom(const CDot& other);

    tansy::POINT GetScaledPos(int zoom);
    void Serialize(tansy::CArchive& ar);

    bool Draw(tansy::CDC& dc, int labelType, int zoom, bool doubleSize);
    void DrawSegment(tansy::CDC& dc, tansy::POINT next, int zoom, bool showHandles) const;
    void GetSegmentRect(tansy::POINT next, int zoom, tansy::RECT& rect) const;

    void GetLabel(int labelType, std::string& text) const;
    void GetLabelOrigin(tansy::POINT& origin, tansy::CDC& dc, int zoom, tansy::SIZE textSize);
    void GetBoundingRect(tansy::CDC& dc, int labelType, int zoom, tansy::RECT& rect);

    int HitDistance(tansy::POINT p, int zoom, int& labelHit) const;
    void SetLabelLocationFromPoint(tansy::POINT q, tansy::SIZE textSize);
    void ToggleCurve(tansy::POINT next, tansy::SIZE limit);
    int HitHandle(tansy::POINT p, int zoom, tansy::POINT next) const;

    // The points of the segment as DrawSegment draws it: the straight line's
    // two ends, or the curve's n + 1 points. Returns the number of points.
    int SegmentPoints(tansy::POINT next, int zoom, tansy::POINT (&points)[kMaxCurveSteps + 1]) const;

    std::uint16_t m_number = 1;
    tansy::POINT m_pos{0, 0};
    std::uint16_t m_labelLocation = 0;
    std::uint16_t m_radius = 2;
    tansy::COLORREF m_color = 0;
    tansy::POINT m_labelCenter{0, 0};
    std::int32_t m_link = -1;
    std::uint16_t m_curved = 0;
    tansy::POINT m_ctrl1{0, 0};
    tansy::POINT m_ctrl2{0, 0};
    tansy::POINT m_scaledPos{0, 0};
};
