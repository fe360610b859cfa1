#include "picture/Picture.h"

#include "picture/BmpImage.h"
#include "picture/DibConvert.h"
#include "picture/GifImage.h"
#include "picture/PicturePalette.h"

#include <new>

using tansy::CArchive;
using tansy::CArchiveException;
using tansy::CBitmap;

namespace {

std::optional<PackedDib> ReadDib(CArchive& ar, int form)
{
    try {
        if (form == kPictureGifFile) {
            return ReadGifImage(ar);
        }
        return ReadBmpImage(ar, form == kPictureInDrawing ? BmpPlacement::inDrawing : BmpPlacement::bitmapFile);
    } catch (const std::bad_alloc&) {
        // A block that cannot be had is a picture that cannot be read.
        return std::nullopt;
    }
}

}  // namespace

std::unique_ptr<CBitmap> ReadPicture(CArchive& ar, int form)
{
    const std::optional<PackedDib> dib = ReadDib(ar, form);
    // The previous picture's palette goes before the new one is made, and
    // stays gone when the new picture cannot be read.
    g_picturePalette.DeleteObject();
    std::unique_ptr<CBitmap> bitmap;
    tansy::HPALETTE palette;
    if (dib) {
        try {
            bitmap = DeviceBitmapFromDib(*dib, true, &palette);
        } catch (const std::bad_alloc&) {
            bitmap.reset();
        }
    }
    // A picture that did not convert brings no palette either.
    SetPicturePalette(bitmap ? palette : nullptr);
    if (!bitmap) {
        throw CArchiveException(CArchiveException::generic);
    }
    return bitmap;
}

void WritePicture(CArchive& ar, const CBitmap* picture)
{
    const std::optional<PackedDib> dib = DibFromDeviceBitmap(picture, g_picturePalette.GetSafeHandle());
    if (!dib || !WriteBmpImage(ar, *dib)) {
        throw CArchiveException(CArchiveException::generic);
    }
}
