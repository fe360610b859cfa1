#pragma once
// A vector picture's suggested size and the screen's size, which together
// decide how many pixels a pasted vector picture becomes.

namespace tansy {

// The mapping modes a vector picture can suggest its size in.
enum MetafileMapMode { MFP_TEXT = 1, MFP_ISOTROPIC = 7, MFP_ANISOTROPIC = 8 };

// A vector picture's suggested size: with an isotropic or anisotropic
// mapping, positive extents are a size in hundredths of a millimetre,
// negative ones an aspect ratio only and zero no size at all.
struct MetafilePict {
    int mapMode = MFP_ANISOTROPIC;
    int xExt = 0;
    int yExt = 0;
};

// The screen's size in pixels and millimetres (HORZRES, VERTRES, HORZSIZE,
// VERTSIZE), which turn a picture's physical size into pixels.
struct ScreenCaps {
    int horzRes = 0;
    int vertRes = 0;
    int horzSize = 0;
    int vertSize = 0;
};

}  // namespace tansy
