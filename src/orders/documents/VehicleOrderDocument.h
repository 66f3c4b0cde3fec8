#pragma once

#include "orders/documents/OrderDocumentData.h"

#include <QRect>

namespace kalvor {

class PrintDocument;

// Draws the vehicle travel order on the open document, starting on its
// current page: the front with the fuel record, a new page with the record
// of movement, time and work, and with receipts a new page with their
// overview. `page` is the page rectangle (landscape). Nothing is left off:
// fuel rows beyond the form's ten and the route text beyond its two lines
// go on continuation sheets after the front, sections beyond the ruled rows
// on continuation sheets of the movement record, receipts on further sheets
// of the overview; each continuation sheet repeats its form's headings.
void DrawVehicleOrder(PrintDocument &doc, const QRect &page, const VehicleOrderData &d,
                      const DocumentSwitches &switches);

} // namespace kalvor
