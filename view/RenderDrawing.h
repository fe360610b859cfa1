#pragma once
// A drawing rendered off screen exactly as the view paints it at a zoom:
// the same zoomed picture, the same fill and the same DrawDots, so that a
// drawing can be checked without a window.

#include "model/dotsDoc.h"

#include <QImage>

#include <optional>
#include <string_view>

// How the drawing is shown:
//   play      - a fresh game: the fill colour, dots and labels, no lines;
//   layout    - Dot Layout mode: the picture with dots and labels;
//   lines     - Connecting Lines mode: the picture with every segment;
//   completed - play after Show Completed: the picture and every line.
enum class RenderMode { play, layout, lines, completed };

std::optional<RenderMode> ParseRenderMode(std::string_view name);

// The drawing area at the zoom (the zoomed picture's size, or 100 x 100
// without a picture). The document's mode and play links are restored
// afterwards; its zoomed picture is rendered at the zoom.
QImage RenderDrawing(CdotsDoc& doc, int zoom, RenderMode mode, int labelType = kLabelNumbers);
