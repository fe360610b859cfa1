#include "model/Dot.h"

#include "applogic/AppSettings.h"
#include "platform/core/MulDiv.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cstdlib>
#include <limits>

using tansy::CDC;
using tansy::POINT;
using tansy::RECT;
using tansy::SIZE;

const std::array<CDotColor, 16> DotColors = {{
    {"Black", 0x000000},
    {"Maroon", 0x000080},
    {"Green", 0x008000},
    {"Olive", 0x008080},
    {"Navy", 0x800000},
    {"Purple", 0x800080},
    {"Teal", 0x808000},
    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0},
    {"Red", 0x0000FF},
    {"Lime", 0x00FF00},
    {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},
    {"Fuchsia", 0xFF00FF},
    {"Aqua", 0xFFFF00},
    {"White", 0xFFFFFF},
}};

const std::array<const char*, 8> LabelLocationNames = {
    "Top right",   "Middle right", "Bottom right", "Bottom center",
    "Bottom left", "Middle left",  "Top left",     "Top center",
};

int DotColorIndex(tansy::COLORREF color)
{
    for (std::size_t i = 0; i < DotColors.size(); ++i) {
        if (DotColors[i].color == color) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

namespace {

// Scaling in 64 bits: positions and radii come from a file and may lie
// anywhere in their 32 bits, and the sums around them (x + 4r, a label's
// box) leave that range. For every value that MulDiv can scale the result
// is MulDiv's.
std::int64_t S64(std::int64_t v, int zoom)
{
    // At the usual 100 % MulDiv64 gives back every value but the most
    // negative one, which it saturates; a repaint scales every dot several
    // times over, so the wide division is skipped where it changes nothing.
    if (zoom == 100 && v != std::numeric_limits<std::int64_t>::min()) {
        return v;
    }
    return tansy::MulDiv64(v, zoom, 100);
}

// A coordinate as it is handed to the device, or kept for the view to add
// its offsets to: clamped to the reach of every device.
std::int32_t Device(std::int64_t v)
{
    return tansy::ClampToDevice(v);
}

POINT S(POINT p, int zoom)
{
    return POINT{Device(S64(p.x, zoom)), Device(S64(p.y, zoom))};
}

// Squared distance, saturated so that far-away points cannot overflow; any
// distance of 32000 and more already counts as no hit.
int SquaredDistance(POINT a, POINT b)
{
    const std::int64_t dx = static_cast<std::int64_t>(a.x) - b.x;
    const std::int64_t dy = static_cast<std::int64_t>(a.y) - b.y;
    const std::int64_t d = dx * dx + dy * dy;
    return d > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(d);
}

int SquaredThreshold()
{
    const std::int64_t t = AppSettings().m_thresh;
    const std::int64_t squared = t * t;
    return squared > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(squared);
}

std::int32_t Clamp(std::int64_t v, std::int32_t limit)
{
    if (v >= limit) {
        return limit;
    }
    return v <= 0 ? 0 : static_cast<std::int32_t>(v);
}

}  // namespace

std::int32_t RoundCurveCoordinate(float v)
{
    // The half is added in double precision: in single precision 0.49999997
    // plus 0.5 would round up to 1 and move the point by a pixel.
    const double rounded = v > 0.0f ? static_cast<double>(v) + 0.5 : static_cast<double>(v) - 0.5;
    // Points far outside the picture (positions read from a file may lie
    // anywhere) stay at the edge of the coordinate range instead of wrapping.
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(rounded, kLowest, kHighest));
}

bool CDot::Init(std::uint16_t number, std::uint16_t radius, tansy::COLORREF color, POINT pos)
{
    m_number = number;
    m_radius = radius;
    m_color = color;
    m_pos = pos;
    m_labelLocation = 0;
    m_link = -1;
    return true;
}

CDot& CDot::CopyFrom(const CDot& other)
{
    const POINT scaled = m_scaledPos;
    *this = other;
    m_scaledPos = scaled;
    return *this;
}

POINT CDot::GetScaledPos(int zoom)
{
    m_scaledPos = S(m_pos, zoom);
    return m_scaledPos;
}

void CDot::Serialize(tansy::CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteWord(m_number);
        ar.WriteLong(m_pos.x);
        ar.WriteLong(m_pos.y);
        ar.WriteWord(m_labelLocation);
        ar.WriteWord(m_radius);
        ar.WriteDWord(m_color);
        ar.WriteWord(m_curved);
        ar.WriteLong(m_ctrl1.x);
        ar.WriteLong(m_ctrl1.y);
        ar.WriteLong(m_ctrl2.x);
        ar.WriteLong(m_ctrl2.y);
        return;
    }
    m_number = ar.ReadWord();
    m_pos.x = ar.ReadLong();
    m_pos.y = ar.ReadLong();
    m_labelLocation = ar.ReadWord();
    m_radius = ar.ReadWord();
    m_color = ar.ReadDWord();
    m_curved = ar.ReadWord();
    m_ctrl1.x = ar.ReadLong();
    m_ctrl1.y = ar.ReadLong();
    m_ctrl2.x = ar.ReadLong();
    m_ctrl2.y = ar.ReadLong();
    if (m_labelLocation > 7) {
        throw tansy::CArchiveException(tansy::CArchiveException::generic);
    }
}

