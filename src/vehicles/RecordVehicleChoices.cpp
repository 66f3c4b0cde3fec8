#include "vehicles/RecordVehicleChoices.h"

#include "core/ListUtil.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"

namespace kalvor {

QString RecordVehicleChoice::item() const
{
    return make + QStringLiteral("||") + plate + QStringLiteral("||") + QString::number(id);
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
