/*
 * Supplies the printer queues and default from Qt's printer info, or a list a test put in their
 * place, and picks the queue a printout goes to.
 */
#include "core/InstalledPrinters.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace kalvor {

namespace {
// Set by replace(); while it holds a value, current() returns it.
std::optional<InstalledPrinters> g_replaced;
}

InstalledPrinters InstalledPrinters::current()
{
    if (g_replaced)
        return *g_replaced;
    return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}

void InstalledPrinters::replace(std::optional<InstalledPrinters> printers)
{
    g_replaced = std::move(printers);
}

QString InstalledPrinters::forList(const QString &chosen) const
{
    return chosen.isEmpty() ? names.value(0) : chosen;
}

QString InstalledPrinters::fallback() const
{
    if (!systemDefault.isEmpty() && names.contains(systemDefault))
        return systemDefault;
    return names.value(0);
}

void selectPrinter(QPrinter &printer, const QString &name)
{
    if (name.isEmpty())
        return;
    // A PDF output file set earlier is dropped before the queue is named.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setOutputFileName({});
    printer.setPrinterName(name);
}

} // namespace kalvor
