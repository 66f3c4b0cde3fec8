/*
 * Reads a vehicle's tank fill-ups and walks them into a consumption table. Both readers build the
 * same two-part statement with fillUpsStatement and bind it with bindFillUps: FuelFillUps returns
 * whole RACUNI rows, FuelFillUpReadings only the four columns the walk needs. The row form is
 * converted to FuelFillUp values and walked by the same function. The walk's lines and totals are
 * then turned into screen texts by the cell, totals, monthly and note functions.
 */
#include "vehicles/FuelConsumption.h"

#include "core/Amounts.h"
#include "core/Formats.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"

#include <QMap>

namespace kalvor {

namespace {

// The two parts give each receipt once (a receipt of an order joins its one
// order), so they are joined without comparing whole rows to drop doubles;
// a receipt in both (its order's id the negated vehicle's) is left to the
// second.
// `columns` are every column of RACUNI or a few of them; `order` sorts by
// reading, date and key, given as their positions among the columns.
QString fillUpsStatement(bool period, const QString &columns, const QString &order)
{
    // The same date window is appended to both parts; :D1 and :D2 exist only then, which is why
    // bindFillUps binds them only with a period.
    const QString dates = period ? QStringLiteral(" AND RACUNI.DATRAC>=:D1 AND RACUNI.DATRAC<=:D2") : QString();
    // ORDER BY takes positions in `columns`, so changing the column list means changing `order`
    // with it.
    return QStringLiteral("SELECT ") + columns
        + QStringLiteral(" FROM NALOZI,RACUNI WHERE RACUNI.IDNALOG=NALOZI.IDNALOG+0 AND "
                         "RACUNI.BENZIN=1 AND (NALOZI.VOZILOID=:V OR NALOZI.PRIKLJUCNOID=:V) AND "
                         "(RACUNI.IDNALOG>=0 OR RACUNI.IDNALOG<>:NV)")
        + dates + QStringLiteral(" UNION ALL SELECT ") + columns
        + QStringLiteral(" FROM RACUNI WHERE RACUNI.IDNALOG<0 AND RACUNI.BENZIN=1 AND RACUNI.IDNALOG=:NV") + dates
        + QStringLiteral(" ORDER BY ") + order;
}

void bindFillUps(db::Query &q, int vehicleId, const std::optional<FuelPeriod> &period)
{
    // :NV is the negated vehicle id, as receipts outside an order store it in IDNALOG; both names
    // appear in both parts of the statement.
    q.bind(QStringLiteral("V"), vehicleId).bind(QStringLiteral("NV"), -vehicleId);
    if (period)
        q.bind(QStringLiteral("D1"), period->from).bind(QStringLiteral("D2"), period->to);
}


} // namespace

QVector<QVariantList> FuelFillUps(db::Transaction &transaction, int vehicleId, const std::optional<FuelPeriod> &period)
{
    db::TransactionGuard guard(transaction);
    QVector<QVariantList> rows;
    {
        // With RACUNI.* the 1-based positions 11 and 3 are the 0-based FillUpOdometer (10) and
        // FillUpDate (2) that the row walk reads.
        db::Query q(transaction, fillUpsStatement(period.has_value(), QStringLiteral("RACUNI.*"),
                                                  QStringLiteral("11 ASC,3 ASC,1 ASC")));
        bindFillUps(q, vehicleId, period);
        rows = q.fetchAll();
    }
    guard.commit();
    return rows;
}

QVector<FuelFillUp> FuelFillUpReadings(db::Transaction &transaction, int vehicleId,
                                       const std::optional<FuelPeriod> &period)
{
    db::TransactionGuard guard(transaction);
    QVector<FuelFillUp> fillUps;
    {
        db::Query q(transaction,
                    fillUpsStatement(period.has_value(),
                                     QStringLiteral("RACUNI.IDRAC,RACUNI.DATRAC,RACUNI.BENZINKM,RACUNI.BENZINKOL"),
                                     QStringLiteral("3 ASC,2 ASC,1 ASC")));
        bindFillUps(q, vehicleId, period);
        q.open();
        while (q.next())
            fillUps.append({q.value(0).toInt(), q.value(1).toDate(), q.value(2).toDouble(), q.value(3).toDouble()});
    }
    guard.commit();
    return fillUps;
}

FuelConsumption WalkFuelConsumption(const QVector<QVariantList> &fillUps)
{
    QVector<FuelFillUp> readings;
    readings.reserve(fillUps.size());
    for (const QVariantList &row : fillUps)
        readings.append({row.value(0).toInt(), row.value(FillUpDate).toDate(), row.value(FillUpOdometer).toDouble(),
                         row.value(FillUpLitres).toDouble()});
    return WalkFuelConsumption(readings);
}

FuelConsumption WalkFuelConsumption(const QVector<FuelFillUp> &fillUps)
{
    FuelConsumption result;
    // A previous reading of 0 means none: the first line and any line after a reading of 0 get no
    // distance. Readings 0, 1200, 1500 give a distance only on the third line, 300.
    double previous = 0;
    QDate previousDate;
    for (const FuelFillUp &fillUp : fillUps) {
        FuelConsumptionLine line;
        line.date = fillUp.date;
        line.odometer = fillUp.odometer;
        line.litres = fillUp.litres;
        result.litres += line.litres;
        if (previous != 0) {
            const double distance = line.odometer - previous;
            // Falling distances, negative ones included, still count toward the kilometres and so
            // toward the average.
            result.kilometres += distance;
            // Lines without a valid date, or after one, are judged by the reading alone.
            if (distance < 0 || (line.date.isValid() && previousDate.isValid() && line.date < previousDate)) {
                line.fallingReading = true;
                ++result.fallingReadings;
            }
            line.distance = distance;
            // With 300 km and 36 l the figure is 100 / 300 * 36 = 12; a zero distance keeps
            // perHundred empty and sets sameReading instead.
            if (distance != 0)
                line.perHundred = 100.0 / distance * line.litres;
            else
                line.sameReading = true;
        }
        // Updated even for a reading of 0, so the next line then has no distance.
        previous = line.odometer;
        previousDate = line.date;
        result.lines << line;
    }
    if (!result.lines.isEmpty())
        result.consumedLitres = result.litres - ParseAmount(FormatAmount(result.lines.constFirst().litres));
    // With 65 l over 500 km the average is 13; with no kilometres it stays absent.
    if (result.kilometres != 0)
        result.average = result.consumedLitres * 100.0 / result.kilometres;
    return result;
}

QStringList FuelConsumptionCells(const FuelConsumptionLine &line)
{
    const QString perHundred =
        line.sameReading ? QStringLiteral("???") : line.perHundred ? FormatAmount(*line.perHundred) : QString();
    return {formatShortDate(line.date), FormatAmountZero(line.odometer), FormatAmount(line.litres), perHundred};
}

FuelConsumptionTotals FuelConsumptionTotalTexts(const FuelConsumption &consumption)
{
    return {FormatAmount(consumption.litres), FormatAmountZero(consumption.kilometres),
            consumption.average ? FormatAmount(*consumption.average) : QStringLiteral("???")};
}

QVector<MonthlyFuelConsumption> MonthlyConsumption(const FuelConsumption &consumption)
{
    QMap<QPair<int, int>, MonthlyFuelConsumption> months;
    for (const FuelConsumptionLine &line : consumption.lines) {
        // Lines with no distance and undated lines are skipped; a same-reading line still counts,
        // with its litres and 0 km.
        if (!line.distance || !line.date.isValid())
            continue;
        // The QMap keyed by (year, month) creates the month on first use and keeps months in
        // calendar order for values().
        MonthlyFuelConsumption &m = months[{line.date.year(), line.date.month()}];
        m.year = line.date.year();
        m.month = line.date.month();
        m.litres += line.litres;
        m.kilometres += *line.distance;
    }
    return months.values().toVector();
}

QString FallingReadingsNote(const FuelConsumption &consumption)
{
    // With no falling line the note is empty, so it can be hidden.
    if (consumption.fallingReadings == 0)
        return {};
    return QStringLiteral("Prosjek uključuje stavki uz pad stanja km (zamjena brojila ili pogrešan unos): %1")
        .arg(consumption.fallingReadings);
}

} // namespace kalvor
