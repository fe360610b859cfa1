#pragma once
// The BMP file image: a 14-byte file header beginning with "BM", the
// information header, the colour table and the pixel rows. It is what .BMP
// and .DIB files hold and what the picture section of a drawing holds.

#include "picture/Dib.h"
#include "picture/DibConvert.h"
#include "platform/core/Archive.h"
#include <optional>

// Reads a BMP file image at the archive's position. Returns none, silently,
// when the image is refused: a short or foreign file header, a 12-byte or
// otherwise unknown information header, a format the converters do not
// know, a picture that is empty or too large, or uncompressed rows cut short.
std::optional<PackedDib> ReadBmpImage(tansy::CArchive& ar);

// Reads a BMP file image at the archive's position into a device bitmap,
// pixel for pixel what ReadBmpImage and ConvertDibPixels give together, and
// refusing the same images. The rows of an uncompressed image are turned
// into device pixels as they are read, so that its block holds no rows; a
// compressed image's block holds its data as read.
std::optional<DibPicture> ReadBmpPicture(tansy::CArchive& ar);

// Writes the packed DIB as a BMP file image; false when the block does not
// hold what its header describes.
bool WriteBmpImage(tansy::CArchive& ar, const PackedDib& dib);