void CDot::GetLabel(int labelType, std::string& text) const
{
    if (labelType == kLabelNumbers) {
        // Every repaint spells every label, so without the formatter's parsing.
        char buffer[8];
        const auto end = std::to_chars(std::begin(buffer), std::end(buffer), m_number).ptr;
        text.assign(buffer, end);
    } else if (labelType == kLabelLetters) {
        if (m_number <= 26) {
            text = std::string(1, static_cast<char>(64 + m_number));
        } else {
            // Two letters from 27 on (AA); past 702 (ZZ) the first character
            // runs on beyond Z, as the labels always did.
            const int n = m_number - 1;
            text = std::string{static_cast<char>(64 + n / 26), static_cast<char>(65 + n % 26)};
        }
    }
}

void CDot::GetLabelOrigin(POINT& origin, CDC& /*dc*/, int zoom, SIZE textSize)
{
    const std::int64_t x = m_pos.x;
    const std::int64_t y = m_pos.y;
    const std::int64_t r = m_radius;
    const std::int64_t w = textSize.cx;
    const std::int64_t h = textSize.cy;
    const std::int64_t halfW = w / 2;
    const std::int64_t halfH = h / 2;
    std::int64_t left = 0;
    std::int64_t top = 0;
    switch (m_labelLocation) {
    case 0:  // Top right
        left = S64(x + r, zoom);
        top = S64(y, zoom) - halfH - h;
        break;
    case 1:  // Middle right
        left = S64(x + 4 * r, zoom);
        top = S64(y, zoom) - halfH;
        break;
    case 2:  // Bottom right
        left = S64(x + r, zoom);
        top = S64(y, zoom) + halfH;
        break;
    case 3:  // Bottom center
        left = S64(x, zoom) - halfW;
        top = S64(y, zoom) + halfH;
        break;
    case 4:  // Bottom left
        left = S64(x - r, zoom) - w;
        top = S64(y, zoom) + halfH;
        break;
    case 5:  // Middle left
        left = S64(x - 4 * r, zoom) - w;
        top = S64(y, zoom) - halfH;
        break;
    case 6:  // Top left
        left = S64(x - r, zoom) - w;
        top = S64(y, zoom) - halfH - h;
        break;
    case 7:  // Top center
        left = S64(x, zoom) - halfW;
        top = S64(y, zoom) - halfH - h;
        break;
    default:
        left = S64(x, zoom);
        top = S64(y, zoom);
        break;
    }
    origin = {Device(left), Device(top)};
    m_labelCenter = {Device(left + halfW), Device(top + halfH)};
}

