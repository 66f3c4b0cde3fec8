/*
 * Tells whether a stored order is of another kind by reading its TIP column inside a transaction
 * guard.
 */
#include "main/OrderKind.h"

#include "core/db/Query.h"
#include "core/db/Transaction.h"

#include <QVariant>

namespace kalvor {

bool IsOrderOfAnotherKind(db::Transaction &transaction, int orderId)
{
    db::TransactionGuard guard(transaction);
    db::Query q(transaction, QStringLiteral("SELECT TIP FROM NALOZI WHERE IDNALOG=:ID"));
    q.bind(QStringLiteral("ID"), orderId);
    const QVariant kind = q.scalar();
    guard.commit();
    // For example, TIP 2 gives true, while TIP 0 or NULL gives false.
    return !kind.isNull() && kind.toInt() != 0;
}

} // namespace kalvor
