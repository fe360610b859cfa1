#include "platform/gdi/MemoryDC.h"

#include "platform/gdi/GdiConvert.h"

namespace tansy {

CMemoryDC::~CMemoryDC()
{
    // The painter must let go of the wrapped pixels before they go.
    Detach();
}

CBitmap* CMemoryDC::SelectBitmap(CBitmap* bitmap)
{
    Detach();
    CBitmap* previous = std::exchange(m_bitmap, bitmap);
    m_source = nullptr;
    m_pixels = bitmap != nullptr ? WrapBitmap(*bitmap) : QImage();
    if (!m_pixels.isNull()) {
        Attach(&m_pixels);
    }
    return previous;
}

void CMemoryDC::SelectSource(const CBitmap* bitmap)
{
    Detach();
    m_bitmap = nullptr;
    m_pixels = QImage();
    m_source = bitmap;
}

}  // namespace tansy
