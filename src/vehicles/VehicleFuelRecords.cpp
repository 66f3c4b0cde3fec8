#include "vehicles/VehicleFuelRecords.h"

#include "core/Amounts.h"
#include "core/Formats.h"
#include "core/ListUtil.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace kalvor {

namespace {

void bindPeriod(db::Query &q, const std::optional<FuelPeriod> &period)
{
    if (period)
        q.bind(QStringLiteral("D1"), period->from).bind(QStringLiteral("D2"), period->to);
}

// The sections are reached from the vehicle's orders (by the indexes on
// vehicle and trailer), "+0" keeping the engine from starting at the
// sections. They are sorted by reading here rather than by the engine,
// which would copy every section's whole row, its route at full length,
// into its sort.
QString sectionsStatement(bool period)
{
    return QStringLiteral("SELECT NALOZI.IDNALOG, NALOZI.OZNAKA, DIONICE.IDDIONICA, DIONICE.STANJEKM, "
                          "DIONICE.DATUM, DIONICE.RELACIJA FROM NALOZI,DIONICE WHERE "
                          "DIONICE.IDNALOG=NALOZI.IDNALOG+0 AND (NALOZI.VOZILOID=:V OR NALOZI.PRIKLJUCNOID=:V)")
        + (period ? QStringLiteral(" AND DIONICE.DATUM>=:D1 AND DIONICE.DATUM<=:D2") : QString());
}

QString purchasesStatement(const FuelPurchaseFilter &filter)
{
    QString pieces;
    if (filter.type != FuelPurchaseType::All)
        pieces += QStringLiteral(" AND RACUNI.BENZIN=:BN");
    if (!filter.kind.isEmpty())
        pieces += QStringLiteral(" AND UPPER(%1)=UPPER(%2)")
                      .arg(CroatianText(QStringLiteral("RACUNI.VRSTAGORIVA"), 60),
                           CroatianText(QStringLiteral(":BV"), int(qMax(qsizetype(60), filter.kind.size()))));
    if (filter.period)
        pieces += QStringLiteral(" AND RACUNI.DATRAC>=:D1 AND RACUNI.DATRAC<=:D2");
    // Only the columns the list shows and sorts by, and the type by which
    // the fill-ups are found among them: the receipts' long texts are
    // neither sorted nor read. The two parts never give the same row (a
    // receipt of an order joins its one order; the second part's rows carry
    // 0 for the order), so they are joined without comparing whole rows.
    // Receipts alike in reading and partner follow by order and key.
    static const QString columns = QStringLiteral(
        "RACUNI.IDRAC,RACUNI.DATRAC,RACUNI.BENZINKM,RACUNI.BENZINKOL,RACUNI.BROJ,RACUNI.IDPARTNER,RACUNI.BENZIN");
    return QStringLiteral("SELECT NALOZI.IDNALOG,NALOZI.OZNAKA,") + columns
        + QStringLiteral(" FROM NALOZI,RACUNI WHERE RACUNI.IDNALOG=NALOZI.IDNALOG+0 AND RACUNI.BENZIN<>0 AND "
                         "(NALOZI.VOZILOID=:V OR NALOZI.PRIKLJUCNOID=:V)")
        + pieces + QStringLiteral(" UNION ALL SELECT 0,CAST('NIJE NALOG' AS VARCHAR(12)),") + columns
        + QStringLiteral(" FROM RACUNI WHERE RACUNI.IDNALOG<0 AND RACUNI.IDNALOG=:NV") + pieces
        + QStringLiteral(" ORDER BY 5 DESC,8 DESC,1 DESC,3 ASC");
}

// The place of a row in the order the engine gives "ORDER BY reading":
// ascending, an empty reading first; rows of one reading by day, then by
// key (the order they were entered in).
struct ReadingOrder
{
    bool hasReading;
    double reading;
    QDate date;
    int id;
    bool operator<(const ReadingOrder &o) const
    {
        return std::tie(hasReading, reading, date, id) < std::tie(o.hasReading, o.reading, o.date, o.id);
    }
};

} // namespace

