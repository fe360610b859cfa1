// The printing module: the only code that calls the toolkit's printing
// library, loaded by the framework at its first use.
#include "platform/printsupport/PrintSupportServices.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace tansy {
namespace {

QPrinter& AppPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool PrinterInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void PreparePrinter(QPrinter& printer, const std::string& printerName, bool direct, const std::string& defaultPdf)
{
    if (!printerName.empty() && PrinterInstalled()) {
        // The printer named is used as it is: one that does not exist fails
        // with the framework's message rather than becoming a file.
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(QString::fromStdString(printerName));
        return;
    }
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.isValid() && PrinterInstalled()) {
        return;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    if (printer.outputFileName().isEmpty() || !direct) {
        printer.setOutputFileName(QString::fromStdString(defaultPdf));
    }
}

bool RunPrintDialog(QPrinter& printer, QWidget* owner)
{
    QPrintDialog dialog(&printer, owner);
    // One page: there is nothing to choose about pages.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

void RunPrintPreview(QPrinter& printer, QWidget* owner, const std::function<void(QPrinter&)>& paint)
{
    QPrintPreviewDialog preview(&printer, owner);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter* shown) { paint(*shown); });
    preview.exec();
}

void RunPageSetup(QPrinter& printer, QWidget* owner)
{
    QPageSetupDialog dialog(&printer, owner);
    dialog.exec();
}

constexpr PrintSupportServices kServices = {
    &AppPrinter, &PrinterInstalled, &PreparePrinter, &RunPrintDialog, &RunPrintPreview, &RunPageSetup,
};

}  // namespace
}  // namespace tansy

extern "C" __attribute__((visibility("default"))) const tansy::PrintSupportServices* PwPrintSupportServices()
{
    return &tansy::kServices;
}
