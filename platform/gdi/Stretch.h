#pragma once
// Stretching a device bitmap the way the BLACKONWHITE stretch mode does it,
// without Qt: a reduction combines with AND every source pixel that falls on
// one target pixel (so thin dark lines on a light picture survive), an
// enlargement replicates pixels, an axis of equal size is copied. The zoom
// renders its picture with this once per zoom change, never while painting.

#include "platform/core/Bitmap.h"
#include "platform/core/WinTypes.h"

namespace tansy {

// Stretches the source rectangle (inside the source bitmap) onto the target
// rectangle; target pixels outside the target bitmap are skipped. Returns
// false, drawing nothing, for empty or mirrored rectangles and for a source
// rectangle that leaves the source bitmap.
bool StretchBlackOnWhite(const CBitmap& source, const RECT& sourceRect, CBitmap& target, const RECT& targetRect);

}  // namespace tansy
