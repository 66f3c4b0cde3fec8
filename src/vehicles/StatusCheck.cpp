#include "vehicles/StatusCheck.h"

#include "core/Amounts.h"
#include "core/Settings.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace kalvor {

namespace {

const int kForecastWindowDays = 90;

// The vehicles that have records (made distinct before each is looked up
// once), with their plates and makes and their last recorded readings
// (LastOdometerReading's figure, 0 without one), and beside each its records
// that the check lists or forecasts, in one statement over every vehicle
// instead of several per vehicle:
// - FLOORS: the highest reading of each vehicle's orders of its latest order
//   date (the first key of the vehicle in the descending NALOZI_FAST5), below
//   which the vehicle's highest reading cannot be; without one, a floor below
//   every reading;
// - READINGS: the highest section of the vehicle's orders from that floor
//   up, each order looked at in DIONICE_FAST1 (IDNALOG, STANJEKM) from the
//   floor on ("+0" keeps the engine from walking every section first, as it
//   would with the index statistics that an empty new database leaves);
// - the records of each vehicle: those due by date or within the margin of
//   the reading (DUE 1), and with the forecast the services further ahead
//   (DUE 0), in the order of the rows in the table, as a look-up of the
//   vehicle's records by its index finds them.
// A record without any vehicle id belongs to no vehicle to compare with.
const QString kStatusRows = QStringLiteral(
    "WITH V AS (SELECT DISTINCT VOZILOID FROM VEVID WHERE VOZILOID IS NOT NULL), "
    "FLOORS AS (SELECT V.VOZILOID,COALESCE((SELECT MAX(D.STANJEKM) FROM NALOZI N JOIN DIONICE D "
    "ON D.IDNALOG=N.IDNALOG+0 WHERE N.VOZILOID=V.VOZILOID AND N.DATUM=(SELECT MAX(N2.DATUM) FROM NALOZI N2 "
    "WHERE N2.VOZILOID=V.VOZILOID)),-1E300) AS FLOORKM FROM V), "
    "READINGS AS (SELECT F.VOZILOID,MAX(D.STANJEKM) AS KM FROM FLOORS F JOIN NALOZI N ON N.VOZILOID=F.VOZILOID "
    "JOIN DIONICE D ON D.IDNALOG=N.IDNALOG+0 AND D.STANJEKM>=F.FLOORKM GROUP BY F.VOZILOID), "
    "C AS (SELECT V.VOZILOID,VOZILO.OZNAKA,VOZILO.MARKAITIP,COALESCE(R.KM,0) AS KM FROM V "
    "LEFT JOIN VOZILO ON VOZILO.IDVOZ=V.VOZILOID LEFT JOIN READINGS R ON R.VOZILOID=V.VOZILOID) "
    "SELECT C.VOZILOID AS C_VOZILOID,C.OZNAKA AS C_OZNAKA,C.MARKAITIP AS C_MARKAITIP,C.KM AS C_KM,"
    "CASE WHEN %1 THEN 1 ELSE 0 END AS C_DUE,E.* FROM C LEFT JOIN VEVID E ON E.VOZILOID=C.VOZILOID%2 "
    "AND (%1%3) ORDER BY C.VOZILOID,E.RDB$DB_KEY");
// Due by date (passed, or within the days ahead) or by the odometer.
const QString kDueCondition = QStringLiteral(
    "( ((E.DDO IS NOT NULL) AND ((E.DDO<=:D1) OR (E.DDO>=:D1 AND E.DDO<=:D2)))"
    "  OR ((E.STANJEKM2 IS NOT NULL) AND (E.STANJEKM2>=C.KM-:MARGIN AND E.STANJEKM2<=C.KM+:MARGIN)) )");
// Services still further ahead than the margin, for the forecast.
const QString kAheadCondition =
    QStringLiteral(" OR (E.TIP=0 AND E.STANJEKM2 IS NOT NULL AND E.STANJEKM2>C.KM+:MARGIN)");

const QString kAverageKm = QStringLiteral(
    "SELECT MIN(D.STANJEKM),MAX(D.STANJEKM),MIN(N.DATUM) FROM NALOZI N JOIN DIONICE D ON D.IDNALOG=N.IDNALOG+0 "
    "WHERE N.VOZILOID=:IDV AND N.DATUM>:D0 AND N.DATUM<=:D1 AND D.STANJEKM>0");
// The same figures of every vehicle with orders in the window at once.
const QString kAverageKmOfAll = QStringLiteral(
    "SELECT N.VOZILOID,MIN(D.STANJEKM),MAX(D.STANJEKM),MIN(N.DATUM) FROM NALOZI N "
    "JOIN DIONICE D ON D.IDNALOG=N.IDNALOG+0 WHERE N.DATUM>:D0 AND N.DATUM<=:D1 AND D.STANJEKM>0 "
    "GROUP BY N.VOZILOID");

// Kilometres per day from the lowest and highest reading and the first day
// of the window's orders; none without two different readings.
std::optional<double> perDayFrom(const QVariant &lowest, const QVariant &highest, const QVariant &firstDay,
                                 const QDate &today)
{
    if (lowest.isNull())
        return std::nullopt;
    const double km = highest.toDouble() - lowest.toDouble();
    if (km <= 0)
        return std::nullopt;
    const qint64 days = std::max<qint64>(1, firstDay.toDate().daysTo(today));
    return km / double(days);
}

// Runs the prepared statement kAverageKm for a vehicle.
std::optional<double> averageKmPerDay(db::Query &q, int vehicleId, const QDate &today)
{
    q.bind(QStringLiteral("IDV"), vehicleId);
    q.bind(QStringLiteral("D0"), today.addDays(-kForecastWindowDays));
    q.bind(QStringLiteral("D1"), today);
    q.open();
    QVariantList row;
    if (q.next())
        row = {q.value(0), q.value(1), q.value(2)};
    q.close();
    if (row.isEmpty())
        return std::nullopt;
    return perDayFrom(row.at(0), row.at(1), row.at(2), today);
}

// The average kilometres per day of every vehicle with orders in the window.
QHash<int, double> averageKmPerDayOfAll(db::Transaction &transaction, const QDate &today)
{
    QHash<int, double> perDay;
    db::Query q(transaction, kAverageKmOfAll);
    q.bind(QStringLiteral("D0"), today.addDays(-kForecastWindowDays));
    q.bind(QStringLiteral("D1"), today);
    q.open();
    while (q.next()) {
        if (q.isNull(0))
            continue;
        if (const std::optional<double> figure = perDayFrom(q.value(1), q.value(2), q.value(3), today))
            perDay.insert(q.value(0).toInt(), *figure);
    }
    return perDay;
}

struct CheckedVehicle
{
    int id = -1;
    QString plate;
    QString makeAndModel;
    double currentKm = 0;
};

DueItem makeItem(const PeriodicRecord &record, const CheckedVehicle &vehicle, const StatusCheckOptions &options)
{
    DueItem item;
    item.id = record.id;
    item.record = record;
    item.plate = vehicle.plate;
    item.makeAndModel = vehicle.makeAndModel;
    item.currentKm = vehicle.currentKm;
    // A record without a next date or a next reading is not due by it (a
    // missing reading read as 0 would make every record of a vehicle without
    // readings due by the odometer).
    const QDateTime from(options.today, QTime(0, 0));
    const QDateTime to(options.today.addDays(options.days), QTime(0, 0));
    item.dateDue = record.ddo && *record.ddo >= from && *record.ddo <= to;
    item.kmDue = record.stanjeKm2 && vehicle.currentKm - options.margin <= *record.stanjeKm2
        && *record.stanjeKm2 <= vehicle.currentKm + options.margin;
    return item;
}

// Appends a vehicle's items: those due in the order found, then, with a
// forecast figure, the forecast day of each service due by kilometres and
// the services ahead (by their next-service reading) whose forecast day
// falls within the days ahead.
void appendVehicleItems(QVector<DueItem> &items, const CheckedVehicle &vehicle, const QVector<PeriodicRecord> &due,
                        QVector<PeriodicRecord> ahead, const std::optional<double> &perDay,
                        const StatusCheckOptions &options)
{
    for (const PeriodicRecord &record : due) {
        DueItem item = makeItem(record, vehicle, options);
        if (perDay && record.kind == PeriodicKind::Service && record.stanjeKm2)
            item.forecastDay = ForecastDueDay(options.today, vehicle.currentKm, *record.stanjeKm2, *perDay);
        items.append(item);
    }
    if (!perDay)
        return;
    std::stable_sort(ahead.begin(), ahead.end(), [](const PeriodicRecord &a, const PeriodicRecord &b) {
        return *a.stanjeKm2 != *b.stanjeKm2 ? *a.stanjeKm2 < *b.stanjeKm2 : a.id < b.id;
    });
    for (const PeriodicRecord &record : ahead) {
        const QDate day = ForecastDueDay(options.today, vehicle.currentKm, *record.stanjeKm2, *perDay);
        if (day > options.today.addDays(options.days))
            continue;
        DueItem item = makeItem(record, vehicle, options);
        item.forecastDay = day;
        item.foundByForecast = true;
        items.append(item);
    }
}

} // namespace

