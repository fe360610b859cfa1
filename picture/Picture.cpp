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

// Both readers turn rows into device pixels as they arrive; the DIB's
// header and colour table give the palette.
std::optional<DibPicture> ReadPictureDib(CArchive& ar, int form)
{
    try {
        return form == kPictureGifFile ? ReadGifPicture(ar) : ReadBmpPicture(ar);
    } catch (const std::bad_alloc&) {
        // A block that cannot be had is a picture that cannot be read.
        return std::nullopt;
    }
}

}  // namespace

std::unique_ptr<CBitmap> ReadPicture(CArchive& ar, int form)
{
    std::optional<DibPicture> picture = ReadPictureDib(ar, form);
    // The previous picture's palette goes before the new one is made, and
    // stays gone when the new picture cannot be read.
    g_picturePalette.DeleteObject();
    // A picture that did not convert brings no palette either.
    const bool read = picture && picture->bitmap;
    SetPicturePalette(read ? PaletteForDib(picture->dib) : nullptr);
    if (!read) {
        throw CArchiveException(CArchiveException::generic);
    }
    return std::move(picture->bitmap);
}

void WritePicture(CArchive& ar, const CBitmap* picture)
{
    const std::optional<PackedDib> dib = DibFromDeviceBitmap(picture, g_picturePalette.GetSafeHandle());
    if (!dib || !WriteBmpImage(ar, *dib)) {
        throw CArchiveException(CArchiveException::generic);
    }
}
