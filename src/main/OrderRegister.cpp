#include "main/OrderRegister.h"

#include "core/db/PlannedQuery.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"

#include <QHash>
#include <QMap>
#include <optional>

namespace kalvor {

namespace {

// The register's list with REG1, REG2 and LASTSTANJE left empty; they are
// filled afterwards. The subqueries name the order by the alias A of its
// table.
const QString kList = QStringLiteral(
    "SELECT DATUM, OZNAKA, (SELECT FIRST 1 VOZACIME FROM VOZACI WHERE idnalog=A.idnalog AND SUV=0) AS VOZAC,"
    "RELACIJA,ZADACA,datvriodlaska,datvripovratka,(SELECT SUM(IZNOS) FROM AKONTACIJA WHERE idnalog=A.IDNALOG) AS AKONT,"
    "datumobrade, (SELECT MIN(STANJEKM) FROM DIONICE WHERE idnalog=A.IDNALOG) AS POCSTANJE,"
    "(SELECT MAX(STANJEKM) FROM DIONICE WHERE idnalog=A.IDNALOG) AS ZAVSTANJE,"
    "CAST(NULL AS VARCHAR(1)) AS REG1,CAST(NULL AS VARCHAR(1)) AS REG2,"
    "CAST(NULL AS DOUBLE PRECISION) AS LASTSTANJE,IDNALOG,VOZILOID,PRIKLJUCNOID FROM NALOZI A "
    "WHERE (DATUM>=:D1 AND DATUM<=:D2)");

// The plates of the vehicles, REG1 and REG2 of the list: a vehicle has few
// rows, a year of orders has thousands that would each look theirs up.
const QString kPlates = QStringLiteral("SELECT IDVOZ, OZNAKA FROM VOZILO");

const QString kByPlate = QStringLiteral(
    " AND ((SELECT OZNAKA FROM VOZILO WHERE IDVOZ=A.VOZILOID)=:RG OR "
    "(SELECT OZNAKA FROM VOZILO WHERE IDVOZ=A.prikljucnoid)=:RG)");
const QString kByDriver =
    QStringLiteral(" AND ((SELECT FIRST 1 VOZACIME FROM VOZACI WHERE idnalog=A.idnalog AND SUV=0)=:RG)");
const QString kOrder = QStringLiteral(" ORDER BY DATUM DESC,10,IDNALOG");

// Every order of the period (whatever the condition: an order of another
// driver still carries the vehicle's readings) with its highest reading;
// with the condition "all orders" the list has them already.
const QString kPeriodReadings = QStringLiteral(
    "SELECT N.VOZILOID, N.DATUM, (SELECT MAX(D.STANJEKM) FROM DIONICE D WHERE D.IDNALOG=N.IDNALOG) FROM NALOZI N "
    "WHERE N.DATUM>=:D1 AND N.DATUM<=:D2 AND N.VOZILOID IS NOT NULL");

// The highest reading of the vehicle's orders dated from W to before D.
const QString kWindow = QStringLiteral(
    "SELECT MAX(D.STANJEKM) FROM NALOZI N JOIN DIONICE D ON D.IDNALOG=N.IDNALOG+0 "
    "WHERE N.VOZILOID=:V AND N.DATUM<:D AND N.DATUM>=:W");
// The highest reading of the vehicle's orders before D, from a reading up:
// each order is looked at in DIONICE_FAST1 (IDNALOG, STANJEKM) from that
// reading on, so that only its few top sections are read.
const QString kAbove = QStringLiteral(
    "SELECT MAX(D.STANJEKM) FROM NALOZI N JOIN DIONICE D ON D.IDNALOG=N.IDNALOG+0 AND D.STANJEKM>=:KM "
    "WHERE N.VOZILOID=:V AND N.DATUM<:D");
// The same over every section, for a vehicle without a recent reading.
const QString kAll = QStringLiteral(
    "SELECT MAX(D.STANJEKM) FROM NALOZI N JOIN DIONICE D ON D.IDNALOG=N.IDNALOG+0 "
    "WHERE N.VOZILOID=:V AND N.DATUM<:D");
// The vehicle's orders are found by NALOZI_FAST2 (VOZILOID, DATUM): with
// the statistics an empty new database leaves, the engine would read every
// order of the dates by the index on DATUM instead.
const QString kPlanAll = QStringLiteral(" PLAN JOIN (N INDEX (NALOZI_FAST2), D INDEX (DIONICE_IDX1))");
const QString kPlanAbove = QStringLiteral(" PLAN JOIN (N INDEX (NALOZI_FAST2), D INDEX (DIONICE_FAST1))");

// Windows before the period, in days, where a reading of the vehicle is
// looked for first; the readings grow with time, so the latest one found is
// close to the highest.
constexpr int kWindows[] = {31, 250, 2000};

constexpr int kDayColumn = 0;
constexpr int kEndColumn = 10;
constexpr int kPlateColumn = 11;
constexpr int kTrailerPlateColumn = 12;
constexpr int kLastColumn = 13;
constexpr int kVehicleColumn = 15;
constexpr int kTrailerColumn = 16;

// The higher of two readings, a NULL (an invalid value) being none.
QVariant higher(const QVariant &a, const QVariant &b)
{
    if (a.isNull())
        return b;
    if (b.isNull())
        return a;
    return a.toDouble() >= b.toDouble() ? a : b;
}

} // namespace

ListRows OrderRegisterRows(db::Transaction &read, const QDate &from, const QDate &to, RegisterCondition condition,
                           const QVariant &match)
{
    db::TransactionGuard guard(read);
    ListRows result;
    {
        QString sql = kList;
        if (condition == RegisterCondition::Plate)
            sql += kByPlate;
        else if (condition == RegisterCondition::Driver)
            sql += kByDriver;
        db::Query q(read, sql + kOrder);
        q.bind(QStringLiteral("D1"), from).bind(QStringLiteral("D2"), to);
        if (condition != RegisterCondition::All)
            q.bind(QStringLiteral("RG"), match);
        q.open();
        for (int i = 0; i < kVehicleColumn; ++i)
            result.columns << q.columnName(i);
        QVector<QVariant> vehicles, trailers;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < kVehicleColumn; ++i)
                row << q.value(i);
            vehicles << q.value(kVehicleColumn);
            trailers << q.value(kTrailerColumn);
            result.rows << row;
        }
        q.close();
        if (result.rows.isEmpty()) {
            guard.commit();
            return result;
        }

