/*
 * Connects the order editor to the order's documents. It gathers the editor's current order and
 * figures into a document source. From that it builds a printout into a preview or sends it
 * straight to a printer, showing database errors and empty printouts through the current prompter.
 * The source is taken afresh on each call, so a printout reflects the editor at that moment.
 */
#include "orders/ui/OrderPrinting.h"

#include "core/Prompter.h"
#include "core/db/DbError.h"
#include "orders/documents/OrderPrintChoice.h"
#include "orders/editing/OrderEditing.h"
#include "print/PrintDocument.h"

#include <QPageLayout>
#include <QPrinter>

namespace kalvor {

OrderDocumentSource DocumentSourceOf(const OrderEditing &editing)
{
    return {editing.order(),         editing.settings(),   editing.write(),           editing.lists(),
            editing.sectionTotals(), editing.settlement(), editing.stayCalculation(), editing.today()};
}

OrderPrinterSetup &orderPrinterSetup()
{
    // The setup is a function-local static returned by reference, so a replacement lasts for every
    // later print. The default ignores the parent widget.
    static OrderPrinterSetup setup = [](QPrinter &printer, QWidget *) {
        return Prompter::current().printerSetup(printer);
    };
    return setup;
}

void PreviewOrderPrintout(PrintDocument &preview, const OrderEditing &editing, OrderPrintout what,
                          const DocumentSwitches &switches)
{
    if (preview.isBusy())
        return;
    // An empty printout also clears the preview, so an older printout is not left showing beside
    // the message.
    if (NothingToPrint(DocumentSourceOf(editing), what)) {
        preview.clear();
        Prompter::current().message(NothingToPrintMessage(), Prompter::Kind::Information);
        return;
    }
    OrderPrintoutData data;
    try {
        // The data is built before beginDoc, so a database error leaves no begun document behind.
        data = BuildOrderPrintout(DocumentSourceOf(editing), what, switches);
    } catch (const db::DbError &e) {
        Prompter::current().message(e.message(), Prompter::Kind::Error);
        preview.clear();
        return;
    }
    const Orientation orientation = PrintoutOrientation(what);
    if (!preview.beginDoc(orientation, PrintoutTitle(what)))
        return;
    DrawOrderPrintout(preview, wholeSheet(orientation), data);
    preview.endDoc();
}

bool PrintOrderPrintout(PrintDocument &document, QPrinter &printer, const OrderEditing &editing, OrderPrintout what,
                        const DocumentSwitches &switches, int employee, const QString &title, QWidget *parent)
{
    if (document.isBusy())
        return false;
    if (NothingToPrint(DocumentSourceOf(editing), what)) {
        Prompter::current().message(NothingToPrintMessage(), Prompter::Kind::Information);
        return false;
    }
    // The paper is turned before the setup dialog, so the dialog opens with the printout's
    // orientation.
    printer.setPageOrientation(PrintoutOrientation(what) == Orientation::Landscape ? QPageLayout::Landscape
                                                                                  : QPageLayout::Portrait);
    if (!orderPrinterSetup()(printer, parent))
        return false;
    QString error;
    bool printed = false;
    try {
        printed = PrintOrderDirect(DocumentSourceOf(editing), what, switches, employee, printer, title, document,
                                   &error);
    } catch (const db::DbError &e) {
        error = e.message();
    }
    // A print that fails without an error text shows no message.
    if (!printed && !error.isEmpty())
        Prompter::current().message(error, Prompter::Kind::Error);
    return printed;
}

} // namespace kalvor