bool CDot::Draw(CDC& dc, int labelType, int zoom, bool doubleSize)
{
    dc.SelectStockObject(tansy::NULL_PEN);
    dc.SelectObject(tansy::CBrush::Solid(m_color));
    std::int64_t r = S64(m_radius, zoom);
    if (doubleSize) {
        r *= 2;
    }
    GetScaledPos(zoom);
    const std::int64_t cx = S64(m_pos.x, zoom);
    const std::int64_t cy = S64(m_pos.y, zoom);
    dc.Ellipse(Device(cx - r), Device(cy - r), Device(cx + r), Device(cy + r));

    dc.SetTextColor(m_color);
    dc.SetTextAlign(0);
    std::string label;
    GetLabel(labelType, label);
    const SIZE size = dc.GetTextExtent(label);
    POINT origin;
    GetLabelOrigin(origin, dc, zoom, size);
    dc.TextOut(origin.x, origin.y, label);

    dc.SelectStockObject(tansy::BLACK_BRUSH);
    return true;
}

int CDot::SegmentPoints(POINT next, int zoom, POINT (&points)[kMaxCurveSteps + 1]) const
{
    const POINT p0 = S(m_pos, zoom);
    const POINT p3 = next;
    const std::int64_t span =
        std::llabs(static_cast<std::int64_t>(p0.y) - p3.y) + std::llabs(static_cast<std::int64_t>(p0.x) - p3.x);
    const int n = static_cast<int>(std::min<std::int64_t>(span, kMaxCurveSteps));
    if (!m_curved || n == 0) {
        points[0] = p0;
        points[1] = p3;
        return 2;
    }
    const POINT p1 = S(m_ctrl1, zoom);
    const POINT p2 = S(m_ctrl2, zoom);
    // Single precision throughout, with t growing by the rounded step 1/n, so
    // the last t is only close to 1: the drawn curve is pixel for pixel the
    // one the drawing was made with.
    const float step = 1.0f / static_cast<float>(n);
    float t = 0.0f;
    for (int i = 0; i <= n; ++i) {
        const float u = 1.0f - t;
        const float b0 = u * u * u;
        const float b1 = 3.0f * t * u * u;
        const float b2 = 3.0f * t * t * u;
        const float b3 = t * t * t;
        const float x = b0 * static_cast<float>(p0.x) + b1 * static_cast<float>(p1.x) + b2 * static_cast<float>(p2.x) +
                        b3 * static_cast<float>(p3.x);
        const float y = b0 * static_cast<float>(p0.y) + b1 * static_cast<float>(p1.y) + b2 * static_cast<float>(p2.y) +
                        b3 * static_cast<float>(p3.y);
        points[i] = {RoundCurveCoordinate(x), RoundCurveCoordinate(y)};
        t += step;
    }
    return n + 1;
}

void CDot::DrawSegment(CDC& dc, POINT next, int zoom, bool showHandles) const
{
    POINT points[kMaxCurveSteps + 1];
    const int count = SegmentPoints(next, zoom, points);
    const bool drawnAsCurve = m_curved && count > 2;
    if (!drawnAsCurve) {
        dc.MoveTo(points[0].x, points[0].y);
        dc.LineTo(points[1].x, points[1].y);
    } else {
        dc.SetPolyFillMode(tansy::ALTERNATE);
        dc.Polyline(points, count);
    }
    if (!m_curved || !showHandles) {
        return;
    }
    // The handles are drawn inverted, so that drawing them again removes them.
    const POINT p0 = S(m_pos, zoom);
    const POINT p1 = S(m_ctrl1, zoom);
    const POINT p2 = S(m_ctrl2, zoom);
    const POINT p3 = next;
    dc.SetROP2(tansy::R2_NOT);
    dc.SelectObject(tansy::CPen(tansy::PS_DOT, 1, 0));
    dc.MoveTo(p0.x, p0.y);
    dc.LineTo(p1.x, p1.y);
    dc.MoveTo(p3.x, p3.y);
    dc.LineTo(p2.x, p2.y);
    dc.SelectStockObject(tansy::NULL_PEN);
    dc.SelectStockObject(tansy::BLACK_BRUSH);
    const std::int64_t r = m_radius;
    for (const POINT& p : {p0, p1, p2, p3}) {
        dc.Rectangle(Device(p.x - r), Device(p.y - r), Device(p.x + r + 1), Device(p.y + r + 1));
    }
    dc.SetROP2(tansy::R2_COPYPEN);
}

