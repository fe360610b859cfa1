// Copy and Paste: the drawing goes onto the clipboard as the window shows
// it at the current zoom, and in Dot Layout mode a picture from the
// clipboard becomes the drawing's new picture.
#include "view/dotsView.h"

#include "model/ClipboardRules.h"
#include "picture/DibLimits.h"
#include "platform/gdi/MemoryDC.h"
#include "platform/ui/Clipboard.h"

#include <new>

using namespace tansy;

namespace {

// Whether a pasted picture of this size may become the drawing's: the same
// limit as a picture read from a file.
bool PictureSizeAllowed(int width, int height)
{
    return CheckDibGeometry(width, height, 32).has_value();
}

}  // namespace

void CdotsView::OnUpdateEditCopy(CCmdUI& ui)
{
    const CdotsDoc* doc = GetDocument();
    ui.Enable(doc != nullptr && doc->GetDotCount() > 0);
}

void CdotsView::OnEditCopy()
{
    CdotsDoc* doc = GetDocument();
    if (doc == nullptr) {
        return;
    }
    // Without a picture the copy is the scroll extent on white, with the dots.
    const SIZE extent = GetTotalSize();
    if (extent.cx <= 0 || extent.cy <= 0) {
        return;
    }
    std::unique_ptr<CBitmap> copy;
    try {
        copy = std::make_unique<CBitmap>(extent.cx, extent.cy, 0xFFFFFFFFU);
    } catch (const std::bad_alloc&) {
        return;
    }
    {
        CMemoryDC memory;
        memory.SelectBitmap(copy.get());
        PaintCopy(memory, *doc, PaintState());
        memory.SelectBitmap(nullptr);
    }
    Clipboard().SetBitmap(*copy);
}

std::unique_ptr<CBitmap> CdotsView::PictureFromClipboard(std::string& refusal)
{
    ClipboardPicture picture = Clipboard().GetPicture(PictureSizeAllowed);
    switch (picture.kind) {
    case ClipboardPicture::Kind::bitmap:
        return std::move(picture.bitmap);
    case ClipboardPicture::Kind::vector: {
        const RECT client = GetClientRect();
        const SIZE size = MetafileBitmapSize(picture.pict, GetScreenCaps(),
                                             SIZE{client.right - client.left, client.bottom - client.top});
        if (size.cx <= 0 || size.cy <= 0) {
            refusal = "The picture on the Clipboard is empty.";
            return nullptr;
        }
        if (!PictureSizeAllowed(size.cx, size.cy)) {
            refusal = "The picture on the Clipboard is too large.";
            return nullptr;
        }
        std::unique_ptr<CBitmap> bitmap = picture.play ? picture.play(size.cx, size.cy) : nullptr;
        if (!bitmap) {
            refusal = "The picture on the Clipboard cannot be read.";
        }
        return bitmap;
    }
    case ClipboardPicture::Kind::refused:
        refusal = picture.reason;
        return nullptr;
    case ClipboardPicture::Kind::none:
        break;
    }
    return nullptr;
}

void CdotsView::OnEditPaste()
{
    CdotsDoc* doc = GetDocument();
    if (doc == nullptr || doc->m_mode != kModeDotLayout) {
        return;
    }
    // The picture is taken and checked before anything changes, so that a
    // picture that cannot be used leaves the drawing and its undo copy alone.
    std::string refusal;
    std::unique_ptr<CBitmap> picture = PictureFromClipboard(refusal);
    if (!picture) {
        if (!refusal.empty()) {
            MessageBox(refusal, {}, MB_OK | MB_ICONEXCLAMATION);
        }
        return;
    }
    // Undo after a paste brings the dots back, on the new picture.
    doc->SaveUndo(-1, false);
    SetScrollSizes(MM_TEXT, SIZE{picture->Width(), picture->Height()});
    ResetScrolling(picture->Width(), picture->Height());
    InvalidateRect(nullptr, true);
    doc->SetNewPicture(std::move(picture));
}
