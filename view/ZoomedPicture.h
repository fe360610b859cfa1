#pragma once
// The picture at a zoom: rendered once per zoom change, black on white, so
// that painting only ever copies pixels.

#include "model/dotsDoc.h"

// The size of the document's picture at the zoom (MulDiv of each side), or
// 0 x 0 without a picture.
tansy::SIZE ZoomedPictureSize(const CdotsDoc& doc, int zoom);

// Renders the full-size picture at the zoom into the document's zoomed
// picture. Without a picture nothing changes and the result is false; when
// the bitmap cannot be made (an empty size, or more pixels than
// kMaxZoomedPixels) the document keeps an empty zoomed picture and the
// result is false.
bool RenderZoomedPicture(CdotsDoc& doc, int zoom);

// A zoomed picture larger than this is refused rather than risk running out
// of memory: 64 M pixels, 256 MB, about a 4000 x 3000 picture at 260 %.
inline constexpr long long kMaxZoomedPixels = 64LL * 1024 * 1024;
