/*
 * Classifies printout kinds into cash vouchers (portrait) and order documents (landscape), which
 * sets their orientation and job title. A printout is read in one step and drawn in another, so a
 * database error can only come before any page is drawn. BuildOrderPrintout fills only the parts
 * its kind needs. DrawOrderPrintout draws either the vouchers alone or the vehicle order followed
 * by the employees' documents.
 */
#include "orders/documents/OrderPrintouts.h"

#include "orders/documents/CashVoucherDocument.h"
#include "orders/documents/EmployeeOrderDocument.h"
#include "orders/documents/OrderDocumentBuilder.h"
#include "orders/documents/VehicleOrderDocument.h"
#include "print/JobTitles.h"
#include "print/PrintDocument.h"

namespace kalvor {

bool IsVoucherPrintout(OrderPrintout what)
{
    return what == OrderPrintout::VouchersAdvances || what == OrderPrintout::VouchersOther
        || what == OrderPrintout::VouchersAll;
}

Orientation PrintoutOrientation(OrderPrintout what)
{
    return IsVoucherPrintout(what) ? Orientation::Portrait : Orientation::Landscape;
}

QString PrintoutTitle(OrderPrintout what)
{
    return IsVoucherPrintout(what) ? kJobCashVouchers : kJobOrderDocuments;
}

bool NothingToPrint(const OrderDocumentSource &source, OrderPrintout what)
{
    // Only kinds made wholly of employee documents count here. Complete still has the vehicle
    // order to print when the employee list is empty.
    const bool employeesOnly =
        what == OrderPrintout::Driver || what == OrderPrintout::Employees || what == OrderPrintout::OneEmployee;
    return employeesOnly && source.order.employees().isEmpty();
}

QString NothingToPrintMessage()
{
    return QStringLiteral("Nalog nema djelatnika: nema se što ispisati.");
}

OrderPrintoutData BuildOrderPrintout(const OrderDocumentSource &source, OrderPrintout what,
                                     const DocumentSwitches &switches, int employee)
{
    OrderPrintoutData data;
    data.what = what;
    data.switches = switches;
    switch (what) {
    case OrderPrintout::Vehicle:
        data.vehicle = BuildVehicleOrder(source);
        break;
    case OrderPrintout::Driver:
    case OrderPrintout::OneEmployee:
        // Driver passes -1, which the builder takes as the first employee printed alone under
        // "ND". With no such employee, nothing is appended and employees stays empty, so nothing
        // is drawn.
        if (auto d = BuildEmployeeDocument(source, what == OrderPrintout::Driver ? -1 : employee, switches))
            data.employees.append(*d);
        break;
    case OrderPrintout::Employees:
        data.employees = BuildEmployeeDocuments(source, switches);
        break;
    case OrderPrintout::Complete:
        data.vehicle = BuildVehicleOrder(source);
        data.employees = BuildEmployeeDocuments(source, switches);
        break;
    case OrderPrintout::VouchersAdvances:
    case OrderPrintout::VouchersOther:
    case OrderPrintout::VouchersAll:
        // All three voucher kinds read every voucher. The choice between advances, other entries
        // or both is made only when drawing.
        data.vouchers = BuildCashVouchers(source);
        break;
    }
    return data;
}

void DrawOrderPrintout(PrintDocument &doc, const QRect &page, const OrderPrintoutData &data)
{
    if (IsVoucherPrintout(data.what)) {
        // VouchersAll, the only kind left, falls through to the last branch.
        const VoucherSelection selection = data.what == OrderPrintout::VouchersAdvances ? VoucherSelection::Advances
            : data.what == OrderPrintout::VouchersOther                                 ? VoucherSelection::Other
                                                                                        : VoucherSelection::All;
        DrawCashVouchers(doc, page, data.vouchers, selection, data.switches.colour);
        return;
    }
    // The first document drawn goes on the page the caller opened, and each later one starts a new
    // page. For example, Complete with two employees draws the vehicle order, then newPage before
    // each employee.
    bool first = true;
    if (data.vehicle) {
        DrawVehicleOrder(doc, page, *data.vehicle, data.switches);
        first = false;
    }
    for (const EmployeeDocumentData &e : data.employees) {
        if (!first)
            doc.newPage();
        first = false;
        DrawEmployeeDocument(doc, page, e, data.switches);
    }
}

void DrawOrderPrintout(PrintDocument &doc, const QRect &page, const OrderDocumentSource &source, OrderPrintout what,
                       const DocumentSwitches &switches, int employee)
{
    // The read happens before drawing here too, so a thrown error stops before any page is drawn.
    DrawOrderPrintout(doc, page, BuildOrderPrintout(source, what, switches, employee));
}

} // namespace kalvor
