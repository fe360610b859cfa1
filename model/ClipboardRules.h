#pragma once
// How big a pasted vector picture becomes, and how the drawing is laid on
// a printed page. Plain arithmetic, kept apart from windows and printers.

#include "platform/core/Metafile.h"
#include "platform/core/WinTypes.h"

// The bitmap size, in screen pixels, for a vector picture of the suggested
// size. client is the view's client area. The result may be empty or very
// large; the caller decides whether it can be made.
tansy::SIZE MetafileBitmapSize(const tansy::MetafilePict& pict, const tansy::ScreenCaps& screen, tansy::SIZE client);

// A printer's printable size in dots and its dots per inch (HORZRES,
// VERTRES, LOGPIXELSX, LOGPIXELSY).
struct PrinterCaps {
    int horzRes = 0;
    int vertRes = 0;
    int logPixelsX = 0;
    int logPixelsY = 0;
};

// The anisotropic mapping that puts a drawing of extent W x H on the page:
// half an inch in from the left, an inch down from the top, as large as the
// page less an inch allows, in proportion.
struct PrinterMapping {
    tansy::POINT viewportOrg;
    tansy::SIZE windowExt;
    tansy::SIZE viewportExt;
};
PrinterMapping ComputePrinterMapping(const PrinterCaps& printer, tansy::SIZE extent);
