#pragma once

#include "vehicles/PeriodicRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace kalvor {

class Settings;

namespace db {
class Transaction;
}

// What the status check compares with: today, the days ahead
// (`BrojDanaDelta`) and the kilometre margin (`BrojKmDelta`), one kind or
// every kind, and whether services due by kilometres are also forecast.
struct StatusCheckOptions
{
    std::optional<PeriodicKind> kind; // none: every kind
    QDate today;
    int days = 7;
    int margin = 500;
    bool forecast = false;

    // Days ahead and margin from the settings (7 and 500 where they hold no
    // whole number).
    static StatusCheckOptions fromSettings(const Settings &settings, std::optional<PeriodicKind> kind,
                                           const QDate &today);
};

// One record that the check found.
struct DueItem
{
    int id = -1; // IDEV of the record: the key of the item's row
    PeriodicRecord record;
    QString plate;
    QString makeAndModel;
    double currentKm = 0;  // the vehicle's last recorded reading, 0 without one
    bool dateDue = false;  // today <= DDO <= today + days ahead
    bool kmDue = false;    // current reading - margin <= STANJEKM2 <= current reading + margin
    // The day a service due by kilometres will probably fall due, from the
    // vehicle's average kilometres per day; none when it cannot be told.
    std::optional<QDate> forecastDay;
    // Found only because its forecast day falls inside the days ahead.
    bool foundByForecast = false;
};

// The check: the records whose date has passed or falls within the days
// ahead, or whose next-service reading lies within the margin of the
// vehicle's current reading, vehicle by vehicle, in the order they were
// found. With `forecast`, each service due by kilometres also gets its
// forecast day, and a service whose forecast day falls within the days
// ahead is listed (after the vehicle's other items) though the kilometres
// have not come near yet. The vehicles are those with records, by their id;
// the current reading is LastOdometerReading's. One statement finds every
// vehicle's reading and records at once (and one more the forecast's
// kilometres per day), instead of a few statements per vehicle. Runs in
// `transaction`, starting and committing it when it is not active.
QVector<DueItem> RunStatusCheck(db::Transaction &transaction, const StatusCheckOptions &options);

// The items the list shows: those not marked done, or every item with
// "Prikaži sve stavke - i riješene/obavljene".
QVector<DueItem> VisibleDueItems(const QVector<DueItem> &items, bool showAll);

// Whether the check lists anything not marked done, as
// !VisibleDueItems(RunStatusCheck(transaction, options), false).isEmpty()
// tells, for the alert of the program's start: a record of a vehicle that
// is not done and whose date has passed or falls within the days ahead is
// looked for first, which needs no vehicle's reading; only without one is
// the whole check run. Runs in `transaction`, starting and committing it
// when it is not active.
bool AnyVisibleDueItem(db::Transaction &transaction, const StatusCheckOptions &options);

// A vehicle's average kilometres per day over its orders (as vehicle) of
// the 90 days up to `today`: the highest minus the lowest section reading
// of those orders, over the days from the first of them to `today` (at
// least one). None without two different readings. The orders are reached
// from the vehicle and their date ("+0" keeps the engine from walking every
// section first, as it would with the statistics of a new database).
std::optional<double> AverageKmPerDay(db::Transaction &transaction, int vehicleId, const QDate &today);
// The day a reading of `dueKm` will probably be reached from `currentKm` at
// `kmPerDay`: today when it is reached already.
QDate ForecastDueDay(const QDate &today, double currentKm, double dueKm, double kmPerDay);

// The texts of an item as the list shows them.
struct DueItemCells
{
    QString vehicle;   // "Vozilo": plate, one blank, make and model
    QString currentKm; // "Stanje km"
    QString item;      // "Stavka"
    QString dates;     // "Datum": DOD-DDO
    QString readings;  // "Kilometri": STANJEKM[STANJEKM2]
    QString done;      // "?": "DA" or "NE"
    QString forecast;  // "predviđeno: oko dd.mm.yyyy." or empty
};
DueItemCells dueItemCells(const DueItem &item);
// "Vozilo", "Stanje km", "Stavka", "Datum", "Kilometri", "?".
const QStringList &statusCheckTitles();

} // namespace kalvor
