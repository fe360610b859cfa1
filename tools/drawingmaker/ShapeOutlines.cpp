#include "tools/drawingmaker/ShapeOutlines.h"

#include "tools/drawingmaker/OutlineTrace.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace pwmaker {
namespace {

constexpr std::array<int, 4> kDx4 = {1, 0, -1, 0};
constexpr std::array<int, 4> kDy4 = {0, 1, 0, -1};

// Inner areas examined, for every outline that may be kept: a photograph
// has countless small areas, and only the largest can become chains.
constexpr std::size_t kAreasPerOutline = 4;

bool SameColour(std::uint32_t a, std::uint32_t b, int by)
{
    for (int shift = 0; shift <= 16; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFFU);
        const int cb = static_cast<int>((b >> shift) & 0xFFU);
        if (std::abs(ca - cb) > by) {
            return false;
        }
    }
    return true;
}

// The pixels off every shape that the picture's edge reaches without
// crossing one (4-connected, as the shapes are 8-connected, so that a
// diagonal line of shape pixels is a wall).
CMask Outside(const CMask& shapes)
{
    CMask outside(shapes.width, shapes.height);
    std::vector<CPixel> stack;
    const auto reach = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < shapes.width && y < shapes.height && !shapes.At(x, y) &&
            !outside.on[outside.Index(x, y)]) {
            outside.on[outside.Index(x, y)] = 1;
            stack.push_back({x, y});
        }
    };
    for (int x = 0; x < shapes.width; ++x) {
        reach(x, 0);
        reach(x, shapes.height - 1);
    }
    for (int y = 0; y < shapes.height; ++y) {
        reach(0, y);
        reach(shapes.width - 1, y);
    }
    while (!stack.empty()) {
        const CPixel p = stack.back();
        stack.pop_back();
        for (std::size_t d = 0; d < 4; ++d) {
            reach(p.x + kDx4[d], p.y + kDy4[d]);
        }
    }
    return outside;
}

struct CArea {
    int id = 0;
    std::size_t size = 0;
    int left = 0;
    int top = 0;
    int right = 0;  // inclusive
    int bottom = 0;
    bool enclosed = true;
};

// The areas of one colour (4-connected, each pixel near the colour of the
// area's first pixel) among the pixels the background does not reach.
std::vector<CArea> ColourAreas(const CMask& outside, const CColourPixels& picture, int difference, std::vector<int>& labels)
{
    labels.assign(outside.on.size(), 0);
    std::vector<CArea> areas;
    std::vector<CPixel> stack;
    for (int y = 0; y < outside.height; ++y) {
        for (int x = 0; x < outside.width; ++x) {
            const std::size_t at = outside.Index(x, y);
            if (outside.on[at] || labels[at]) {
                continue;
            }
            CArea area{static_cast<int>(areas.size()) + 1, 0, x, y, x, y, true};
            const std::uint32_t seed = picture.rgb[at];
            labels[at] = area.id;
            stack.push_back({x, y});
            while (!stack.empty()) {
                const CPixel p = stack.back();
                stack.pop_back();
                ++area.size;
                area.left = std::min(area.left, p.x);
                area.right = std::max(area.right, p.x);
                area.bottom = std::max(area.bottom, p.y);
                for (std::size_t d = 0; d < 4; ++d) {
                    const int nx = p.x + kDx4[d];
                    const int ny = p.y + kDy4[d];
                    if (nx < 0 || ny < 0 || nx >= outside.width || ny >= outside.height) {
                        area.enclosed = false;  // the picture's edge
                        continue;
                    }
                    const std::size_t n = outside.Index(nx, ny);
                    if (outside.on[n]) {
                        area.enclosed = false;
                    } else if (!labels[n] && SameColour(picture.rgb[n], seed, difference)) {
                        labels[n] = area.id;
                        stack.push_back({nx, ny});
                    }
                }
            }
            areas.push_back(area);
        }
    }
    return areas;
}

struct CInner {
    std::vector<CPixel> pixels;
    long long extent = 0;  // the area of its bounding box
    int part = 0;          // the shape it lies in
};