StatusCheckOptions StatusCheckOptions::fromSettings(const Settings &settings, std::optional<PeriodicKind> kind,
                                                    const QDate &today)
{
    StatusCheckOptions options;
    options.kind = kind;
    options.today = today;
    options.days = settings.integer(QStringLiteral("BrojDanaDelta"));
    options.margin = settings.integer(QStringLiteral("BrojKmDelta"));
    return options;
}

QVector<DueItem> RunStatusCheck(db::Transaction &transaction, const StatusCheckOptions &options)
{
    db::TransactionGuard guard(transaction);
    QVector<DueItem> items;
    const bool forecastServices = options.forecast && (!options.kind || *options.kind == PeriodicKind::Service);
    const QHash<int, double> perDay =
        forecastServices ? averageKmPerDayOfAll(transaction, options.today) : QHash<int, double>();
    db::Query q(transaction, kStatusRows.arg(kDueCondition, options.kind ? QStringLiteral(" AND E.TIP=:K") : QString(),
                                             forecastServices ? kAheadCondition : QString()));
    if (options.kind)
        q.bind(QStringLiteral("K"), int(*options.kind));
    q.bind(QStringLiteral("D1"), QDateTime(options.today, QTime(0, 0)));
    q.bind(QStringLiteral("D2"), QDateTime(options.today.addDays(options.days), QTime(0, 0)));
    q.bind(QStringLiteral("MARGIN"), double(options.margin));
    q.open();
    std::optional<CheckedVehicle> vehicle; // the vehicle of the rows read
    QVector<PeriodicRecord> due, ahead;
    const auto flush = [&] {
        if (vehicle)
            appendVehicleItems(items, *vehicle, due, ahead,
                               perDay.contains(vehicle->id) ? std::optional<double>(perDay.value(vehicle->id))
                                                            : std::nullopt,
                               options);
        due.clear();
        ahead.clear();
    };
    const PeriodicRecord::Columns columns(q);
    while (q.next()) {
        const int id = q.value(0).toInt();
        if (!vehicle || id != vehicle->id) {
            flush();
            vehicle = CheckedVehicle{id, q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble()};
        }
        // A vehicle none of whose records is listed.
        if (q.isNull(columns.idev))
            continue;
        (q.value(4).toInt() == 1 ? due : ahead).append(PeriodicRecord::fromQuery(q, columns));
    }
    flush();
    q.close();
    guard.commit();
    return items;
}

