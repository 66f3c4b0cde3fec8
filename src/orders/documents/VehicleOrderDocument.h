#pragma once

#include "orders/documents/OrderDocumentData.h"

#include <QRect>

namespace kalvor {

class PrintDocument;

// Draws the vehicle travel order on the open document, starting on its
// current page: the front with the fuel record, a new page with the record
// of movement, time and work, and with receipts a new page with their
// overview. `page` is the page rectangle (landscape).
void DrawVehicleOrder(PrintDocument &doc, const QRect &page, const VehicleOrderData &d,
                      const DocumentSwitches &switches);

// The pages the vehicle travel order takes: 3 with the receipts page, else 2.
int VehicleOrderPages(const VehicleOrderData &d);

} // namespace kalvor
