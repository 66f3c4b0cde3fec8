#pragma once

#include "orders/documents/OrderDocumentData.h"
#include "print/PageModel.h"

#include <QRect>

namespace kalvor {

class OrderEditing;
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
// "Kalvor - ispis naloga" or "Kalvor - ispis uplatnica i isplatnica".
QString PrintoutTitle(OrderPrintout what);

// Draws the printout of the order open in the editor on the open document
// `doc`, inside the page rectangle `page`. `employee` is the position of
// the employee for OneEmployee.
void DrawOrderPrintout(PrintDocument &doc, const QRect &page, const OrderEditing &editing, OrderPrintout what,
                       const DocumentSwitches &switches, int employee = 0);

} // namespace kalvor
