#pragma once
// A device context that measures text as a window's context does and draws
// nowhere. Code that only needs extents takes one of these rather than a
// client context of the window: a client context paints on the window's
// pixels, and while it lives the window's own paint cannot begin there.

#include "platform/gdi/MemoryDC.h"

namespace tansy {

class CMeasuringDC final : public CMemoryDC {
public:
    CMeasuringDC() { SelectBitmap(&m_scratch); }
    ~CMeasuringDC() override { SelectBitmap(nullptr); }
    CMeasuringDC(const CMeasuringDC&) = delete;
    CMeasuringDC& operator=(const CMeasuringDC&) = delete;

private:
    // Window pixels and this pixel are both device images of the screen's
    // depth, so fonts measure the same on either.
    CBitmap m_scratch{1, 1};
};

}  // namespace tansy
