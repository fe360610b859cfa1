/*
 * Turns pointer gestures and dialog choices into changes to the dots of a CdotsDoc. Nothing is
 * kept between calls: the caller passes the pick from PickDot to DragPick, and the handle number
 * from GrabHandle to DragHandle. Hit tests work at the view's zoom, while stored positions and the
 * picture size are at 100 %.
 */
#include "model/CreateRules.h"

#include "platform/core/MulDiv.h"

#include <algorithm>
#include <cstdint>

using tansy::MulDiv;
using tansy::POINT;
using tansy::SIZE;

namespace {

// Both edges are included. A negative size counts as 0, because std::clamp needs its lower bound
// not above its upper one.
POINT InsidePicture(POINT p, SIZE pictureSize)
{
    return POINT{std::clamp(p.x, 0, std::max(0, pictureSize.cx)), std::clamp(p.y, 0, std::max(0, pictureSize.cy))};
}

}  // namespace

int AddLayoutDot(CdotsDoc& doc, POINT p, int zoom, SIZE pictureSize)
{
    CDot* dot = doc.AddDot(p, zoom);
    if (!dot) {
        return -1;
    }
    // The stored position is clamped, not p, because p is still at the view's zoom.
    dot->m_pos = InsidePicture(dot->m_pos, pictureSize);
    return doc.GetDotCount() - 1;
}

DotPick PickDot(const CdotsDoc& doc, POINT p, int zoom)
{
    int labelHit = 0;
    DotPick pick;
    pick.dot = doc.FindDotAt(p, zoom, &labelHit);
    pick.labelGrabbed = pick.dot >= 0 && labelHit != 0;
    return pick;
}

bool PassedDragThreshold(POINT start, POINT p, unsigned thresh)
{
    // Squares are compared, so no root is needed, and reaching the threshold is enough: with
    // thresh 5, a move of (3, 4) gives 25 >= 25 and is a drag.
    const std::int64_t dx = static_cast<std::int64_t>(p.x) - start.x;
    const std::int64_t dy = static_cast<std::int64_t>(p.y) - start.y;
    const std::int64_t t = thresh;
    return dx * dx + dy * dy >= t * t;
}

void DragPick(CDot& dot, const DotPick& pick, POINT picturePoint, SIZE labelSize, SIZE pictureSize)
{
    if (pick.labelGrabbed) {
        // The point is not clamped here, since only its direction from the dot matters.
        dot.SetLabelLocationFromPoint(picturePoint, labelSize);
    } else {
        dot.m_pos = InsidePicture(picturePoint, pictureSize);
    }
}

DotProps DotPropsOf(const CDot& dot)
{
    return DotProps{dot.m_number == 1, dot.m_labelLocation, DotColorIndex(dot.m_color)};
}

DotRange ApplyDotProps(CdotsDoc& doc, int index, const DotProps& props)
{
    CDot* dot = doc.GetDot(index);
    if (!dot) {
        return {};
    }
    if (props.firstInChain) {
        dot->m_number = 1;
    }
    // A location outside the eight would make the file unreadable, and a
    // colour outside the table has no value: neither is taken.
    if (props.labelLocation >= 0 && props.labelLocation < static_cast<int>(LabelLocationNames.size())) {
        dot->m_labelLocation = static_cast<std::uint16_t>(props.labelLocation);
    }
    if (props.colorIndex >= 0 && props.colorIndex < static_cast<int>(DotColors.size())) {
        dot->m_color = DotColors[static_cast<std::size_t>(props.colorIndex)].color;
    }
    // This must follow the changes above, as it reads the dot's new number and colour.
    const DotRange chain = RenumberChainFrom(doc, index);
    // The dot itself always counts as touched: index 3 with no chain gives [3, 4), and with dots 4
    // and 5 in its chain [3, 6).
    return DotRange{index, std::max(index + 1, chain.last)};
}

DotRange RenumberChainFrom(CdotsDoc& doc, int index)
{
    const CDot* first = doc.GetDot(index);
    if (!first || first->m_number != 1) {
        return {};
    }
    int j = index + 1;
    for (; j < doc.GetDotCount() && doc.GetDot(j)->m_number != 1; ++j) {
        CDot* dot = doc.GetDot(j);
        // A chain can be no longer than the dots a file holds, so the
        // number always fits.
        dot->m_number = static_cast<std::uint16_t>(j - index + 1);
        dot->m_color = first->m_color;
    }
    return DotRange{index + 1, j};
}

SegmentClick ClickSegment(CdotsDoc& doc, int previous, POINT p, int zoom, SIZE limit)
{
    SegmentClick click;
    click.selected = doc.FindDotAt(p, zoom);
    CDot* dot = doc.GetDot(click.selected);
    // On a miss selected is -1 and this looks up dot 0, so both pointers have to be tested.
    CDot* next = doc.GetDot(click.selected + 1);
    if (dot && next) {
        // ToggleCurve works at 100 %, hence the fixed zoom here.
        dot->ToggleCurve(next->GetScaledPos(100), limit);
        click.toggled = true;
        return click;
    }
    click.beep = previous >= 0;
    return click;
}

int GrabHandle(CdotsDoc& doc, int selected, POINT p, int zoom)
{
    const CDot* dot = doc.GetDot(selected);
    CDot* next = doc.GetDot(selected + 1);
    if (!dot || !next) {
        return 0;
    }
    return dot->HitHandle(p, zoom, next->GetScaledPos(zoom));
}

bool DragHandle(CdotsDoc& doc, int selected, int handle, POINT picturePoint, SIZE pictureSize)
{
    CDot* dot = doc.GetDot(selected);
    if (!dot) {
        return false;
    }
    const POINT q = InsidePicture(picturePoint, pictureSize);
    switch (handle) {
    case 1:
        dot->m_pos = q;
        return true;
    case 2:
        dot->m_ctrl1 = q;
        return true;
    case 3:
        dot->m_ctrl2 = q;
        return true;
    case 4:
        if (CDot* next = doc.GetDot(selected + 1)) {
            // This also moves the start of the following segment.
            next->m_pos = q;
            return true;
        }
        return false;
    default:
        return false;
    }
}

SIZE ExtentAtFullSize(SIZE extent, int zoom)
{
    return SIZE{MulDiv(extent.cx, 100, zoom), MulDiv(extent.cy, 100, zoom)};
}
