/*
 * Flattens the sub-paths of a drawing into one list of dots, chain after chain, with numbers
 * starting again at 1 in each. The total is checked before a dot is made; then each point is
 * mapped to whole pixels, tested against the picture and linked to the next by its segment. A
 * parallel list remembers the chain of each dot for messages, and the spacing check runs last,
 * over the dots of all chains together. On failure the output may hold part of the drawing, so it
 * counts only when the result is true.
 */
#include "tools/drawingmaker/DotLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace pwmaker {
namespace {

// Mapped coordinates stay far inside 32 bits, so that the game's scaling
// of them by the zoom never overflows.
constexpr double kMaxPixel = 1.0e7;

bool Map(const CPathMapping& m, const CPointF& p, tansy::POINT& out)
{
    const double x = p.x * m.scaleX + m.offsetX;
    const double y = p.y * m.scaleY + m.offsetY;
    // Written as a negated "less than" so that NaN, which fails every comparison, is refused too;
    // the test also comes before lround, whose result must fit.
    if (!(std::fabs(x) < kMaxPixel && std::fabs(y) < kMaxPixel)) {
        return false;
    }
    out = {static_cast<std::int32_t>(std::lround(x)), static_cast<std::int32_t>(std::lround(y))};
    return true;
}

std::string DotName(const CDot& dot, std::size_t chain)
{
    return "dot " + std::to_string(dot.m_number) + " of chain " + std::to_string(chain + 1);
}

// Sweeps the dots in order of x, so that only neighbours in x are compared.
bool CheckSpacing(const std::vector<std::unique_ptr<CDot>>& dots, const std::vector<std::size_t>& chainOf,
                  std::string& error)
{
    std::vector<std::size_t> order(dots.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return dots[a]->m_pos.x < dots[b]->m_pos.x; });
    // Squared distances avoid a square root: with a spacing of 8 the limit is 64, so offsets of 5
    // and 6 (61) are too close, while 0 and 8 (64) pass.
    const std::int64_t minSquared = static_cast<std::int64_t>(kMinDotSpacing) * kMinDotSpacing;
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            const CDot& a = *dots[order[i]];
            const CDot& b = *dots[order[j]];
            const std::int64_t dx = static_cast<std::int64_t>(b.m_pos.x) - a.m_pos.x;
            // Since x only grows along order, dx is never negative and no later j can be nearer,
            // so the inner loop may end here.
            if (dx >= kMinDotSpacing) {
                break;
            }
            const std::int64_t dy = static_cast<std::int64_t>(b.m_pos.y) - a.m_pos.y;
            if (dx * dx + dy * dy < minSquared) {
                // The sweep meets dots by x; going back to index order names the earlier dot of
                // the drawing first.
                const std::size_t first = std::min(order[i], order[j]);
                const std::size_t second = std::max(order[i], order[j]);
                error = DotName(*dots[first], chainOf[first]) + " and " + DotName(*dots[second], chainOf[second]) +
                        " are less than " + std::to_string(kMinDotSpacing) + " pixels apart";
                return false;
            }
        }
    }
    return true;
}

// The colours of the second and later chains: dark enough for labels on
// white, and far apart, so that two dots numbered 1 are told apart.
constexpr std::array<tansy::COLORREF, 6> kChainColors = {
    0xFF0000,  // Blue
    0x0000FF,  // Red
    0x008000,  // Green
    0x800080,  // Purple
    0x808000,  // Teal
    0x000080,  // Maroon
};

}  // namespace

tansy::COLORREF ChainColor(std::size_t chain, tansy::COLORREF first)
{
    if (chain == 0) {
        return first;
    }
    // The first chain's colour is taken out of the palette so that no later chain repeats it. At
    // most one entry matches, so count is 5 or 6 and never zero. With blue first, chains 1 to 5
    // get red to maroon, and chain 6 starts again at red.
    std::array<tansy::COLORREF, kChainColors.size()> others{};
    std::size_t count = 0;
    for (const tansy::COLORREF c : kChainColors) {
        if (c != first) {
            others[count++] = c;
        }
    }
    return others[(chain - 1) % count];
}

bool LayOutDots(const std::vector<CSubPath>& subPaths, const CPathMapping& mapping, tansy::SIZE picture,
                const CDotStyle& style, std::vector<std::unique_ptr<CDot>>& dots, std::string& error)
{
    dots.clear();
    std::size_t total = 0;
    for (const CSubPath& path : subPaths) {
        // A path has one more dot than segments: its start, and the end of each segment.
        total += path.segments.size() + 1;
    }
    if (total > kMaxDrawingDots) {
        error = "the dot path has " + std::to_string(total) + " dots; a drawing has at most " +
                std::to_string(kMaxDrawingDots);
        return false;
    }
    std::vector<std::size_t> chainOf;
    for (std::size_t chain = 0; chain < subPaths.size(); ++chain) {
        const CSubPath& path = subPaths[chain];
        std::uint16_t number = 1;
        tansy::POINT pos;
        if (!Map(mapping, path.start, pos)) {
            error = "chain " + std::to_string(chain + 1) + " starts far outside the picture";
            return false;
        }
        // Runs once more than there are segments, for the last dot, which has no segment leaving
        // it. number cannot overflow its 16 bits because the total was limited above.
        for (std::size_t i = 0; i <= path.segments.size(); ++i) {
            auto dot = std::make_unique<CDot>();
            dot->Init(number, style.radius, ChainColor(chain, style.color), pos);
            if (pos.x < 0 || pos.y < 0 || pos.x >= picture.cx || pos.y >= picture.cy) {
                error = DotName(*dot, chain) + " lies outside the picture";
                return false;
            }
            if (i < path.segments.size()) {
                const CPathSegment& s = path.segments[i];
                tansy::POINT next;
                // A segment belongs to the dot it leaves, so its control points are stored there,
                // and only for curves. They may lie outside the picture as long as Map accepts
                // them; the end point is tested against the picture when the next pass makes its
                // dot.
                if (!Map(mapping, s.end, next) ||
                    (s.curved && (!Map(mapping, s.ctrl1, dot->m_ctrl1) || !Map(mapping, s.ctrl2, dot->m_ctrl2)))) {
                    error = "the segment after " + DotName(*dot, chain) + " reaches far outside the picture";
                    return false;
                }
                dot->m_curved = s.curved ? 1 : 0;
                pos = next;
            }
            // dots and chainOf must grow together, since CheckSpacing uses the same index for
            // both.
            dots.push_back(std::move(dot));
            chainOf.push_back(chain);
            ++number;
        }
    }
    return CheckSpacing(dots, chainOf, error);
}

}  // namespace pwmaker