QVector<VehicleSection> VehicleSections(db::Transaction &transaction, int vehicleId,
                                        const std::optional<FuelPeriod> &period)
{
    db::TransactionGuard guard(transaction);
    QVector<VehicleSection> read;
    std::vector<std::pair<ReadingOrder, qsizetype>> places;
    {
        db::Query q(transaction, sectionsStatement(period.has_value()));
        q.bind(QStringLiteral("V"), vehicleId);
        bindPeriod(q, period);
        q.open();
        while (q.next()) {
            read.append({q.value(2).toInt(), q.value(0).toInt(), q.value(1).toString(), q.value(3).toDouble(),
                         q.value(4).toDate(), q.value(5).toString()});
            const VehicleSection &s = read.constLast();
            places.push_back({{!q.isNull(3), s.odometer, s.date, s.id}, read.size() - 1});
        }
    }
    guard.commit();
    std::sort(places.begin(), places.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    QVector<VehicleSection> rows;
    rows.reserve(read.size());
    for (const auto &place : places)
        rows.append(std::move(read[place.second]));
    return rows;
}

const QStringList &fuelPurchaseTypeItems()
{
    static const QStringList items{QStringLiteral("Svi tipovi"), QStringLiteral("Gorivo - vožnja"),
                                   QStringLiteral("Gorivo - hladnjača (termoking)"), QStringLiteral("Mazivo")};
    return items;
}

QVector<VehiclePurchase> VehiclePurchases(db::Transaction &transaction, int vehicleId,
                                          const FuelPurchaseFilter &filter)
{
    db::TransactionGuard guard(transaction);
    QVector<VehiclePurchase> rows;
    {
        db::Query q(transaction, purchasesStatement(filter));
        q.bind(QStringLiteral("V"), vehicleId).bind(QStringLiteral("NV"), -vehicleId);
        if (filter.type != FuelPurchaseType::All)
            q.bind(QStringLiteral("BN"), filter.type);
        if (!filter.kind.isEmpty())
            q.bind(QStringLiteral("BV"), filter.kind);
        bindPeriod(q, filter.period);
        q.open();
        while (q.next()) {
            VehiclePurchase p;
            p.orderId = q.value(0).toInt();
            p.orderLabel = q.value(1).toString();
            p.id = q.value(2).toInt();
            p.date = q.value(3).toDate();
            p.odometer = q.value(4).toDouble();
            p.hasOdometer = !q.isNull(4);
            p.litres = q.value(5).toDouble();
            p.number = q.value(6).toString();
            p.type = q.value(8).toInt();
            rows.append(p);
        }
    }
    guard.commit();
    return rows;
}

bool PurchasesHoldFillUps(const FuelPurchaseFilter &filter, const std::optional<FuelPeriod> &period)
{
    return filter.type == FuelPurchaseType::All && filter.kind.isEmpty() && filter.period == period;
}

QVector<FuelFillUp> FillUpsAmongPurchases(const QVector<VehiclePurchase> &purchases, int vehicleId)
{
    // The receipts of "Gorivo - vožnja". A receipt of an order whose key is
    // the negated vehicle's is among the purchases twice, under that order
    // and outside an order; it is one fill-up.
    QVector<const VehiclePurchase *> tank;
    for (const VehiclePurchase &p : purchases)
        if (p.type == FuelPurchaseType::Tank && (p.orderId == 0 || p.orderId != -vehicleId))
            tank.append(&p);
    const auto order = [](const VehiclePurchase *p) {
        return ReadingOrder{p->hasOdometer, p->odometer, p->date, p->id};
    };
    std::sort(tank.begin(), tank.end(),
              [&order](const VehiclePurchase *a, const VehiclePurchase *b) { return order(a) < order(b); });
    QVector<FuelFillUp> fillUps;
    fillUps.reserve(tank.size());
    for (const VehiclePurchase *p : tank)
        fillUps.append({p->id, p->date, p->odometer, p->litres});
    return fillUps;
}

QStringList VehiclePurchaseCells(const VehiclePurchase &p)
{
    return {FormatAmountZero(p.odometer), FormatAmount(p.litres), formatShortDate(p.date), p.number, p.orderLabel};
}

double PurchasedLitres(const QVector<VehiclePurchase> &purchases)
{
    double litres = 0;
    for (const VehiclePurchase &p : purchases)
        litres += p.litres;
    return litres;
}

QStringList FuelKinds(db::Transaction &transaction)
{
    db::TransactionGuard guard(transaction);
    QStringList kinds;
    {
        db::Query q(transaction, QStringLiteral("SELECT DISTINCT UPPER(%1) FROM RACUNI WHERE BENZIN<>0")
                                     .arg(CroatianText(QStringLiteral("VRSTAGORIVA"), 60)));
        q.open();
        while (q.next()) {
            const QString kind = q.value(0).toString();
            if (!kind.trimmed().isEmpty())
                kinds << kind;
        }
    }
    guard.commit();
    return kinds;
}

void DeleteFuelPurchase(db::Transaction &write, int receiptId)
{
    db::TransactionGuard guard(write);
    {
        db::Query q(write, QStringLiteral("DELETE FROM RACUNI WHERE IDRAC=:ID"));
        q.bind(QStringLiteral("ID"), receiptId);
        q.exec();
    }
    guard.commit();
}

FuelConsumption VehicleFuelConsumption(db::Transaction &transaction, int vehicleId,
                                       const std::optional<FuelPeriod> &period)
{
    return WalkFuelConsumption(FuelFillUpReadings(transaction, vehicleId, period));
}

} // namespace kalvor
