#pragma once
// The uncompressed rows of a DIB read from a file and turned into device
// rows as they arrive, a band at a time through a buffer that stays in the
// cache: the picture's bytes are read once and written once, as device
// pixels, with no block of file rows in between.

#include "picture/DibConvert.h"
#include "picture/DibLimits.h"
#include "platform/core/Archive.h"
#include "platform/core/Bitmap.h"

// Reads the g.imageBytes bytes of rows at the archive's position into
// bitmap (g.width x g.height), leaving the archive just after them. False
// when the file ends inside the rows; what the file throws goes to the
// caller. A large picture in a file that reads at offsets is read by a few
// threads, each its own rows, so that the reads and the first touches of
// the bitmap's fresh memory run side by side; the pixels are the same.
// While a CRowDeferral lives on the calling thread, such a picture's rows
// may be left to it instead, unread (see DeferredRows.h).
bool StreamDibRows(tansy::CArchive& ar, const DibGeometry& g, const DibRowConverter& convert, tansy::CBitmap& bitmap);

// Where device rows go: a bitmap's pixels, reached without the bitmap, so
// that threads can fill them while the bitmap itself is handed on.
struct DeviceRows {
    std::uint32_t* bits = nullptr;
    std::size_t width = 0;

    static DeviceRows Of(tansy::CBitmap& bitmap)
    {
        return DeviceRows{bitmap.Bits(), static_cast<std::size_t>(bitmap.Width())};
    }
    std::uint32_t* Row(int y) const { return bits + static_cast<std::size_t>(y) * width; }
};

// Reads the g.imageBytes bytes of rows that start at offset start of the
// file into device, on up to a few threads, each its own rows. False when
// the file ends inside them; the first read error is thrown.
bool ReadDibRowsInBands(const tansy::CPositionalReads& reads, std::uint64_t start, const DibGeometry& g,
                        const DibRowConverter& convert, const DeviceRows& device);
