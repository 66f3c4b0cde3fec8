#pragma once

#include "orders/model/TravelOrder.h"

#include <QString>

namespace kalvor {

namespace db {
class Query;
}

// A column of the current row as text, and as a whole number (`fallback`
// when it is NULL).
QString RowText(const db::Query &q, const char *column);
int RowInteger(const db::Query &q, const char *column, int fallback = -1);

// The advance of the current row of a query over AKONTACIJA (all columns).
Advance AdvanceFromRow(const db::Query &q);

// The receipt of the current row of a query over RACUNI (all columns); the
// fuel mark -1 of older versions reads as a tank fill-up.
Receipt ReceiptFromRow(const db::Query &q);

} // namespace kalvor
