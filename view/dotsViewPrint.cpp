// Printing: the drawing on one page, scaled to fit below a margin of half
// an inch on the left and an inch at the top. The framework runs the print
// flow; the view says how the page maps the drawing.
#include "view/dotsView.h"

#include "model/ClipboardRules.h"
#include "platform/framework/Print.h"

using namespace tansy;

bool CdotsView::OnPreparePrinting(CPrintInfo* printInfo)
{
    return DoPreparePrinting(printInfo);
}

void CdotsView::OnBeginPrinting(CDC* dc, CPrintInfo* /*printInfo*/)
{
    PrinterCaps printer;
    printer.horzRes = dc->GetDeviceCaps(HORZRES);
    printer.vertRes = dc->GetDeviceCaps(VERTRES);
    printer.logPixelsX = dc->GetDeviceCaps(LOGPIXELSX);
    printer.logPixelsY = dc->GetDeviceCaps(LOGPIXELSY);
    const PrinterMapping mapping = ComputePrinterMapping(printer, GetTotalSize());
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetViewportOrg(mapping.viewportOrg.x, mapping.viewportOrg.y);
    dc->SetWindowExt(mapping.windowExt.cx, mapping.windowExt.cy);
    dc->SetViewportExt(mapping.viewportExt.cx, mapping.viewportExt.cy);
}

void CdotsView::OnEndPrinting(CDC* /*dc*/, CPrintInfo* /*printInfo*/)
{
}
