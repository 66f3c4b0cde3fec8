#pragma once

#include "orders/documents/OrderDocumentData.h"

#include <QRect>

namespace kalvor {

class DocumentPen;

// How much of a receipts overview has been drawn: the receipts table up to
// `nextRow`, then the table of totals per currency, then the totals.
struct ReceiptsOverviewProgress
{
    int nextRow = 0;
    bool tableDone = false;
    bool currenciesDone = false;
    bool totalsDone = false;
    bool started() const { return nextRow > 0 || tableDone; }
    bool done() const { return totalsDone; }
};

// The overview of an order's receipts drawn into `area` as far as it fits:
// the heading, the receipts table (rows as tall as their wrapped texts), the
// table of totals per currency and the totals. `titlePoints` is the size of
// the two titles; `noneText` says "NEMA EVIDENTIRANIH RAČUNA VEZANIH UZ
// NALOG!" in place of an empty table. What does not fit is left in
// `progress`, to be drawn by a further call into the area of a continuation
// sheet: the receipts table goes on under its heading row, and the currency
// table and the totals are never split. Returns the bottom of what was drawn.
int DrawReceiptsOverview(DocumentPen &pen, const QRect &area, const ReceiptsOverview &r, double titlePoints,
                         bool noneText, ReceiptsOverviewProgress &progress);

} // namespace kalvor
