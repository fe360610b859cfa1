// The background of the view's window, beside and behind the drawing.
#include "view/DrawingBackground.h"

#include "resources/art/Art.h"

#include <vector>

using namespace tansy;

namespace {

// The parts of r outside hole: up to four rectangles (above, below, left, right).
std::vector<RECT> Outside(const RECT& r, const RECT& hole)
{
    const RECT inner = IntersectRect(r, hole);
    if (IsRectEmpty(inner)) {
        return {r};
    }
    std::vector<RECT> parts;
    const RECT candidates[4] = {
        {r.left, r.top, r.right, inner.top},
        {r.left, inner.bottom, r.right, r.bottom},
        {r.left, inner.top, inner.left, inner.bottom},
        {inner.right, inner.top, r.right, inner.bottom},
    };
    for (const RECT& c : candidates) {
        if (!IsRectEmpty(c)) {
            parts.push_back(c);
        }
    }
    return parts;
}

}  // namespace

void EraseBackground(CDC& dc, const RECT& client, bool pattern, const RECT& drawing)
{
    // The tile is aligned with the window, not with the drawing, so it
    // stays put while the drawing scrolls.
    const CBrush brush = pattern ? CBrush::Pattern(pwart::PatternTile()) : StockBrush(LTGRAY_BRUSH);
    if (pattern) {
        dc.SetBrushOrg(0, 0);
    }
    for (const RECT& part : Outside(client, drawing)) {
        dc.FillRect(part, brush);
    }
}
