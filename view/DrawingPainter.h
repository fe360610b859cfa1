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

// The picture at the current zoom, or the background colour one row taller
// than the drawing, then DrawDots. The context's logical units are drawing
// coordinates.
void PaintDrawing(tansy::CDC& dc, CdotsDoc& doc, const CPaintState& state);

// Segments, dots, labels and the rubber band, in that order.
void DrawDots(tansy::CDC& dc, CdotsDoc& doc, const CPaintState& state);

// The drawing as Copy puts it on the clipboard: what the window shows, but
// a hidden picture is white rather than the background colour.
void PaintCopy(tansy::CDC& dc, CdotsDoc& doc, const CPaintState& state);
