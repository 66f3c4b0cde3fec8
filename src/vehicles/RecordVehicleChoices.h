#pragma once

#include <QString>
#include <QVector>

namespace kalvor {

namespace db {
class Transaction;
}

// A vehicle of the choice list of the record dialogs and the overviews'
// "Vozilo:" filter: every vehicle (trailers and inactive ones too) by make.
struct RecordVehicleChoice
{
    int id = -1;
    QString make;  // MARKAITIP
    QString plate; // OZNAKA
    // "MARKAITIP||OZNAKA||IDVOZ".
    QString item() const;
    // The identifier of an item: the integer after the second "||", -1 when
    // it is not one (also for an empty item).
    static int idOfItem(const QString &item);
    // "OZNAKA  MARKAITIP", as the exports name a vehicle.
    QString exportName() const { return plate + QStringLiteral("  ") + make; }
};

QVector<RecordVehicleChoice> LoadRecordVehicleChoices(db::Transaction &transaction);

} // namespace kalvor
