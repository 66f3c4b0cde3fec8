#pragma once

#include "orders/documents/OrderPrintouts.h"

#include <QStringList>

class QPrinter;

namespace kalvor {

struct OrderDocumentSource;
class Settings;

// The print choice "Ispis naloga na pisač" of an order: its four options
// with their page counts, and printing the chosen one straight to a printer.
struct OrderPrintChoice
{
    enum Option { Complete = 0, Vehicle = 1, Employees = 2, OneEmployee = 3 };

    // The options' captions: V is 3 with the vehicle order's page of
    // receipts, else 2; E the employees.
    static QStringList captions(int employees, bool receiptsPage);
    // The captions with the sheets as they print: the vehicle order's and
    // those of every employee's documents together, continuation sheets
    // counted.
    static QStringList captionsForPages(int vehiclePages, int employeePages);
    // The sheets the vehicle order and the employees' documents of the
    // order take on the page rectangle `page`. Throws db::DbError.
    static QPair<int, int> countPages(const OrderDocumentSource &source, const DocumentSwitches &switches,
                                      const QRect &page);
    // The printout of an option.
    static OrderPrintout printoutOf(int option);
};

// Draws the printout as one print job on `printer`, the page rectangle being
// the sheet less the margins of the settings. False with the reason in
// *error when the margins leave no page, the document was busy or the
// printer refused the job.
bool PrintOrderDirect(const OrderDocumentSource &source, OrderPrintout what, const DocumentSwitches &switches,
                      int employee, QPrinter &printer, const QString &title, PrintDocument &document,
                      QString *error = nullptr);

} // namespace kalvor