void CDot::GetSegmentRect(POINT next, int zoom, RECT& rect) const
{
    const POINT p0 = S(m_pos, zoom);
    rect = {std::min(p0.x, next.x), std::min(p0.y, next.y), std::max(p0.x, next.x), std::max(p0.y, next.y)};
    if (m_curved) {
        for (const POINT& p : {S(m_ctrl1, zoom), S(m_ctrl2, zoom)}) {
            rect.left = std::min(rect.left, p.x);
            rect.top = std::min(rect.top, p.y);
            rect.right = std::max(rect.right, p.x);
            rect.bottom = std::max(rect.bottom, p.y);
        }
    }
}

void CDot::GetBoundingRect(CDC& dc, int labelType, int zoom, RECT& rect)
{
    const std::int64_t r2 = 2 * std::int64_t{m_radius};
    const std::int64_t x = m_pos.x;
    const std::int64_t y = m_pos.y;
    const RECT dotBox{Device(S64(x - r2, zoom) - 1), Device(S64(y - r2, zoom) - 1), Device(S64(x + r2, zoom) + 1),
                      Device(S64(y + r2, zoom) + 1)};
    std::string label;
    GetLabel(labelType, label);
    const SIZE size = dc.GetTextExtent(label);
    POINT origin;
    GetLabelOrigin(origin, dc, zoom, size);
    rect = tansy::UnionRect(dotBox, RECT{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy});
}

int CDot::HitDistance(POINT p, int zoom, int& labelHit) const
{
    const int dDot = SquaredDistance(p, S(m_pos, zoom));
    const int dLabel = SquaredDistance(p, m_labelCenter);
    if (dLabel < dDot) {
        labelHit = 1;
        return dLabel;
    }
    labelHit = 0;
    return dDot;
}

void CDot::SetLabelLocationFromPoint(POINT q, SIZE textSize)
{
    const std::int32_t hw = textSize.cx / 2;
    const std::int32_t hh = textSize.cy / 2;
    const std::int64_t dx = static_cast<std::int64_t>(q.x) - m_pos.x;
    const std::int64_t dy = static_cast<std::int64_t>(q.y) - m_pos.y;
    if (dx > hw) {
        m_labelLocation = dy > hh ? 2 : (-dy > hh ? 0 : 1);
    } else if (-dx > hw) {
        m_labelLocation = dy > hh ? 4 : (-dy > hh ? 6 : 5);
    } else {
        m_labelLocation = q.y > m_pos.y ? 3 : 7;
    }
}

void CDot::ToggleCurve(POINT next, SIZE limit)
{
    m_curved = m_curved == 0 ? 1 : 0;
    // 64-bit arithmetic: positions read from a file may lie anywhere.
    const std::int64_t dx = static_cast<std::int64_t>(next.x) - m_pos.x;
    const std::int64_t dy = static_cast<std::int64_t>(next.y) - m_pos.y;
    m_ctrl1 = {Clamp(m_pos.x - dy, limit.cx), Clamp(m_pos.y + dx, limit.cy)};
    m_ctrl2 = {Clamp(next.x + dy, limit.cx), Clamp(next.y - dx, limit.cy)};
}

int CDot::HitHandle(POINT p, int zoom, POINT next) const
{
    const POINT candidates[4] = {S(m_pos, zoom), S(m_ctrl1, zoom), S(m_ctrl2, zoom), next};
    const int limit = SquaredThreshold();
    int best = 32000;
    int result = 0;
    for (int i = 0; i < 4; ++i) {
        const int d = SquaredDistance(p, candidates[i]);
        if (d < best && d < limit) {
            best = d;
            result = i + 1;
        }
    }
    return result;
}
