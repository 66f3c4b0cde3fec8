#include "vehicles/StatusCheck.h"

#include "core/Amounts.h"
#include "core/Settings.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "vehicles/LastOdometer.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace kalvor {

const QString kStatusVehiclesAsWritten = QStringLiteral(
    "select distinct voziloid, vozilo.oznaka,vozilo.markaitip from vevid left join vozilo on vozilo.idvoz=vevid.voziloid");
// The vehicle ids made distinct before each is looked up once, instead of
// looking the vehicle up for every record.
const QString kStatusVehicles = QStringLiteral(
    "SELECT V.VOZILOID,VOZILO.OZNAKA,VOZILO.MARKAITIP FROM (SELECT DISTINCT VOZILOID FROM VEVID) V "
    "LEFT JOIN VOZILO ON VOZILO.IDVOZ=V.VOZILOID ORDER BY 1,2,3");

namespace {

const int kForecastWindowDays = 90;

struct CheckedVehicle
{
    int id = -1;
    QString plate;
    QString makeAndModel;
};

QVector<CheckedVehicle> vehiclesWithRecords(db::Transaction &transaction)
{
    QVector<CheckedVehicle> list;
    db::Query q(transaction, kStatusVehicles);
    q.open();
    while (q.next()) {
        // A record without any vehicle id belongs to no vehicle to compare with.
        if (q.isNull(0))
            continue;
        list.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    }
    return list;
}

const QString kAverageKm = QStringLiteral(
    "SELECT MIN(D.STANJEKM),MAX(D.STANJEKM),MIN(N.DATUM) FROM NALOZI N JOIN DIONICE D ON D.IDNALOG=N.IDNALOG+0 "
    "WHERE N.VOZILOID=:IDV AND N.DATUM>:D0 AND N.DATUM<=:D1 AND D.STANJEKM>0");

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
    if (row.isEmpty() || row.at(0).isNull())
        return std::nullopt;
    const double km = row.at(1).toDouble() - row.at(0).toDouble();
    if (km <= 0)
        return std::nullopt;
    const qint64 days = std::max<qint64>(1, row.at(2).toDate().daysTo(today));
    return km / double(days);
}

DueItem makeItem(const PeriodicRecord &record, const CheckedVehicle &vehicle, double currentKm,
                 const StatusCheckOptions &options)
{
    DueItem item;
    item.id = record.id;
    item.record = record;
    item.plate = vehicle.plate;
    item.makeAndModel = vehicle.makeAndModel;
    item.currentKm = currentKm;
    // A record without a next date or a next reading is not due by it (a
    // missing reading read as 0 would make every record of a vehicle without
    // readings due by the odometer).
    const QDateTime from(options.today, QTime(0, 0));
    const QDateTime to(options.today.addDays(options.days), QTime(0, 0));
    item.dateDue = record.ddo && *record.ddo >= from && *record.ddo <= to;
    item.kmDue = record.stanjeKm2 && currentKm - options.margin <= *record.stanjeKm2
        && *record.stanjeKm2 <= currentKm + options.margin;
    return item;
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
    QString sql = QStringLiteral("SELECT * FROM VEVID WHERE VOZILOID=:V");
    if (options.kind)
        sql += QStringLiteral(" AND TIP=:K");
    sql += QStringLiteral(" AND ( ((DDO IS NOT NULL) AND ((DDO<=:D1) OR (DDO>=:D1 AND DDO<=:D2)))"
                          "  OR ((STANJEKM2 IS NOT NULL) AND (STANJEKM2>=:KM1 AND STANJEKM2<=:KM2)) )");
    // Each statement is prepared once and run for every vehicle.
    db::Query due(transaction, sql);
    // Services still further ahead than the margin, for the forecast.
    db::Query ahead(transaction, QStringLiteral("SELECT * FROM VEVID WHERE VOZILOID=:V AND TIP=0 "
                                                "AND STANJEKM2 IS NOT NULL AND STANJEKM2>:KM2 ORDER BY STANJEKM2,IDEV"));
    db::Query average(transaction, kAverageKm);
    for (const CheckedVehicle &vehicle : vehiclesWithRecords(transaction)) {
        const double current = LastOdometerReading(transaction, vehicle.id).km;
        const qsizetype firstOfVehicle = items.size();
        QSet<int> found;
        due.bind(QStringLiteral("V"), vehicle.id);
        if (options.kind)
            due.bind(QStringLiteral("K"), int(*options.kind));
        due.bind(QStringLiteral("D1"), QDateTime(options.today, QTime(0, 0)));
        due.bind(QStringLiteral("D2"), QDateTime(options.today.addDays(options.days), QTime(0, 0)));
        due.bind(QStringLiteral("KM1"), current - options.margin);
        due.bind(QStringLiteral("KM2"), current + options.margin);
        due.open();
        while (due.next()) {
            items.append(makeItem(PeriodicRecord::fromQuery(due), vehicle, current, options));
            found.insert(items.last().record.id);
        }
        due.close();
        if (!forecastServices)
            continue;
        const std::optional<double> perDay = averageKmPerDay(average, vehicle.id, options.today);
        if (!perDay)
            continue;
        for (qsizetype i = firstOfVehicle; i < items.size(); ++i) {
            DueItem &item = items[i];
            if (item.record.kind == PeriodicKind::Service && item.record.stanjeKm2)
                item.forecastDay = ForecastDueDay(options.today, current, *item.record.stanjeKm2, *perDay);
        }
        // Those whose forecast day falls within the days ahead.
        ahead.bind(QStringLiteral("V"), vehicle.id);
        ahead.bind(QStringLiteral("KM2"), current + options.margin);
        ahead.open();
        while (ahead.next()) {
            const PeriodicRecord record = PeriodicRecord::fromQuery(ahead);
            if (found.contains(record.id))
                continue;
            const QDate day = ForecastDueDay(options.today, current, *record.stanjeKm2, *perDay);
            if (day > options.today.addDays(options.days))
                continue;
            DueItem item = makeItem(record, vehicle, current, options);
            item.forecastDay = day;
            item.foundByForecast = true;
            items.append(item);
        }
        ahead.close();
    }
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
