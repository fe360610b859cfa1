#pragma once
// What the view paints, without the window: the background, the picture
// or the fill that hides it, and the lines, dots, labels and rubber band of
// DrawDots. The view paints its window with these, and a drawing is
// rendered off screen with the very same code.

#include "model/PlayRules.h"
#include "model/dotsDoc.h"
#include "platform/core/DeviceContext.h"

// The view's members that painting reads.
struct CPaintState {
    int zoom = 100;
    int labelType = kLabelNumbers;
    bool highlightNext = false;
    bool showCompleted = false;
    int currentDot = kNoDot;
    tansy::POINT rubberEnd{-1, -1};
    // The size scrolled over: the zoomed picture's, or 100 x 100.
    tansy::SIZE extent{100, 100};
};

// Fills the client area (window coordinates) with the tiled pattern, its
// tiles aligned with the window's top-left corner, or with light grey;
// the part that the drawing covers (window coordinates, may be empty) is
// left alone, since the picture or the fill is painted over it at once.
void EraseBackground(tansy::CDC& dc, const tansy::RECT& client, bool pattern, const tansy::RECT& drawing = {});

// The picture at the current zoom, or the background colour one row taller
// than the drawing, then DrawDots. The context's logical units are drawing
// coordinates.
void PaintDrawing(tansy::CDC& dc, CdotsDoc& doc, const CPaintState& state);

// Segments, dots, labels and the rubber band, in that order.
void DrawDots(tansy::CDC& dc, CdotsDoc& doc, const CPaintState& state);

// The drawing as Copy puts it on the clipboard: what the window shows, but
// a hidden picture is white rather than the background colour.
void PaintCopy(tansy::CDC& dc, CdotsDoc& doc, const CPaintState& state);
