#pragma once
// The background of the view's window: the tiled pattern or light grey
// around the drawing. It needs the game's artwork, which the painting of
// the drawing itself (DrawingPainter) does not.

#include "platform/core/DeviceContext.h"

// Fills the client area (window coordinates) with the tiled pattern, its
// tiles aligned with the window's top-left corner, or with light grey;
// the part that the drawing covers (window coordinates, may be empty) is
// left alone, since the picture or the fill is painted over it at once.
void EraseBackground(tansy::CDC& dc, const tansy::RECT& client, bool pattern, const tansy::RECT& drawing = {});
