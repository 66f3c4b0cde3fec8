#include "orders/documents/OrderPrintouts.h"

#include "orders/OrderEditing.h"
#include "orders/documents/CashVoucherDocument.h"
#include "orders/documents/EmployeeOrderDocument.h"
#include "orders/documents/OrderDocumentBuilder.h"
#include "orders/documents/VehicleOrderDocument.h"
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
    return IsVoucherPrintout(what) ? QStringLiteral("Kalvor - ispis uplatnica i isplatnica")
                                   : QStringLiteral("Kalvor - ispis naloga");
}

void DrawOrderPrintout(PrintDocument &doc, const QRect &page, const OrderEditing &editing, OrderPrintout what,
                       const DocumentSwitches &switches, int employee)
{
    const auto employees = [&](bool first) {
        const QVector<EmployeeDocumentData> all = BuildEmployeeDocuments(editing, switches);
        for (int i = 0; i < all.size(); ++i) {
            if (!first || i > 0)
                doc.newPage();
            first = false;
            DrawEmployeeDocument(doc, page, all.at(i), switches);
        }
    };
    switch (what) {
    case OrderPrintout::Vehicle:
        DrawVehicleOrder(doc, page, BuildVehicleOrder(editing), switches);
        break;
    case OrderPrintout::Driver:
        if (auto d = BuildEmployeeDocument(editing, -1, switches))
            DrawEmployeeDocument(doc, page, *d, switches);
        break;
    case OrderPrintout::OneEmployee:
        if (auto d = BuildEmployeeDocument(editing, employee, switches))
            DrawEmployeeDocument(doc, page, *d, switches);
        break;
    case OrderPrintout::Employees:
        employees(true);
        break;
    case OrderPrintout::Complete:
        DrawVehicleOrder(doc, page, BuildVehicleOrder(editing), switches);
        employees(false);
        break;
    case OrderPrintout::VouchersAdvances:
    case OrderPrintout::VouchersOther:
    case OrderPrintout::VouchersAll: {
        const VoucherSelection selection = what == OrderPrintout::VouchersAdvances ? VoucherSelection::Advances
            : what == OrderPrintout::VouchersOther                                 ? VoucherSelection::Other
                                                                                   : VoucherSelection::All;
        DrawCashVouchers(doc, page, BuildCashVouchers(editing), selection, switches.colour);
        break;
    }
    }
}

} // namespace kalvor
