#pragma once
// What the framework asks of the toolkit's printing library, behind one
// table. The library is linked only into the printing module, which the
// framework loads at the first print, preview or Print Setup: linked into
// the program, mapping and binding it cost every start about a millisecond.

#include <functional>
#include <string>

class QPrinter;
class QWidget;

namespace tansy {

struct PrintSupportServices {
    // The one printer of the application, which Print Setup changes.
    QPrinter& (*appPrinter)();
    // Whether the desktop has any printer at all.
    bool (*printerInstalled)();
    // Readies the printer for a job: the printer named when one is (and the
    // desktop has printers), and with no printer installed a PDF file
    // (defaultPdf, or the one chosen before when the job is direct).
    void (*preparePrinter)(QPrinter& printer, const std::string& printerName, bool direct,
                           const std::string& defaultPdf);
    // The print dialog for one page; true when the user chose to print.
    bool (*runPrintDialog)(QPrinter& printer, QWidget* owner);
    // The preview window, which asks paint for the page whenever it shows it.
    void (*runPrintPreview)(QPrinter& printer, QWidget* owner, const std::function<void(QPrinter&)>& paint);
    // The page setup dialog.
    void (*runPageSetup)(QPrinter& printer, QWidget* owner);
};

}  // namespace tansy

// The module's one entry, by this name.
#define PW_PRINT_SUPPORT_ENTRY "PwPrintSupportServices"

// The module's file, carried by the programs that link pw_print_support_bytes.
extern "C" const unsigned char kPrintSupportModuleBegin[];
extern "C" const unsigned char kPrintSupportModuleEnd[];
