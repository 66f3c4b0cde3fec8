#pragma once

#include "orders/model/TravelOrder.h"

namespace kalvor {

namespace db {
class Query;
}

// The advance of the current row of a query over AKONTACIJA (all columns).
Advance AdvanceFromRow(const db::Query &q);

// The receipt of the current row of a query over RACUNI (all columns); the
// fuel mark -1 of older versions reads as a tank fill-up.
Receipt ReceiptFromRow(const db::Query &q);

} // namespace kalvor
