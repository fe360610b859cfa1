/*
 * Passes printing calls on to a table of services that comes from a module loaded on demand.
 * AppPrinter and PrinterInstalled answer null or false when the module cannot be loaded. The other
 * calls use the table unchecked, so they need a QPrinter obtained from AppPrinter.
 */
#include "platform/framework/Print.h"

#include "platform/printsupport/PrintSupportServices.h"
#include "platform/ui/ModuleServices.h"

namespace tansy {

namespace {

PrintDialogRunner& InstalledRunner()
{
    // Made at the first call, so a runner can be installed at any time, even during static
    // initialisation.
    static PrintDialogRunner runner;
    return runner;
}

// Loaded once, at the first ask; null for good when it cannot be.
const PrintSupportServices* Services()
{
    static const auto* services = LoadModuleServicesOrWarn<PrintSupportServices>(
        {"print-support", kPrintSupportModuleBegin, kPrintSupportModuleEnd}, PW_PRINT_SUPPORT_ENTRY);
    return services;
}

}  // namespace

QPrinter* AppPrinter()
{
    const PrintSupportServices* services = Services();
    return services != nullptr ? &services->appPrinter() : nullptr;
}

bool PrinterInstalled()
{
    const PrintSupportServices* services = Services();
    return services != nullptr && services->printerInstalled();
}

void PreparePrinter(QPrinter& printer, const CPrintInfo& info, const std::string& defaultPdf)
{
    // A printer exists only when the module is loaded.
    Services()->preparePrinter(printer, info.m_printerName, info.m_bDirect, defaultPdf);
}

bool RunPrintDialog(QPrinter& printer, QWidget* owner)
{
    // An installed runner replaces the dialog entirely, and the module is not needed for this
    // call.
    if (InstalledRunner()) {
        return InstalledRunner()(printer, owner);
    }
    return Services()->runPrintDialog(printer, owner);
}

void SetPrintDialogRunner(PrintDialogRunner runner)
{
    InstalledRunner() = std::move(runner);
}

void RunPrintPreview(QPrinter& printer, QWidget* owner, const std::function<void(QPrinter&)>& paint)
{
    Services()->runPrintPreview(printer, owner, paint);
}

void RunPageSetup(QPrinter& printer, QWidget* owner)
{
    Services()->runPageSetup(printer, owner);
}

}  // namespace tansy
