#pragma once

#include "orders/documents/OrderDocumentData.h"
#include "orders/documents/OrderDocumentSource.h"

namespace kalvor {

// Reads the order open in the editor, with the figures the editor computed
// for it (OrderDocumentSource), into the plain values of its documents.

// The vehicle travel order.
VehicleOrderData BuildVehicleOrder(const OrderDocumentSource &source);

// Whether the vehicle travel order has its page of receipts: the order has
// receipts and the settings do not leave the page out.
bool PrintsReceiptsPage(const OrderDocumentSource &source);

// The employee documents of the employee at `position` of the order's
// employee list, labelled "ND-" + (position + 1); a position of -1 stands
// for the first employee printed alone, labelled "ND". Nothing when there
// is no such employee.
std::optional<EmployeeDocumentData> BuildEmployeeDocument(const OrderDocumentSource &source, int position,
                                                          const DocumentSwitches &switches);

// The employee documents of "Nalozi djelatnika": every employee in list order
// with the labels ND-1, ND-2 …, or the one employee labelled "ND".
QVector<EmployeeDocumentData> BuildEmployeeDocuments(const OrderDocumentSource &source,
                                                    const DocumentSwitches &switches);

// The cash vouchers of the order's cash entries, in the order of its cash
// list.
QVector<CashVoucherData> BuildCashVouchers(const OrderDocumentSource &source);

// The text of an advance as the approved-advance box shows it: the total in
// the accounting currency, or with two currencies its base and alternative
// parts.
QString AdvanceBoxText(double total, double base, double alternative, bool twoCurrencies,
                       const QString &baseCode, const QString &alternativeCode);

} // namespace kalvor
