#pragma once
// The BMP file image: a 14-byte file header beginning with "BM", the
// information header, the colour table and the pixel rows. It is what .BMP
// and .DIB files hold and what the picture section of a drawing holds.

#include "picture/Dib.h"
#include "platform/core/Archive.h"
#include "platform/core/Bitmap.h"

#include <memory>
#include <optional>

// Reads a BMP file image at the archive's position. Returns none, silently,
// when the image is refused: a short or foreign file header, a 12-byte or
// otherwise unknown information header, a format the converters do not
// know, a picture that is empty or too large, or uncompressed rows cut short.
std::optional<PackedDib> ReadBmpImage(tansy::CArchive& ar);

// A BMP file image read as a picture: its device bitmap, and the DIB's
// header, masks and colour table (for its palette). The rows of an
// uncompressed image are turned into device pixels as they are read, so
// that the block holds no rows then; a compressed image's block holds its
// data as read.
struct BmpPicture {
    PackedDib dib;
    std::unique_ptr<tansy::CBitmap> bitmap;
};

// Reads a BMP file image at the archive's position into a device bitmap,
// pixel for pixel what ReadBmpImage and ConvertDibPixels give together, and
// refusing the same images.
std::optional<BmpPicture> ReadBmpPicture(tansy::CArchive& ar);

// Writes the packed DIB as a BMP file image; false when the block does not
// hold what its header describes.
bool WriteBmpImage(tansy::CArchive& ar, const PackedDib& dib);
