#include "print/ui/DirectPrint.h"

#include "core/InstalledPrinters.h"
#include "core/Prompter.h"
#include "print/PageOutput.h"
#include "print/PrintDocument.h"

#include <QPrinter>

namespace kalvor {

DirectPrint::DirectPrint(PrintDocument &document)
    : m_doc(document)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , m_setup([](QPrinter &printer) { return Prompter::current().printerSetup(printer); })
{
    // The dialog opens on the system's default printer, or on the first one
    // when the system has no default.
    selectPrinter(*m_printer, InstalledPrinters::current().fallback());
}

DirectPrint::~DirectPrint()
{
    // A job left open is closed, so that the preview is not left busy.
    if (m_open)
        end();
}

bool DirectPrint::begin(Orientation orientation, const QString &title)
{
    if (m_open || m_doc.isBusy())
        return false;
    preparePrinter(*m_printer, orientation, title);
    if (!m_setup(*m_printer))
        return false;
    m_open = m_doc.beginDirect(m_printer.get(), orientation, title);
    return m_open;
}

bool DirectPrint::end()
{
    if (!m_open)
        return false;
    m_open = false;
    if (m_doc.endDoc())
        return true;
    Prompter::current().message(m_doc.lastError(), Prompter::Kind::Error);
    return false;
}

} // namespace kalvor