// The outline of each piece of an inner area that is left when its thin
// parts are dropped and that is big enough.
void AddAreaOutlines(const CArea& area, const std::vector<int>& areaLabels, int width, const CTraceRules& rules,
                     std::vector<CInner>& inners)
{
    // One unset pixel round the area, so that its boundary is traced inside the box.
    const int left = area.left - 1;
    const int top = area.top - 1;
    CMask box(area.right - area.left + 3, area.bottom - area.top + 3);
    for (int y = 1; y + 1 < box.height; ++y) {
        for (int x = 1; x + 1 < box.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(top + y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(left + x);
            box.on[box.Index(x, y)] = areaLabels[at] == area.id ? 1 : 0;
        }
    }
    const CMask opened = Opened(box, rules.thinLine);
    std::vector<int> labels;
    for (const CPart& piece : LabelParts(opened, labels)) {
        if (piece.area < rules.minArea) {
            continue;
        }
        CInner inner;
        inner.pixels = TraceBoundary(opened, labels, piece);
        int minX = inner.pixels.front().x, maxX = minX, minY = inner.pixels.front().y, maxY = minY;
        for (CPixel& p : inner.pixels) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
            p = {p.x + left, p.y + top};
        }
        inner.extent = static_cast<long long>(maxX - minX + 1) * (maxY - minY + 1);
        inners.push_back(std::move(inner));
    }
}

// The shape an inner outline lies in: the one under its first pixel (an
// area of another colour is part of its shape), else the first to its left
// (a hole is not).
int ShapeOf(const CPixel& start, const std::vector<int>& shapeLabels, int width)
{
    for (int x = start.x; x >= 0; --x) {
        const int label = shapeLabels[static_cast<std::size_t>(start.y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
        if (label) {
            return label;
        }
    }
    return 0;
}

// Marks every pixel within margin of the outline, so that a later outline
// that comes that near is seen at once.
void MarkSurroundings(CMask& near, const std::vector<CPixel>& outline, int margin)
{
    for (const CPixel& p : outline) {
        const int x0 = std::max(0, p.x - margin);
        const int x1 = std::min(near.width - 1, p.x + margin);
        for (int y = std::max(0, p.y - margin); y <= std::min(near.height - 1, p.y + margin); ++y) {
            std::fill(near.on.begin() + static_cast<std::ptrdiff_t>(near.Index(x0, y)),
                      near.on.begin() + static_cast<std::ptrdiff_t>(near.Index(x1, y)) + 1, 1);
        }
    }
}

bool KeepsClear(const CMask& near, const std::vector<CPixel>& outline)
{
    return std::none_of(outline.begin(), outline.end(), [&](const CPixel& p) { return near.At(p.x, p.y); });
}

}  // namespace

std::vector<COutline> TraceShapeOutlines(const CMask& shapes, const CColourPixels& picture, const CTraceRules& rules)
{
    std::vector<int> shapeLabels;
    std::vector<CPart> parts = LabelParts(shapes, shapeLabels);
    std::stable_sort(parts.begin(), parts.end(), [](const CPart& a, const CPart& b) { return a.area > b.area; });
    std::vector<CPart> kept;
    for (const CPart& part : parts) {
        if (part.area < rules.minArea || kept.size() >= rules.maxOutlines) {
            break;
        }
        kept.push_back(part);
    }
    std::vector<std::vector<CPixel>> outer;
    CMask near(shapes.width, shapes.height);
    for (const CPart& part : kept) {
        outer.push_back(TraceBoundary(shapes, shapeLabels, part));
        MarkSurroundings(near, outer.back(), rules.innerMargin);
    }

    // The inner areas, the largest first, each piece's outline kept when it
    // keeps clear of those kept before it, the widest first.
    std::vector<int> areaLabels;
    std::vector<CArea> areas = ColourAreas(Outside(shapes), picture, rules.colourDifference, areaLabels);
    std::erase_if(areas, [&](const CArea& a) { return !a.enclosed || a.size < rules.minArea; });
    std::stable_sort(areas.begin(), areas.end(), [](const CArea& a, const CArea& b) { return a.size > b.size; });
    areas.resize(std::min(areas.size(), kAreasPerOutline * rules.maxOutlines));
    std::vector<CInner> inners;
    for (const CArea& area : areas) {
        AddAreaOutlines(area, areaLabels, shapes.width, rules, inners);
    }
    std::stable_sort(inners.begin(), inners.end(), [](const CInner& a, const CInner& b) { return a.extent > b.extent; });
    std::size_t count = outer.size();
    std::vector<const CInner*> keptInners;
    for (CInner& inner : inners) {
        inner.part = ShapeOf(inner.pixels.front(), shapeLabels, shapes.width);
        const bool inKeptShape =
            std::any_of(kept.begin(), kept.end(), [&](const CPart& part) { return part.id == inner.part; });
        if (count < rules.maxOutlines && inKeptShape && KeepsClear(near, inner.pixels)) {
            MarkSurroundings(near, inner.pixels, rules.innerMargin);
            keptInners.push_back(&inner);
            ++count;
        }
    }

    std::vector<COutline> outlines;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        outlines.push_back({std::move(outer[i]), false});
        for (const CInner* inner : keptInners) {
            if (inner->part == kept[i].id) {
                outlines.push_back({inner->pixels, true});
            }
        }
    }
    return outlines;
}

}  // namespace pwmaker
