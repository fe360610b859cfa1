#include "view/ZoomedPicture.h"

#include "platform/core/MulDiv.h"
#include "platform/gdi/MemoryDC.h"

#include <new>

using namespace tansy;

SIZE ZoomedPictureSize(const CdotsDoc& doc, int zoom)
{
    const CBitmap* picture = doc.m_pPicture.get();
    if (picture == nullptr) {
        return {};
    }
    return SIZE{MulDiv(picture->Width(), zoom, 100), MulDiv(picture->Height(), zoom, 100)};
}

namespace {

std::unique_ptr<CBitmap> MakeBitmap(SIZE size)
{
    if (size.cx <= 0 || size.cy <= 0 || static_cast<long long>(size.cx) * size.cy > kMaxZoomedPixels) {
        return nullptr;
    }
    try {
        // Not filled first: the stretch writes every pixel, and a bitmap
        // whose stretch fails is thrown away. Filling tens of megabytes
        // only to write them again cost a large picture's start dearly.
        return std::make_unique<CBitmap>(size.cx, size.cy, CBitmap::NoFill{});
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

bool RenderZoomedPicture(CdotsDoc& doc, int zoom)
{
    // Without a picture there is nothing to render, and no zoomed picture
    // is made, so the view keeps scrolling over 100 x 100.
    CBitmap* picture = doc.m_pPicture.get();
    if (picture == nullptr) {
        return false;
    }
    // A picture whose rows were lost is white: it is shown so, as the file
    // could give no other.
    doc.AwaitPicture();
    // The old zoomed picture goes first, so that two large bitmaps are
    // never held at once; an empty one stands in until the new one exists.
    doc.m_pZoomedPicture = std::make_unique<CBitmap>(0, 0);
    const SIZE size = ZoomedPictureSize(doc, zoom);
    if (size.cx == picture->Width() && size.cy == picture->Height()) {
        // At the picture's own size the stretch is a plain copy: the zoomed
        // picture shares the picture's pixels instead, until either changes.
        doc.m_pZoomedPicture = std::make_unique<CBitmap>(*picture);
        return true;
    }
    std::unique_ptr<CBitmap> zoomed = MakeBitmap(size);
    if (!zoomed) {
        return false;
    }
    bool rendered = false;
    {
        CMemoryDC source;
        CMemoryDC target;
        source.SelectSource(picture);
        target.SelectBitmap(zoomed.get());
        // Pixels that a reduction eliminates are combined with AND, so
        // that thin dark lines survive.
        target.SetStretchBltMode(BLACKONWHITE);
        rendered =
            target.StretchBlt(0, 0, size.cx, size.cy, &source, 0, 0, picture->Width(), picture->Height(), SRCCOPY);
        target.SelectBitmap(nullptr);
        source.SelectSource(nullptr);
    }
    if (rendered) {
        doc.m_pZoomedPicture = std::move(zoomed);
    }
    return rendered;
}
