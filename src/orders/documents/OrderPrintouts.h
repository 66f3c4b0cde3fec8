#pragma once

#include "orders/documents/OrderDocumentData.h"
#include "print/PageModel.h"

#include <QRect>

namespace kalvor {

struct OrderDocumentSource;
class PrintDocument;

// What the print tab and the vouchers tab of the editor print.
enum class OrderPrintout {
    Vehicle,          // "Nalog vozila"
    Driver,           // "Nalog vozača": the first employee
    Employees,        // "Nalozi djelatnika"
    Complete,         // "Kompletni nalog"
    OneEmployee,      // one employee by position ("Nalog djelatnika")
    VouchersAdvances, // "Isplate akontacija"
    VouchersOther,    // "Ostale stavke"
    VouchersAll,      // "Isplate akontacija + ostale stavke"
};

bool IsVoucherPrintout(OrderPrintout what);
// Landscape for the order documents, portrait for the vouchers.
Orientation PrintoutOrientation(OrderPrintout what);
// The job title of the order documents or of the cash vouchers.
QString PrintoutTitle(OrderPrintout what);

// An employee's documents asked of an order without employees: there is
// nothing to print, and the user is told so rather than given a blank page.
bool NothingToPrint(const OrderDocumentSource &source, OrderPrintout what);
QString NothingToPrintMessage();

// What a printout draws, read from the order open in the editor before any
// page is opened (reading may meet a database error; drawing does not).
struct OrderPrintoutData
{
    OrderPrintout what = OrderPrintout::Vehicle;
    std::optional<VehicleOrderData> vehicle;
    QVector<EmployeeDocumentData> employees;
    QVector<CashVoucherData> vouchers;
    DocumentSwitches switches;
};

// Reads the printout of the order; `employee` is the position of the
// employee for OneEmployee. Throws db::DbError.
OrderPrintoutData BuildOrderPrintout(const OrderDocumentSource &source, OrderPrintout what,
                                     const DocumentSwitches &switches, int employee = 0);

// Draws a read printout on the open document `doc` inside the page
// rectangle `page`: each document after a new page.
void DrawOrderPrintout(PrintDocument &doc, const QRect &page, const OrderPrintoutData &data);

// Both in one go.
void DrawOrderPrintout(PrintDocument &doc, const QRect &page, const OrderDocumentSource &source, OrderPrintout what,
                       const DocumentSwitches &switches, int employee = 0);

} // namespace kalvor
