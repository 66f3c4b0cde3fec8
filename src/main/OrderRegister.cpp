#include "main/OrderRegister.h"

#include "core/db/Query.h"
#include "core/db/Transaction.h"

#include <QHash>
#include <QPair>

namespace kalvor {

namespace {

// The register's list with LASTSTANJE left empty; it is filled afterwards.
// The subqueries name the order by the alias A of its table.
const QString kList = QStringLiteral(
    "SELECT DATUM, OZNAKA, (SELECT FIRST 1 VOZACIME FROM VOZACI WHERE idnalog=A.idnalog AND SUV=0) AS VOZAC,"
    "RELACIJA,ZADACA,datvriodlaska,datvripovratka,(SELECT SUM(IZNOS) FROM AKONTACIJA WHERE idnalog=A.IDNALOG) AS AKONT,"
    "datumobrade, (SELECT MIN(STANJEKM) FROM DIONICE WHERE idnalog=A.IDNALOG) AS POCSTANJE,"
    "(SELECT MAX(STANJEKM) FROM DIONICE WHERE idnalog=A.IDNALOG) AS ZAVSTANJE,"
    "(SELECT OZNAKA FROM VOZILO WHERE IDVOZ=A.VOZILOID) AS REG1,(SELECT OZNAKA FROM VOZILO WHERE IDVOZ=A.prikljucnoid) "
    "AS REG2,CAST(NULL AS DOUBLE PRECISION) AS LASTSTANJE,IDNALOG,VOZILOID FROM NALOZI A "
    "WHERE (DATUM>=:D1 AND DATUM<=:D2)");

const QString kByPlate = QStringLiteral(
    " AND ((SELECT OZNAKA FROM VOZILO WHERE IDVOZ=A.VOZILOID)=:RG OR "
    "(SELECT OZNAKA FROM VOZILO WHERE IDVOZ=A.prikljucnoid)=:RG)");
const QString kByDriver =
    QStringLiteral(" AND ((SELECT FIRST 1 VOZACIME FROM VOZACI WHERE idnalog=A.idnalog AND SUV=0)=:RG)");
const QString kOrder = QStringLiteral(" ORDER BY DATUM DESC,10,IDNALOG");

// The highest reading of the vehicle's orders of its latest day before D.
// "DATUM+0" keeps the engine from reading every order before D by the index
// on DATUM (with the statistics an empty new database leaves, it would)
// instead of the vehicle's orders.
const QString kFloor = QStringLiteral(
    "SELECT MAX(D.STANJEKM) FROM NALOZI N JOIN DIONICE D ON D.IDNALOG=N.IDNALOG+0 WHERE N.VOZILOID=:V AND "
    "N.DATUM=(SELECT MAX(N2.DATUM) FROM NALOZI N2 WHERE N2.VOZILOID=:V AND N2.DATUM+0<:D)");
// The highest reading of the vehicle's orders before D, from a floor up.
const QString kAbove = QStringLiteral(
    "SELECT MAX(D.STANJEKM) FROM NALOZI N JOIN DIONICE D ON D.IDNALOG=N.IDNALOG+0 AND D.STANJEKM>=:KM "
    "WHERE N.VOZILOID=:V AND N.DATUM+0<:D");
// The same over every section, when the latest earlier day has no reading.
const QString kAll = QStringLiteral(
    "SELECT MAX(D.STANJEKM) FROM NALOZI N JOIN DIONICE D ON D.IDNALOG=N.IDNALOG+0 WHERE N.VOZILOID=:V AND "
    "N.DATUM+0<:D");

constexpr int kLastColumn = 13;
constexpr int kVehicleColumn = 15;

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
        QVector<QVariant> vehicles;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < kVehicleColumn; ++i)
                row << q.value(i);
            vehicles << q.value(kVehicleColumn);
            result.rows << row;
        }
        q.close();

        db::Query floor(read, kFloor), above(read, kAbove), all(read, kAll);
        QHash<QPair<int, qint64>, QVariant> known; // (vehicle, day) -> LASTSTANJE
        for (qsizetype r = 0; r < result.rows.size(); ++r) {
            const QVariant vehicle = vehicles.at(r);
            const QDate day = result.rows.at(r).at(0).toDate();
            if (vehicle.isNull() || !day.isValid())
                continue; // no earlier order of the same vehicle can match
            const QPair<int, qint64> key(vehicle.toInt(), day.toJulianDay());
            if (!known.contains(key)) {
                floor.bind(QStringLiteral("V"), vehicle).bind(QStringLiteral("D"), day);
                const QVariant km = floor.scalar();
                db::Query &rest = km.isNull() ? all : above;
                rest.bind(QStringLiteral("V"), vehicle).bind(QStringLiteral("D"), day);
                if (!km.isNull())
                    rest.bind(QStringLiteral("KM"), km);
                known.insert(key, rest.scalar());
            }
            result.rows[r][kLastColumn] = known.value(key);
        }
    }
    guard.commit();
    return result;
}

} // namespace kalvor
