// The framework's print flow for a view: prepare (the dialog), begin, one
// page drawn by OnPrint, end; and the preview window, which draws the same
// page on its own printer.
#include "platform/framework/View.h"

#include "platform/framework/MessageBox.h"
#include "platform/framework/Print.h"
#include "platform/gdi/PainterDC.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

#include <string>

namespace tansy {

namespace {

constexpr char kFailedToPrint[] = "Failed to start print job.";

// The PDF a job writes with no printer: beside the document, named after it.
std::string DefaultPdfFor(const CDocument* doc)
{
    const std::string path = doc != nullptr ? doc->GetPathName() : std::string();
    if (path.empty()) {
        const std::string title = doc != nullptr && !doc->GetTitle().empty() ? doc->GetTitle() : "untitled";
        return (QDir::homePath() + "/" + QString::fromStdString(title) + ".pdf").toStdString();
    }
    const QFileInfo file(QString::fromStdString(path));
    return (file.absolutePath() + "/" + file.completeBaseName() + ".pdf").toStdString();
}

}  // namespace

void CView::OnPrint(CDC* dc, CPrintInfo* /*info*/)
{
    OnDraw(dc);
}

bool CView::DoPreparePrinting(CPrintInfo* info)
{
    QPrinter* printer = AppPrinter();
    if (printer == nullptr) {
        return false;
    }
    PreparePrinter(*printer, *info, DefaultPdfFor(m_pDocument));
    if (info->m_bDirect || info->m_bPreview) {
        return true;
    }
    return RunPrintDialog(*printer, GetSafeHwnd());
}

bool CView::PrintPage(QPrinter& printer, CPrintInfo& info)
{
    CPainterDC dc(printer);
    if (!dc.IsActive()) {
        return false;
    }
    dc.SetPrinting(true);
    OnBeginPrinting(&dc, &info);
    OnPrepareDC(&dc);
    OnPrint(&dc, &info);
    OnEndPrinting(&dc, &info);
    return true;
}

namespace {

// Without a printer (the system could not load printing) nothing can start.
bool PrintingLoaded()
{
    if (AppPrinter() == nullptr) {
        AfxMessageBox(kFailedToPrint);
        return false;
    }
    return true;
}

bool RunJob(CView& view, CPrintInfo& info, const std::function<bool(CPrintInfo&)>& print)
{
    if (!PrintingLoaded() || !view.OnPreparePrinting(&info)) {
        return false;
    }
    if (!print(info)) {
        AfxMessageBox(kFailedToPrint);
        return false;
    }
    return true;
}

}  // namespace

void CView::OnFilePrint()
{
    CPrintInfo info;
    RunJob(*this, info, [this](CPrintInfo& job) { return PrintPage(*AppPrinter(), job); });
}

void CView::OnFilePrintDirect()
{
    PrintDirect({});
}

bool CView::PrintDirect(const std::string& printerName)
{
    CPrintInfo info;
    info.m_bDirect = true;
    info.m_printerName = printerName;
    return RunJob(*this, info, [this](CPrintInfo& job) { return PrintPage(*AppPrinter(), job); });
}

void CView::OnFilePrintPreview()
{
    CPrintInfo info;
    info.m_bPreview = true;
    if (!PrintingLoaded() || !OnPreparePrinting(&info)) {
        return;
    }
    RunPrintPreview(*AppPrinter(), GetSafeHwnd(), [this, &info](QPrinter& printer) { PrintPage(printer, info); });
}

}  // namespace tansy
