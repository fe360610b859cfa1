#pragma once
// The GIF decoder: the first image of a GIF87a or GIF89a file as a packed
// DIB of 1, 4 or 8 bits per pixel. Extensions are skipped (no transparency,
// no animation); the logical screen and the image position are not used.

#include "picture/Dib.h"
#include "picture/DibConvert.h"
#include "platform/core/Archive.h"

#include <optional>

// Decodes the file from the archive's position. Returns none when the file
// is refused: a short or foreign signature, no colour table at all, a short
// colour table or image descriptor, no image before the trailer or the end
// of the file, or an empty or oversized image. Errors inside the image data
// only stop the decoding: pixels that receive no data keep colour index 0.
std::optional<PackedDib> ReadGifImage(tansy::CArchive& ar);

// Decodes the file as ReadGifImage does, refusing the same files, but turns
// each row into device pixels as it arrives: the bitmap is pixel for pixel
// the DIB's, and the block holds the DIB's header and colour table only.
std::optional<DibPicture> ReadGifPicture(tansy::CArchive& ar);
