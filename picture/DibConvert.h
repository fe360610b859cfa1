#pragma once
// Conversions between the packed DIB and the device bitmap. The screen is a
// true-colour display of 24 bits per pixel: a device bitmap holds every
// picture's true colours, and pictures come back as 24-bit DIBs without a
// colour table.

#include "picture/Dib.h"
#include "platform/core/Bitmap.h"
#include "platform/core/Palette.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// Makes the device bitmap of a DIB of any accepted format. With makePalette
// the palette of the DIB's colours, or the halftone palette when it has no
// colour table, is returned through palette. Returns none when the DIB's
// header or size is not one the readers accept.
std::unique_ptr<tansy::CBitmap> DeviceBitmapFromDib(const PackedDib& dib, bool makePalette, tansy::HPALETTE* palette);

// Reads a device bitmap back as a bottom-up 24-bit DIB. The palette decides
// nothing on a true-colour display and is taken for the record only. Returns
// none without a bitmap, or for an empty or oversized one.
std::optional<PackedDib> DibFromDeviceBitmap(const tansy::CBitmap* bitmap, const tansy::HPALETTE& palette);

// The pixels of an accepted DIB as 0xFFRRGGBB rows, top row first; none
// when the DIB is not one the readers accept.
std::unique_ptr<tansy::CBitmap> ConvertDibPixels(const PackedDib& dib);

// A picture as a reader gives it: its device bitmap, and the DIB's header,
// masks and colour table (for its palette). A reader that turns rows into
// device pixels as they arrive leaves the rows out of the block.
struct DibPicture {
    PackedDib dib;
    std::unique_ptr<tansy::CBitmap> bitmap;
};

// Turns one pixel row of an uncompressed DIB into device pixels.
using DibRowConverter = std::function<void(const std::uint8_t* row, std::uint32_t* pixels)>;

// The row converter of an uncompressed DIB that the readers accept, made
// from its header, masks and colour table alone: the block need not hold
// the rows, so that a reader can turn rows into device pixels as they
// arrive. None for a compressed or refused DIB.
std::optional<DibRowConverter> UncompressedRowConverter(const PackedDib& dib);

// The palette a picture's DIB brings: exactly its colours, or the
// general-purpose halftone palette when it has no colour table.
tansy::HPALETTE PaletteForDib(const PackedDib& dib);
