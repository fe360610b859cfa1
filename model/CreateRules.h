#pragma once
// The rules of the two create modes, apart from any window: what a gesture
// of the grown-up making a drawing does to the dots. Dot Layout adds dots,
// picks one (or its label) and moves it, and applies the Dot Properties;
// Connecting Lines selects a segment, switches it between straight and
// curved, and drags its handles. The view asks these and turns the answers
// into repaints and beeps.
//
// Points are drawing coordinates (the view's logical units at the zoom)
// unless a name says picture. Every point a gesture stores is kept inside
// the picture, from 0 to its size at 100 %, where the dot and its curve
// can be seen, printed and saved.

#include "model/dotsDoc.h"

// Dot Layout: what a right press picked.
struct DotPick {
    int dot = -1;  // -1: nothing
    bool labelGrabbed = false;
};

// Adds a dot at the point (an undo copy is kept first). Returns its index,
// or -1 when the drawing already holds the most dots a file can store.
int AddLayoutDot(CdotsDoc& doc, tansy::POINT p, int zoom, tansy::SIZE pictureSize);

// The dot, or its label when that is nearer, within the threshold of p.
DotPick PickDot(const CdotsDoc& doc, tansy::POINT p, int zoom);

// Whether the pointer has gone the threshold away from where the button
// went down: only then is it a drag and not a click.
bool PassedDragThreshold(tansy::POINT start, tansy::POINT p, unsigned thresh);

// Moves the picked dot to the picture point, or (label grabbed) places its
// label at the location around the dot that the point lies towards;
// labelSize is the size of "X" in the label font.
void DragPick(CDot& dot, const DotPick& pick, tansy::POINT picturePoint, tansy::SIZE labelSize,
              tansy::SIZE pictureSize);

// The Dot Properties as the dialog holds them.
struct DotProps {
    bool firstInChain = false;
    int labelLocation = 0;  // 0..7, as a dot's m_labelLocation
    int colorIndex = 0;     // 0..15, into DotColors
};

// The Dot Properties of a dot, as the dialog opens with them.
DotProps DotPropsOf(const CDot& dot);

// The dots [first, last) that a change touched.
struct DotRange {
    int first = 0;
    int last = 0;
    bool Empty() const { return first >= last; }
};

// Applies props to dot index: it may become the first dot of a chain (but
// never stops being one), takes the label location and colour, and, when it
// starts a chain, renumbers and recolours the rest of that chain. A label
// location or colour outside its list leaves that property as it was.
DotRange ApplyDotProps(CdotsDoc& doc, int index, const DotProps& props);

// When dot index starts a chain: the dots after it, up to the next chain,
// are numbered 2, 3, ... and take its colour. Returns the dots changed.
DotRange RenumberChainFrom(CdotsDoc& doc, int index);

// Connecting Lines: what a left click did.
struct SegmentClick {
    int selected = -1;     // the new selection (-1: none)
    bool toggled = false;  // its segment switched between straight and curved
    bool beep = false;     // no segment there after a selection: the question beep
};

// Selects the dot at p and switches its segment; previous is the selection
// before the click. limit is the scroll extent at 100 %, which keeps the
// new control points inside.
SegmentClick ClickSegment(CdotsDoc& doc, int previous, tansy::POINT p, int zoom, tansy::SIZE limit);

// The handle of the selected segment within the threshold of p: 1 the dot,
// 2 and 3 the control points, 4 the next dot; 0 for none (and when the
// selection has no segment). A straight segment's handles are found too.
int GrabHandle(CdotsDoc& doc, int selected, tansy::POINT p, int zoom);

// Puts the picture point into the grabbed handle. False when none is grabbed.
bool DragHandle(CdotsDoc& doc, int selected, int handle, tansy::POINT picturePoint, tansy::SIZE pictureSize);

// The extent at 100 % of a scroll extent at zoom.
tansy::SIZE ExtentAtFullSize(tansy::SIZE extent, int zoom);