        // The plates of the vehicle and of the trailer (NULL where the id is
        // none or names no vehicle).
        QHash<int, QVariant> plates;
        {
            db::Query vehicle(read, kPlates);
            vehicle.open();
            while (vehicle.next())
                plates.insert(vehicle.value(0).toInt(), vehicle.value(1));
        }
        const auto plateOf = [&](const QVariant &id) {
            return id.isNull() ? QVariant() : plates.value(id.toInt());
        };
        for (qsizetype r = 0; r < result.rows.size(); ++r) {
            result.rows[r][kPlateColumn] = plateOf(vehicles.at(r));
            result.rows[r][kTrailerPlateColumn] = plateOf(trailers.at(r));
        }

        // The highest reading of each vehicle's orders of each day of the
        // period.
        QHash<int, QMap<qint64, QVariant>> days;
        const auto addDay = [&days](const QVariant &vehicle, const QVariant &day, const QVariant &km) {
            QVariant &highest = days[vehicle.toInt()][day.toDate().toJulianDay()];
            highest = higher(highest, km);
        };
        if (condition == RegisterCondition::All) {
            for (qsizetype r = 0; r < result.rows.size(); ++r)
                if (!vehicles.at(r).isNull())
                    addDay(vehicles.at(r), result.rows.at(r).at(kDayColumn), result.rows.at(r).at(kEndColumn));
        } else {
            db::Query period(read, kPeriodReadings);
            period.bind(QStringLiteral("D1"), from).bind(QStringLiteral("D2"), to);
            period.open();
            while (period.next())
                addDay(period.value(0), period.value(1), period.value(2));
        }

        // LASTSTANJE of a vehicle on a day: the highest of its readings
        // before the period and of its days of the period before that day.
        db::PlannedQuery window(read, kWindow, kPlanAll), above(read, kAbove, kPlanAbove), all(read, kAll, kPlanAll);
        QHash<int, QVariant> before; // vehicle -> highest reading before the period
        for (qsizetype r = 0; r < result.rows.size(); ++r) {
            const QVariant vehicle = vehicles.at(r);
            const QDate day = result.rows.at(r).at(0).toDate();
            if (vehicle.isNull() || !day.isValid())
                continue; // no earlier order of the same vehicle can match
            const int id = vehicle.toInt();
            if (!before.contains(id)) {
                const QVariantMap values{{QStringLiteral("V"), id}, {QStringLiteral("D"), from}};
                QVariant floor;
                for (int width : kWindows) {
                    QVariantMap inWindow = values;
                    inWindow.insert(QStringLiteral("W"), from.addDays(-width));
                    floor = window.scalar(inWindow);
                    if (!floor.isNull())
                        break;
                }
                if (floor.isNull()) {
                    before.insert(id, all.scalar(values));
                } else {
                    QVariantMap fromFloor = values;
                    fromFloor.insert(QStringLiteral("KM"), floor);
                    before.insert(id, above.scalar(fromFloor));
                }
            }
            QVariant last = before.value(id);
            const QMap<qint64, QVariant> &vehicleDays = days[id];
            for (auto it = vehicleDays.cbegin(); it != vehicleDays.cend() && it.key() < day.toJulianDay(); ++it)
                last = higher(last, it.value());
            result.rows[r][kLastColumn] = last;
        }
    }
    guard.commit();
    return result;
}

} // namespace kalvor
