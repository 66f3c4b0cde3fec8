/*
 * Loads every row of `VOZILO` as a choice of id, make and plate, in the order CroatianOrder builds
 * for MARKAITIP. It also turns a choice into one item text and reads the id back out of such a
 * text.
 */
#include "vehicles/RecordVehicleChoices.h"

#include "core/ListUtil.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"

namespace kalvor {

QString RecordVehicleChoice::item() const
{
    // The item has the form make "||" plate "||" id; for example, "Golf||ZG-1||17".
    return make + QStringLiteral("||") + plate + QStringLiteral("||") + QString::number(id);
}

int RecordVehicleChoice::idOfItem(const QString &item)
{
    // Looks for the second "||" after the first and reads everything behind it as a number:
    // "Golf||ZG-1||17" gives 17. A text with fewer than two separators, or with no number at the
    // end, gives -1.
    const int second = item.indexOf(QStringLiteral("||"), item.indexOf(QStringLiteral("||")) + 2);
    if (item.indexOf(QStringLiteral("||")) < 0 || second < 0)
        return -1;
    bool ok = false;
    const int id = item.mid(second + 2).trimmed().toInt(&ok);
    return ok ? id : -1;
}

QVector<RecordVehicleChoice> LoadRecordVehicleChoices(db::Transaction &transaction)
{
    db::TransactionGuard guard(transaction);
    QVector<RecordVehicleChoice> vehicles;
    {
        db::Query q(transaction, QStringLiteral("SELECT * FROM VOZILO ORDER BY ")
                                     + CroatianOrder(QStringLiteral("MARKAITIP"), 40));
        q.open();
        while (q.next())
            vehicles.append({q.value(QStringLiteral("IDVOZ")).toInt(), q.value(QStringLiteral("MARKAITIP")).toString(),
                             q.value(QStringLiteral("OZNAKA")).toString()});
    }
    guard.commit();
    return vehicles;
}

} // namespace kalvor
