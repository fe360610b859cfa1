#pragma once
// Printing for the framework: the one printer of the application (which
// Print Setup changes), the print dialog, the preview and the page setup.
// Without an installed printer the printer writes a PDF file, so that a
// page can always be made. Tests replace the print dialog.
//
// The toolkit's printing library is loaded at the first of these calls (see
// platform/printsupport); a system that cannot load it cannot print, and
// AppPrinter answers null.

#include <functional>
#include <string>

class QPrinter;
class QWidget;

namespace tansy {

// What one print job is: from the dialog or straight to the printer, the
// printer named on the command line, and the page being printed.
struct CPrintInfo {
    bool m_bDirect = false;
    bool m_bPreview = false;
    unsigned m_nCurPage = 1;
    // A printer named on the command line; empty for the current one.
    std::string m_printerName;
};

// Null when printing cannot be loaded.
QPrinter* AppPrinter();

// Whether the desktop has any printer at all.
bool PrinterInstalled();

// Readies the printer for a job: the named printer when given, and with no
// printer installed a PDF file named after the document (defaultPdf).
void PreparePrinter(QPrinter& printer, const CPrintInfo& info, const std::string& defaultPdf);

// The platform's print dialog; true when the user chose to print.
using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* owner)>;
bool RunPrintDialog(QPrinter& printer, QWidget* owner);
// Installs a dialog for tests; an empty one goes back to the platform's.
void SetPrintDialogRunner(PrintDialogRunner runner);

// The preview window, which asks paint for the page whenever it shows it.
void RunPrintPreview(QPrinter& printer, QWidget* owner, const std::function<void(QPrinter&)>& paint);

// The page setup dialog.
void RunPageSetup(QPrinter& printer, QWidget* owner);

}  // namespace tansy
