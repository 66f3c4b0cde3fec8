#pragma once

#include "orders/store/TravelOrderStore.h"

#include <QSet>
#include <optional>

namespace kalvor {

namespace db {
class Transaction;
}

// An order's cash entries against the closed periods of the cash desk.
struct ClosedCashCheck
{
    // The first entry the save would add, change or delete on a closed day
    // of its currency, named with the reason; the save then writes nothing.
    std::optional<SaveProblem> problem;
    // Stored entries of closed days that the save would write again
    // unchanged: they are left as they are.
    QSet<int> untouched;
};

// Reads the closings and the order's stored entries in the save's
// transaction and checks the entries the save is about to write (`order`,
// with its deleted-row list) for the order with the id.
ClosedCashCheck CheckClosedCash(db::Transaction &t, const TravelOrder &order, int orderId);

} // namespace kalvor
