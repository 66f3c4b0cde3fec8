/*
 * Asks about and carries out the deletion of a travel order. Inside one guarded transaction it
 * first asks OrderDeletionRefusal whether the order may go. It then deletes the order's rows from
 * each dependent table by IDNALOG, commits, and tells the choice-list cache that relations may
 * have changed.
 */
#include "main/OrderDeletion.h"

#include "cash/ClosedPeriods.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "orders/store/OrderChoiceListCache.h"

namespace kalvor {

QString DeleteOrderQuestion(const QString &label)
{
    return QStringLiteral("Jeste li sigurni da želite obrisati nalog ") + label
        + QStringLiteral("?\nNakon brisanja podaci o nalogu više neće biti dostupni!");
}

QString DeleteOrder(db::Transaction &write, int orderId)
{
    static const char *const tables[] = {"NALOZI",     "OBRACUN",  "RACUNI",  "UTOVARIVACI", "VOZACI",
                                         "AKONTACIJA", "BLPROMET", "DIONICE", "NALOGVALUTA", "OMD"};
    db::TransactionGuard guard(write);
    // The refusal is checked inside the guard, so the check and the deletes see the same
    // transaction.
    const QString refusal = OrderDeletionRefusal(write, orderId);
    if (!refusal.isEmpty())
        return refusal + QStringLiteral(" Nalog nije obrisan.");
    for (const char *table : tables) {
        db::Query q(write, QStringLiteral("DELETE FROM %1 WHERE IDNALOG=:ID").arg(QLatin1String(table)));
        q.bind(QStringLiteral("ID"), orderId);
        q.exec();
    }
    // When a DELETE throws, this line is never reached, and the guard does not commit.
    guard.commit();
    // Its relation may have been the last order's with that relation.
    OrderChoiceListCache::noteRelationsChanged();
    return {};
}

} // namespace kalvor
