#include "tools/drawingmaker/LabelPlacer.h"

#include "platform/core/LineClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

using tansy::POINT;
using tansy::RECT;

namespace pwmaker {
namespace {

constexpr int kLocations = 8;

// What a label may overlap, worst first. A line under a label is the one
// thing a child must never lose; leaving the picture cuts the label off.
constexpr int kLineCost = 1000;
constexpr int kOutsideCost = 500;
// A label as near to another dot as to its own is read as that dot's.
constexpr int kNearerCost = 400;
constexpr int kDotCost = 300;
constexpr int kLabelCost = 200;
// Free room around a label, so that it does not touch the line either.
constexpr int kClearance = 2;

struct CVector {
    double x = 0;
    double y = 0;
};

CVector Unit(double x, double y)
{
    const double length = std::hypot(x, y);
    return length > 1e-9 ? CVector{x / length, y / length} : CVector{};
}

// The direction in which each label location lies from its dot.
const std::array<CVector, kLocations> kLocationDirections = {
    Unit(1, -1), Unit(1, 0), Unit(1, 1), Unit(0, 1), Unit(-1, 1), Unit(-1, 0), Unit(-1, -1), Unit(0, -1),
};

// The distance from a point to the nearest pixel of [left, right) x [top, bottom).
double Distance(const RECT& r, POINT p)
{
    const double dx = std::max({static_cast<double>(r.left) - p.x, 0.0, p.x - (r.right - 1.0)});
    const double dy = std::max({static_cast<double>(r.top) - p.y, 0.0, p.y - (r.bottom - 1.0)});
    return std::hypot(dx, dy);
}

RECT Inflate(const RECT& r, int by)
{
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The smallest rectangle [left, right) x [top, bottom) holding the points.
RECT BoundingBox(const std::vector<POINT>& points)
{
    RECT box{points[0].x, points[0].y, points[0].x + 1, points[0].y + 1};
    for (const POINT& p : points) {
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x + 1),
               std::max(box.bottom, p.y + 1)};
    }
    return box;
}

bool HasSegment(const std::vector<std::unique_ptr<CDot>>& dots, std::size_t i)
{
    return i + 1 < dots.size() && dots[i + 1]->m_number != 1;
}

// The room a dot takes: twice its radius, as the game draws the next dot
// highlighted. A label's own dot counts at its plain size, since the game's
// label locations are laid out around it.
RECT DotBox(const CDot& dot, bool highlighted)
{
    const int r = highlighted ? 2 * dot.m_radius : dot.m_radius;
    return {dot.m_pos.x - r - 1, dot.m_pos.y - r - 1, dot.m_pos.x + r + 2, dot.m_pos.y + r + 2};
}

// Where the label should rather go: away from the lines that meet at the
// dot, and outwards from the middle of its chain.
CVector PreferredDirection(const std::vector<std::unique_ptr<CDot>>& dots, std::size_t i, CVector chainMiddle)
{
    const POINT p = dots[i]->m_pos;
    double x = 0;
    double y = 0;
    const auto awayFrom = [&](const CDot& other) {
        const CVector u = Unit(other.m_pos.x - p.x, other.m_pos.y - p.y);
        x -= u.x;
        y -= u.y;
    };
    if (dots[i]->m_number != 1) {
        awayFrom(*dots[i - 1]);
    }
    if (HasSegment(dots, i)) {
        awayFrom(*dots[i + 1]);
    }
    const CVector outward = Unit(p.x - chainMiddle.x, p.y - chainMiddle.y);
    const CVector d = Unit(x + 0.6 * outward.x, y + 0.6 * outward.y);
    return d.x == 0 && d.y == 0 ? kLocationDirections[0] : d;
}

// The middle of each dot's chain.
std::vector<CVector> ChainMiddles(const std::vector<std::unique_ptr<CDot>>& dots)
{
    std::vector<CVector> middles(dots.size());
    std::size_t start = 0;
    while (start < dots.size()) {
        std::size_t end = start + 1;
        while (end < dots.size() && dots[end]->m_number != 1) {
            ++end;
        }
        CVector sum;
        for (std::size_t i = start; i < end; ++i) {
            sum.x += dots[i]->m_pos.x;
            sum.y += dots[i]->m_pos.y;
        }
        const double n = static_cast<double>(end - start);
        std::fill(middles.begin() + static_cast<std::ptrdiff_t>(start),
                  middles.begin() + static_cast<std::ptrdiff_t>(end), CVector{sum.x / n, sum.y / n});
        start = end;
    }
    return middles;
}

class CPlacer {
public:
    CPlacer(std::vector<std::unique_ptr<CDot>>& dots, tansy::CDC& dc, tansy::SIZE picture, int lineWidth)
        : m_dots(dots), m_dc(dc), m_picture(picture), m_lineMargin(lineWidth / 2 + 1 + kClearance),
          m_polylines(SegmentPolylines(dots)), m_middles(ChainMiddles(dots)), m_placed(dots.size())
    {
        for (const auto& line : m_polylines) {
            m_lineBoxes.push_back(BoundingBox(line));
        }
    }

