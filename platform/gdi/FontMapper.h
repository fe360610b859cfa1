#pragma once
// Fonts made the way the platform makes them from a LOGFONT. A positive
// height asks for the cell height (ascent plus descent, internal leading
// included), a negative one for the character (em) height. Face names go to
// fontconfig, which substitutes metric-compatible families ("Arial" comes out
// as Liberation Sans with Arial's widths and heights).

#include "platform/core/GdiObjects.h"

#include <QFont>

namespace tansy {

// A drawing file may ask for any 32-bit height; glyphs beyond this size
// would only cost memory and time, so larger requests are drawn at it.
inline constexpr int kMaxFontPixels = 2048;

QFont MakeQFont(const LOGFONT& logFont);

}  // namespace tansy
