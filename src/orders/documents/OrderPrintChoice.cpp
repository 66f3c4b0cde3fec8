/*
 * Builds the captions of the order's print choice, counts the sheets its parts take, and prints a
 * chosen printout straight to a printer. Counting and printing both read through
 * BuildOrderPrintout before drawing. Counting draws each part into a throwaway document and reads
 * back its page count.
 */
#include "orders/documents/OrderPrintChoice.h"

#include "orders/documents/EmployeeOrderDocument.h"
#include "orders/documents/OrderDocumentSource.h"
#include "orders/documents/VehicleOrderDocument.h"
#include "print/PrintDocument.h"

namespace kalvor {

QStringList OrderPrintChoice::captions(int employees, bool receiptsPage)
{
    // The estimate before anything is drawn: 2 sheets for the vehicle order, or 3 with its
    // receipts page, plus 2 per employee. For example, 3 employees with receipts give 3 + 6 = 9
    // sheets in the first caption.
    return captionsForPages(receiptsPage ? 3 : 2, 2 * employees);
}

QStringList OrderPrintChoice::captionsForPages(int vehiclePages, int employeePages)
{
    return {QStringLiteral("Kompletni nalog (vozilo + djelatnici) - %1 stranica").arg(vehiclePages + employeePages),
            QStringLiteral("Nalog vozila - %1 stranica").arg(vehiclePages),
            QStringLiteral("Naloge djelatnika - %1 stranica").arg(employeePages),
            QStringLiteral("Nalog djelatnika - 2 stranice")};
}

QPair<int, int> OrderPrintChoice::countPages(const OrderDocumentSource &source, const DocumentSwitches &switches,
                                            const QRect &page)
{
    // One read of the complete printout feeds both counts. The vehicle order and each employee get
    // their own document, so each pageCount covers only that part.
    const OrderPrintoutData data = BuildOrderPrintout(source, OrderPrintout::Complete, switches);
    PrintDocument vehicle;
    vehicle.beginDoc(Orientation::Landscape);
    DrawVehicleOrder(vehicle, page, *data.vehicle, switches);
    vehicle.endDoc();
    int employeePages = 0;
    for (const EmployeeDocumentData &e : data.employees) {
        PrintDocument one;
        one.beginDoc(Orientation::Landscape);
        DrawEmployeeDocument(one, page, e, switches);
        one.endDoc();
        employeePages += one.pageCount();
    }
    return {vehicle.pageCount(), employeePages};
}

// Any other value, Vehicle or out of range, gives the vehicle order.
OrderPrintout OrderPrintChoice::printoutOf(int option)
{
    switch (option) {
    case Complete:
        return OrderPrintout::Complete;
    case Employees:
        return OrderPrintout::Employees;
    case OneEmployee:
        return OrderPrintout::OneEmployee;
    default:
        return OrderPrintout::Vehicle;
    }
}

bool PrintOrderDirect(const OrderDocumentSource &source, OrderPrintout what, const DocumentSwitches &switches,
                      int employee, QPrinter &printer, const QString &title, PrintDocument &document, QString *error)
{
    const Orientation orientation = PrintoutOrientation(what);
    QRect page;
    // Vouchers use the whole sheet. The order documents use the sheet less the configured margins,
    // and stop before any job opens when no rectangle is left.
    if (IsVoucherPrintout(what)) {
        page = wholeSheet(orientation);
    } else {
        const std::optional<QRect> rect =
            marginRect(orientation, marginsFromSettings(source.settings), error);
        if (!rect)
            return false;
        page = *rect;
    }
    // Reading comes before beginDirect, so an error from the builder leaves no print job open.
    const OrderPrintoutData data = BuildOrderPrintout(source, what, switches, employee);
    if (!document.beginDirect(&printer, orientation, title))
        return false;
    DrawOrderPrintout(document, page, data);
    // A refused job shows up at endDoc; its reason goes to error only when the caller passed one.
    if (!document.endDoc()) {
        if (error)
            *error = document.lastError();
        return false;
    }
    return true;
}

} // namespace kalvor
