#pragma once
// The uncompressed rows of a DIB read from a file and turned into device
// rows as they arrive, a band at a time through a buffer that stays in the
// cache: the picture's bytes are read once and written once, as device
// pixels, with no block of file rows in between.

#include "picture/DibConvert.h"
#include "picture/DibLimits.h"
#include "platform/core/Archive.h"
#include "platform/core/Bitmap.h"

// Reads the g.imageBytes bytes of rows at the archive's position into
// bitmap (g.width x g.height), leaving the archive just after them. False
// when the file ends inside the rows; what the file throws goes to the
// caller. A large picture in a file that reads at offsets is read by a few
// threads, each its own rows, so that the reads and the first touches of
// the bitmap's fresh memory run side by side; the pixels are the same.
bool StreamDibRows(tansy::CArchive& ar, const DibGeometry& g, const DibRowConverter& convert, tansy::CBitmap& bitmap);
