#pragma once
// Where each dot's label goes. A child reads the number next to the dot
// and must still see the line it draws, so a label may cover no line, no
// other dot and no other label, and stays inside the picture, wherever one
// of the eight label locations allows it. Labels are measured exactly as
// the game lays them out, with the drawing's label font on a device context.

#include "model/Dot.h"
#include "platform/core/DeviceContext.h"

#include <memory>
#include <vector>

namespace pwmaker {

// The drawing's segments as the game draws them at 100 %: one polyline per
// dot that has a segment (straight: two points).
std::vector<std::vector<tansy::POINT>> SegmentPolylines(const std::vector<std::unique_ptr<CDot>>& dots);

// The dot's label rectangles at its current location, for number labels and
// for letter labels (the player chooses which the game shows).
std::vector<tansy::RECT> LabelRects(CDot& dot, tansy::CDC& dc);

// Whether the segment a-b passes through the rectangle [left, right) x [top, bottom).
bool SegmentCrossesRect(tansy::POINT a, tansy::POINT b, const tansy::RECT& rect);

// Sets every dot's m_labelLocation. The label font must be selected into dc.
void PlaceLabels(std::vector<std::unique_ptr<CDot>>& dots, tansy::CDC& dc, tansy::SIZE picture, int lineWidth);

// The dots whose label, at its current location, covers a line, a dot or
// another label, leaves the picture, or is as near to another dot as to its
// own: where the dots are too crowded for any of the eight places.
std::vector<std::size_t> UnclearLabels(std::vector<std::unique_ptr<CDot>>& dots, tansy::CDC& dc, tansy::SIZE picture,
                                       int lineWidth);

}  // namespace pwmaker
