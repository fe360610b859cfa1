#pragma once
// The only way pictures enter and leave files. A picture is read from a BMP
// file image (a whole .BMP/.DIB file, or the picture section of a drawing)
// or from a GIF file, and written as a BMP file image.

#include "platform/core/Archive.h"
#include "platform/core/Bitmap.h"

#include <memory>

// The form ReadPicture reads: -1 the picture inside a drawing, 0 a bitmap
// file, 1 a GIF file. Every value other than 1 means the BMP form.
inline constexpr int kPictureInDrawing = -1;
inline constexpr int kPictureBitmapFile = 0;
inline constexpr int kPictureGifFile = 1;

// Reads the picture at the archive's position, makes it a device bitmap and
// replaces the shared picture palette. Throws the generic CArchiveException
// when the picture cannot be read or decoded (or is refused as too large).
std::unique_ptr<tansy::CBitmap> ReadPicture(tansy::CArchive& ar, int form);

// Writes the picture as a BMP file image. Throws the generic
// CArchiveException when there is no picture or it cannot be converted.
void WritePicture(tansy::CArchive& ar, const tansy::CBitmap* picture);
