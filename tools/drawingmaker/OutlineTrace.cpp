#include "tools/drawingmaker/OutlineTrace.h"

#include <algorithm>
#include <array>

namespace pwmaker {
namespace {

// The eight neighbours clockwise on the screen (y grows downwards), from east.
constexpr std::array<int, 8> kDx = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr std::array<int, 8> kDy = {0, 1, 1, 1, 0, -1, -1, -1};

}  // namespace

std::vector<CPart> LabelParts(const CMask& mask, std::vector<int>& labels)
{
    labels.assign(mask.on.size(), 0);
    std::vector<CPart> parts;
    std::vector<CPixel> stack;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * mask.width + x;
            if (!mask.on[at] || labels[at]) {
                continue;
            }
            CPart part{static_cast<int>(parts.size()) + 1, 0, {x, y}};
            labels[at] = part.id;
            stack.push_back({x, y});
            while (!stack.empty()) {
                const CPixel p = stack.back();
                stack.pop_back();
                ++part.area;
                for (std::size_t d = 0; d < 8; ++d) {
                    const int nx = p.x + kDx[d];
                    const int ny = p.y + kDy[d];
                    if (mask.At(nx, ny)) {
                        const std::size_t n = static_cast<std::size_t>(ny) * mask.width + nx;
                        if (!labels[n]) {
                            labels[n] = part.id;
                            stack.push_back({nx, ny});
                        }
                    }
                }
            }
            parts.push_back(part);
        }
    }
    return parts;
}

// Moore-neighbour tracing: from each boundary pixel, the next one is the
// first pixel of the part clockwise from where the search came from. It
// ends when the walk is back at the start going the way it first went.
std::vector<CPixel> TraceBoundary(const CMask& mask, const std::vector<int>& labels, const CPart& part)
{
    const auto inPart = [&](int x, int y) {
        return mask.At(x, y) && labels[static_cast<std::size_t>(y) * mask.width + x] == part.id;
    };
    std::vector<CPixel> boundary{part.start};
    // The pixel west of the start is outside the part: the search starts there.
    std::size_t from = 4;
    CPixel p = part.start;
    int firstMove = -1;
    const std::size_t limit = 4 * part.area + 8;
    while (boundary.size() <= limit) {
        int move = -1;
        for (std::size_t k = 1; k <= 8; ++k) {
            const std::size_t d = (from + k) % 8;
            if (inPart(p.x + kDx[d], p.y + kDy[d])) {
                move = static_cast<int>(d);
                break;
            }
        }
        if (move < 0) {
            break;  // a part of one pixel
        }
        if (p == part.start && firstMove == move) {
            boundary.pop_back();  // the start again
            break;
        }
        if (firstMove < 0) {
            firstMove = move;
        }
        p = {p.x + kDx[static_cast<std::size_t>(move)], p.y + kDy[static_cast<std::size_t>(move)]};
        boundary.push_back(p);
        // Searching from the neighbour just before the move, seen from p.
        from = (static_cast<std::size_t>(move) + 5) % 8;
    }
    return boundary;
}

}  // namespace pwmaker
