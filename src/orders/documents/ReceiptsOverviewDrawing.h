#pragma once

#include "orders/documents/OrderDocumentData.h"

#include <QRect>

namespace kalvor {

class DocumentPen;
class PrintDocument;

// The overview of an order's receipts drawn into `area`: the heading, the
// receipts table and the table of totals per currency with the totals.
// `titlePoints` is the size of the two titles. When the receipts table does
// not fit, `doc` (when given) starts a new page and the table goes on there
// under its heading row; without `doc` the rows that do not fit are left out
// and a last row says how many. Returns the bottom of what was drawn.
int DrawReceiptsOverview(DocumentPen &pen, const QRect &area, const ReceiptsOverview &r, double titlePoints,
                         bool noneText, PrintDocument *doc);

} // namespace kalvor