QVector<DueItem> VisibleDueItems(const QVector<DueItem> &items, bool showAll)
{
    QVector<DueItem> visible;
    for (const DueItem &item : items)
        if (showAll || !item.record.done)
            visible.append(item);
    return visible;
}

bool AnyVisibleDueItem(db::Transaction &transaction, const StatusCheckOptions &options)
{
    db::TransactionGuard guard(transaction);
    bool found = false;
    {
        // Due by date: DDO up to the last of the days ahead, as the check's
        // "DDO<=today OR (DDO>=today AND DDO<=today + days)"; not done.
        db::Query q(transaction,
                    QStringLiteral("SELECT FIRST 1 IDEV FROM VEVID WHERE VOZILOID IS NOT NULL AND DDO IS NOT NULL "
                                   "AND DDO<=:D2 AND (ALERT IS NULL OR ALERT<>1)")
                        + (options.kind ? QStringLiteral(" AND TIP=:K") : QString()));
        q.bind(QStringLiteral("D2"), QDateTime(options.today.addDays(options.days), QTime(0, 0)));
        if (options.kind)
            q.bind(QStringLiteral("K"), int(*options.kind));
        found = !q.scalar().isNull();
    }
    if (!found)
        found = !VisibleDueItems(RunStatusCheck(transaction, options), false).isEmpty();
    guard.commit();
    return found;
}

