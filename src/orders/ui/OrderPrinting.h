#pragma once

#include "orders/documents/OrderDocumentSource.h"
#include "orders/documents/OrderPrintouts.h"

#include <functional>

class QPrinter;
class QWidget;

namespace kalvor {

class OrderEditing;
class PrintDocument;

// The order open in the editor with the figures it computed, as the order's
// documents read it (the editor's state at this moment).
OrderDocumentSource DocumentSourceOf(const OrderEditing &editing);

// The printer setup dialog shown before an order's documents go to a
// printer: false when cancelled. The prompter's printer dialog unless
// replaced (tests replace it to print to a file).
using OrderPrinterSetup = std::function<bool(QPrinter &printer, QWidget *parent)>;
OrderPrinterSetup &orderPrinterSetup();

// Builds a printout of the order into the preview document `preview` (the
// whole sheet); a database error is shown and leaves the preview empty.
// Ignored while the document is busy.
void PreviewOrderPrintout(PrintDocument &preview, const OrderEditing &editing, OrderPrintout what,
                          const DocumentSwitches &switches);

// Prints a printout straight to the printer after the printer setup dialog
// (the paper turned as the printout wants it): nothing when the dialog is
// cancelled or `document` is busy; a failure is shown. Returns whether the
// job was printed.
bool PrintOrderPrintout(PrintDocument &document, QPrinter &printer, const OrderEditing &editing, OrderPrintout what,
                        const DocumentSwitches &switches, int employee, const QString &title, QWidget *parent);

} // namespace kalvor
