#pragma once

#include "vehicles/FuelConsumption.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace kalvor {

namespace db {
class Transaction;
}

// Equipment handed over with a vehicle (`VZADUZENJA`): the issue, and the
// return once there is one.
struct EquipmentIssue
{
    int id = -1;                // IDZ, filled by the database
    QDateTime issued;           // DATUM: the date, plus the time when given
    int vehicleId = -1;         // VOZILOID, -1 when none was chosen
    QString description;        // OPIS
    QString issuedBy;           // ZDJELATNIK
    std::optional<QDateTime> returned; // RAZDUZENO; none while out
    QString returnNote;         // RAZOPIS
    QString returnedBy;         // RDJELATNIK
    QString plate;              // REGOZNAKA (lists only)
};

// The condition of a list: every issue, only those still out, only those
// returned. The vehicle tab offers "Sve" / "Nerazduženo" / "Razduženo", the
// overview "Sve stavke" / "----------" / "Nerazdužene stavke" /
// "Razdužene stavke".
enum class EquipmentCondition { All, NotReturned, Returned };
const QStringList &equipmentTabConditionItems();
const QStringList &equipmentOverviewConditionItems();
EquipmentCondition equipmentOverviewCondition(int position);

// The filters of a list; an issue of the last day counts whatever its time.
struct EquipmentFilter
{
    std::optional<FuelPeriod> period;
    EquipmentCondition condition = EquipmentCondition::All;
    std::optional<int> vehicleId; // the overview's "Vozilo:"; none for all
};

// The statements of the equipment register. Every statement runs in the
// transaction given, started when it is not active and committed at once.
class EquipmentIssues
{
public:
    explicit EquipmentIssues(db::Transaction &transaction) : m_t(transaction) {}

    std::optional<EquipmentIssue> load(int id);
    // Inserts a new issue (id -1) or changes one; without a return the three
    // return fields are written as NULL. Returns the key.
    int save(const EquipmentIssue &issue);
    // "Razduži sa današnjim/jučerašnjim datumom" (a day at midnight) and
    // "Obriši razduženje (zaduženje ostaje!)" (none): only the return time
    // changes.
    void setReturned(int id, const std::optional<QDate> &day);
    void remove(int id);

    // The vehicle tab: the issues of one vehicle, latest first.
    QVector<EquipmentIssue> ofVehicle(int vehicleId, const EquipmentFilter &filter);
    // The overview: the issues of every vehicle (VOZILOID<>0), latest first,
    // and "Prikazano stavki:".
    QVector<EquipmentIssue> overview(const EquipmentFilter &filter);
    int overviewCount(const EquipmentFilter &filter);

private:
    QVector<EquipmentIssue> list(const QString &sql, const EquipmentFilter &filter, std::optional<int> vehicle);

    db::Transaction &m_t;
};

// The overview's list as "Snimi kao .txt" writes it: the title, the time of
// the export (dd.mm.yyyy hh:mm), the date window, the condition and the
// vehicle ("plate  make" or empty for all), the column titles and rows, the
// count (WriteExportFile writes them).
QStringList EquipmentExportLines(const QVector<EquipmentIssue> &rows, const QDateTime &now,
                                 const EquipmentFilter &filter, const QString &conditionItem,
                                 const QString &vehicle);

// "Datum", "Vozilo", "Opis", "Razduženo", "Razduženje - opis" of a row.
QStringList EquipmentOverviewCells(const EquipmentIssue &issue);

} // namespace kalvor
