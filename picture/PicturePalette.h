#pragma once
// The one shared picture palette and the routines that fill it. The screen
// is a true-colour display, so the palette changes no pixel; it keeps the
// current picture's colours (or the halftone palette) for whoever realises it.

#include "picture/Dib.h"
#include "platform/core/Palette.h"

// Holds the palette of the current picture; empty until a picture is read.
extern tansy::CPalette g_picturePalette;

// A palette of exactly the DIB's colour-table entries; none when the DIB has
// no colour table (16, 24 and 32 bits per pixel, unless biClrUsed gives one).
tansy::HPALETTE PaletteFromDib(const PackedDib& dib);

// Deletes the palette that g_picturePalette holds and makes it hold the given
// one instead; a none palette leaves it empty.
void SetPicturePalette(tansy::HPALETTE palette);
