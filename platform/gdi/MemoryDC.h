#pragma once
// A memory device context: draws into the device bitmap selected into it.
// The bitmap's own pixels are drawn on (no copy); a context without a
// bitmap draws nothing.

#include "platform/gdi/PainterDC.h"

namespace tansy {

class CMemoryDC : public CPainterDC {
public:
    CMemoryDC() = default;
    ~CMemoryDC() override;
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    // Selects the bitmap (none to deselect) and returns the one selected before.
    CBitmap* SelectBitmap(CBitmap* bitmap);
    // Selects a bitmap only to be copied from (none to deselect). Nothing
    // can be drawn into it, so its pixels are never taken for writing,
    // which would give a bitmap that shares them a copy of its own.
    void SelectSource(const CBitmap* bitmap);
    const CBitmap* GetSelectedBitmap() const override { return m_bitmap != nullptr ? m_bitmap : m_source; }

protected:
    CBitmap* TargetBitmap() override { return m_bitmap; }

private:
    CBitmap* m_bitmap = nullptr;
    const CBitmap* m_source = nullptr;
    QImage m_pixels;
};

}  // namespace tansy
