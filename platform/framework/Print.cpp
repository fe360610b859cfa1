#include "platform/framework/Print.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace tansy {

namespace {

PrintDialogRunner& InstalledRunner()
{
    static PrintDialogRunner runner;
    return runner;
}

}  // namespace

QPrinter& AppPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool PrinterInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void PreparePrinter(QPrinter& printer, const CPrintInfo& info, const std::string& defaultPdf)
{
    if (!info.m_printerName.empty() && PrinterInstalled()) {
        // The printer named is used as it is: one that does not exist fails
        // with the framework's message rather than becoming a file.
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(QString::fromStdString(info.m_printerName));
        return;
    }
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.isValid() && PrinterInstalled()) {
        return;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    if (printer.outputFileName().isEmpty() || !info.m_bDirect) {
        printer.setOutputFileName(QString::fromStdString(defaultPdf));
    }
}

bool RunPrintDialog(QPrinter& printer, QWidget* owner)
{
    if (InstalledRunner()) {
        return InstalledRunner()(printer, owner);
    }
    QPrintDialog dialog(&printer, owner);
    // One page: there is nothing to choose about pages.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

void SetPrintDialogRunner(PrintDialogRunner runner)
{
    InstalledRunner() = std::move(runner);
}

}  // namespace tansy
