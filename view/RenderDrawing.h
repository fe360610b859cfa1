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

// The size of the drawing area at the zoom: the zoomed picture's, or
// 100 x 100 without a picture.
tansy::SIZE RenderedSize(const CdotsDoc& doc, int zoom);

// Whether an area of that size may be rendered: it is bounded like every
// zoomed picture (kMaxZoomedPixels, 256 MiB of device pixels).
bool RenderedSizeFits(tansy::SIZE size);

// The drawing area at the zoom, or a null image when its size does not fit
// (nothing is rendered then) or its memory cannot be had. The document's
// mode and play links are restored afterwards. The picture is rendered at
// the zoom straight into the image, which takes the document's zoomed
// picture over: a render holds the picture and the image, and no third copy.
QImage RenderDrawing(CdotsDoc& doc, int zoom, RenderMode mode, int labelType = kLabelNumbers);
