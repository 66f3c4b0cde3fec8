#pragma once

#include <QString>

namespace kalvor {

namespace db {
class Transaction;
}

// The question "Obriši nalog" asks before an order is deleted.
QString DeleteOrderQuestion(const QString &label);

// Deletes a travel order with everything that hangs on it: the order, its
// settlement, receipts, other staff, drivers, advances, cash entries,
// sections, fixed rates and multi-country text, in one transaction of the
// write transaction object. Commits when it started the transaction; on a
// failure rolls it back and rethrows db::DbError, so that nothing of the
// order is gone. An order with a cash entry in a closed period of the cash
// desk is not deleted: the refusal naming the entry is returned (empty when
// the order was deleted).
QString DeleteOrder(db::Transaction &write, int orderId);

} // namespace kalvor
