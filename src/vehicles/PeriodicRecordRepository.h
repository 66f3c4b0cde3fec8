#pragma once

#include "core/RecordRepository.h"
#include "vehicles/PeriodicRecord.h"
#include "vehicles/RecordVehicleChoices.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace kalvor {

class TDataModule1;

// A window of record dates, both days included.
struct PeriodicPeriod
{
    QDate from, to;
};

// The totals below a list: the amount, the working hours and the number of
// records.
struct PeriodicTotals
{
    double amount = 0;
    double hours = 0;
    int count = 0;
};

// The filters of an overview; an empty one filters nothing.
struct PeriodicFilter
{
    std::optional<PeriodicPeriod> period;
    std::optional<QString> company;  // FIRMA: service company or insurer
    std::optional<int> subtype;      // PODTIP: registration kind or insurance type
    std::optional<int> vehicleId;    // VOZILOID
};

// The statements of the services, insurance policies and registrations
// (`VEVID`). Single statements run in the write transaction, each a unit of
// its own that is committed at once or rolled back and rethrown as
// db::DbError; the lists run in the read transaction. Every value reaches
// the database as a parameter.
class PeriodicRecordRepository
{
public:
    explicit PeriodicRecordRepository(TDataModule1 &data) : m_data(data) {}

    // The record with this IDEV; empty when there is none.
    std::optional<PeriodicRecord> load(int id);
    // The running number of a new record of `kind` that happened at `event`:
    // one more than the records of that kind (of every vehicle) that
    // happened earlier.
    int runningNumber(PeriodicKind kind, const QDateTime &event);
    // Inserts a new record (id -1) with its running number, or writes every
    // field of a stored one, which keeps its number. Returns the IDEV;
    // `record` gets the id and the number. A loaded record is written only
    // over the version it was loaded in (RowVersions).
    int save(PeriodicRecord &record);
    void remove(int id);

    // The companies already used for records of the kind, distinct and sorted.
    QStringList companies(PeriodicKind kind);
    // Every vehicle, trailers and inactive ones included, by make and model.
    QVector<RecordVehicleChoice> vehicleChoices();

    // The records of one vehicle, latest first, and their totals.
    QVector<PeriodicRecord> vehicleRecords(PeriodicKind kind, int vehicleId,
                                           const std::optional<PeriodicPeriod> &period);
    PeriodicTotals vehicleTotals(PeriodicKind kind, int vehicleId, const std::optional<PeriodicPeriod> &period);

    // The records of every vehicle under the overview's filters, latest
    // first, and their totals.
    QVector<PeriodicRecord> overview(PeriodicKind kind, const PeriodicFilter &filter);
    PeriodicTotals overviewTotals(PeriodicKind kind, const PeriodicFilter &filter);

    // The marks of the status check: done on a day (or without one), not done.
    void markDone(int id, const std::optional<QDate> &day);
    void markNotDone(int id);

private:
    QVector<PeriodicRecord> readList(const QString &sql, const QVariantMap &params);
    PeriodicTotals readTotals(const QString &sql, const QVariantMap &params);

    TDataModule1 &m_data;
    RowVersions m_versions;
};

} // namespace kalvor