    // The dots whose label, where it is now, breaks a rule.
    std::vector<std::size_t> Unclear()
    {
        for (std::size_t i = 0; i < m_dots.size(); ++i) {
            m_placed[i] = LabelRects(*m_dots[i], m_dc);
        }
        std::vector<std::size_t> unclear;
        for (std::size_t i = 0; i < m_dots.size(); ++i) {
            if (Cost(i, m_placed[i]) > 0) {
                unclear.push_back(i);
            }
        }
        return unclear;
    }

    void Run()
    {
        // The first pass sees the labels placed so far; the second lets every
        // label move again now that all the others are known.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < m_dots.size(); ++i) {
                Place(i);
            }
        }
    }

private:
    void Place(std::size_t i)
    {
        CDot& dot = *m_dots[i];
        const CVector preferred = PreferredDirection(m_dots, i, m_middles[i]);
        double bestCost = 0;
        int best = -1;
        for (int location = 0; location < kLocations; ++location) {
            dot.m_labelLocation = static_cast<std::uint16_t>(location);
            const std::vector<RECT> rects = LabelRects(dot, m_dc);
            const CVector d = kLocationDirections[static_cast<std::size_t>(location)];
            // 0 for the preferred side, up to 20 for the opposite one.
            const double cost = Cost(i, rects) + 10.0 * (1.0 - (d.x * preferred.x + d.y * preferred.y));
            if (best < 0 || cost < bestCost) {
                best = location;
                bestCost = cost;
            }
        }
        dot.m_labelLocation = static_cast<std::uint16_t>(best);
        m_placed[i] = LabelRects(dot, m_dc);
    }

    int Cost(std::size_t self, const std::vector<RECT>& rects) const
    {
        int cost = 0;
        for (const RECT& label : rects) {
            const RECT roomy = Inflate(label, m_lineMargin);
            for (std::size_t l = 0; l < m_polylines.size(); ++l) {
                if (!Overlap(roomy, m_lineBoxes[l])) {
                    continue;  // most lines are far away
                }
                const auto& line = m_polylines[l];
                for (std::size_t k = 1; k < line.size(); ++k) {
                    if (SegmentCrossesRect(line[k - 1], line[k], roomy)) {
                        cost += kLineCost;
                        break;
                    }
                }
            }
            if (label.left < 0 || label.top < 0 || label.right > m_picture.cx || label.bottom > m_picture.cy) {
                cost += kOutsideCost;
            }
            const double ownDistance = Distance(label, m_dots[self]->m_pos);
            for (std::size_t j = 0; j < m_dots.size(); ++j) {
                if (Overlap(Inflate(label, kClearance), DotBox(*m_dots[j], j != self))) {
                    cost += kDotCost;
                }
                if (j != self && Distance(label, m_dots[j]->m_pos) <= ownDistance + kClearance) {
                    cost += kNearerCost;
                }
                if (j != self) {
                    for (const RECT& other : m_placed[j]) {
                        if (Overlap(Inflate(label, kClearance), other)) {
                            cost += kLabelCost;
                        }
                    }
                }
            }
        }
        return cost;
    }

    std::vector<std::unique_ptr<CDot>>& m_dots;
    tansy::CDC& m_dc;
    tansy::SIZE m_picture;
    int m_lineMargin;
    std::vector<std::vector<POINT>> m_polylines;
    std::vector<RECT> m_lineBoxes;
    std::vector<CVector> m_middles;
    std::vector<std::vector<RECT>> m_placed;
};

}  // namespace

std::vector<std::vector<POINT>> SegmentPolylines(const std::vector<std::unique_ptr<CDot>>& dots)
{
    std::vector<std::vector<POINT>> lines;
    POINT points[CDot::kMaxCurveSteps + 1];
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (HasSegment(dots, i)) {
            const int count = dots[i]->SegmentPoints(dots[i + 1]->m_pos, 100, points);
            lines.emplace_back(points, points + count);
        }
    }
    return lines;
}

std::vector<RECT> LabelRects(CDot& dot, tansy::CDC& dc)
{
    std::vector<RECT> rects;
    for (int type : {kLabelNumbers, kLabelLetters}) {
        std::string text;
        dot.GetLabel(type, text);
        const tansy::SIZE size = dc.GetTextExtent(text);
        POINT origin;
        dot.GetLabelOrigin(origin, dc, 100, size);
        rects.push_back({origin.x, origin.y, origin.x + size.cx, origin.y + size.cy});
    }
    return rects;
}

bool SegmentCrossesRect(POINT a, POINT b, const RECT& rect)
{
    // The rectangle's pixels: right and bottom are outside it.
    const tansy::ClipBox box{static_cast<double>(rect.left), static_cast<double>(rect.top), rect.right - 1.0,
                             rect.bottom - 1.0};
    double t0 = 0;
    double t1 = 1;
    return tansy::ClipSegment(a.x, a.y, b.x, b.y, box, t0, t1);
}

void PlaceLabels(std::vector<std::unique_ptr<CDot>>& dots, tansy::CDC& dc, tansy::SIZE picture, int lineWidth)
{
    CPlacer(dots, dc, picture, lineWidth).Run();
}

std::vector<std::size_t> UnclearLabels(std::vector<std::unique_ptr<CDot>>& dots, tansy::CDC& dc, tansy::SIZE picture,
                                       int lineWidth)
{
    return CPlacer(dots, dc, picture, lineWidth).Unclear();
}

}  // namespace pwmaker