std::optional<double> AverageKmPerDay(db::Transaction &transaction, int vehicleId, const QDate &today)
{
    db::TransactionGuard guard(transaction);
    std::optional<double> perDay;
    {
        db::Query q(transaction, kAverageKm);
        perDay = averageKmPerDay(q, vehicleId, today);
    }
    guard.commit();
    return perDay;
}

QDate ForecastDueDay(const QDate &today, double currentKm, double dueKm, double kmPerDay)
{
    if (dueKm <= currentKm || kmPerDay <= 0)
        return today;
    return today.addDays(qint64(std::ceil((dueKm - currentKm) / kmPerDay)));
}

const QStringList &statusCheckTitles()
{
    static const QStringList titles{QStringLiteral("Vozilo"),    QStringLiteral("Stanje km"),
                                    QStringLiteral("Stavka"),    QStringLiteral("Datum"),
                                    QStringLiteral("Kilometri"), QStringLiteral("?")};
    return titles;
}

DueItemCells dueItemCells(const DueItem &item)
{
    const PeriodicRecord &r = item.record;
    DueItemCells cells;
    cells.vehicle = item.plate + u' ' + item.makeAndModel;
    cells.currentKm = FormatAmountZero(item.currentKm);
    switch (r.kind) {
    case PeriodicKind::Service:
        cells.item = QStringLiteral("Servis - ") + r.opis2;
        break;
    case PeriodicKind::Insurance:
        cells.item = QStringLiteral("Osiguranje [") + periodicTypeText(r.kind, r.podtip) + u']';
        break;
    case PeriodicKind::Registration:
        cells.item = QStringLiteral("Registracija [") + periodicTypeText(r.kind, r.podtip) + u']';
        break;
    }
    // A missing date shows empty.
    cells.dates = periodicDateText(r.dod.date()) + u'-' + (r.ddo ? periodicDateText(r.ddo->date()) : QString());
    if (r.stanjeKm != 0)
        cells.readings = FormatAmountZero(r.stanjeKm);
    if (r.stanjeKm2 && *r.stanjeKm2 != 0)
        cells.readings += u'[' + FormatAmountZero(*r.stanjeKm2) + u']';
    cells.done = r.done ? QStringLiteral("DA") : QStringLiteral("NE");
    if (item.forecastDay)
        cells.forecast = QStringLiteral("predviđeno: oko ") + item.forecastDay->toString(QStringLiteral("dd.MM.yyyy."));
    return cells;
}

} // namespace kalvor
