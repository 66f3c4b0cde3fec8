/*
 * Builds the fuel summary of the whole fleet. One query lists the vehicles and maps each IDVOZ to
 * its row. A second query reads each tank receipt once, with its order's vehicle and trailer, and
 * hands its fill to every listed owner. After the commit, the sums are worked out in memory for
 * each row: the litres, the spread of readings and the litres above the lowest reading. These row
 * sums then add up to the fleet totals, and the text helpers turn rows and totals into the list's
 * cells.
 */
#include "vehicles/FleetFuelSummary.h"

#include "core/Amounts.h"
#include "core/ListUtil.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace kalvor {

namespace {

double litresPerHundred(double litres, double kilometres)
{
    // Either zero gives 0 rather than a division by zero; 90 l over 250 km gives 90 / 2.5 = 36.
    return kilometres == 0 || litres == 0 ? 0 : litres / (kilometres / 100);
}

// The receipts of one vehicle, accumulated.
struct Receipts
{
    // A fill without a reading (NULL BENZINKM) still adds its litres but never moves the lowest or
    // highest reading.
    struct Fill
    {
        std::optional<double> km;
        double litres = 0;
    };
    QVector<Fill> fills;
};

} // namespace

double FleetFuelRow::perHundredAll() const
{
    return litresPerHundred(litres, kilometres);
}

double FleetFuelRow::perHundred() const
{
    return litresPerHundred(litresAfterFirst, kilometres);
}

std::optional<double> FleetFuelSummary::average() const
{
    // Same formula as a row's, but absent rather than 0 so the total can show "N/A".
    if (litres == 0 || kilometres == 0)
        return std::nullopt;
    return litres / (kilometres / 100);
}

FleetFuelSummary ComputeFleetFuelSummary(db::Transaction &transaction, bool withTrailers,
                                         const std::optional<FuelPeriod> &period)
{
    db::TransactionGuard guard(transaction);
    FleetFuelSummary summary;
    // Maps a vehicle id to its index in summary.rows, so a receipt finds its row in one lookup;
    // the owners of receipts whose vehicle was not listed (trailers when excluded) find none and
    // are dropped.
    QHash<int, int> rowOf;
    {
        db::Query q(transaction, QStringLiteral("SELECT IDVOZ,OZNAKA,MARKAITIP FROM VOZILO")
                                     + (withTrailers ? QString() : QStringLiteral(" WHERE VRSTA<>1"))
                                     + QStringLiteral(" ORDER BY ") + CroatianOrder(QStringLiteral("OZNAKA"), 20)
                                     + QStringLiteral(",") + CroatianOrder(QStringLiteral("MARKAITIP"), 40));
        q.open();
        while (q.next()) {
            FleetFuelRow row;
            row.vehicleId = q.value(0).toInt();
            row.plate = q.value(1).toString();
            row.make = q.value(2).toString();
            rowOf.insert(row.vehicleId, int(summary.rows.size()));
            summary.rows.append(row);
        }
    }
    // Parallel to summary.rows by index, one list of fills per vehicle.
    QVector<Receipts> receipts(summary.rows.size());
    {
        // The LEFT JOIN keeps receipts outside an order, which have no NALOZI row; their VOZILOID
        // and PRIKLJUCNOID come back NULL and are skipped below.
        db::Query q(transaction,
                    QStringLiteral("SELECT RACUNI.IDNALOG,NALOZI.VOZILOID,NALOZI.PRIKLJUCNOID,RACUNI.BENZINKM,"
                                   "RACUNI.BENZINKOL FROM RACUNI LEFT JOIN NALOZI ON NALOZI.IDNALOG=RACUNI.IDNALOG "
                                   "WHERE RACUNI.BENZIN=1")
                        + (period ? QStringLiteral(" AND RACUNI.DATRAC>=:D1 AND RACUNI.DATRAC<=:D2") : QString()));
        if (period)
            q.bind(QStringLiteral("D1"), period->from).bind(QStringLiteral("D2"), period->to);
        q.open();
        while (q.next()) {
            // The vehicles a receipt belongs to, each once.
            QSet<int> owners;
            // A receipt outside an order stores the negated vehicle id in IDNALOG, so negating it
            // gives that vehicle's id; the set makes a receipt count once for a vehicle that shows
            // up in more than one column.
            owners.insert(-q.value(0).toInt());
            for (int column : {1, 2})
                if (!q.isNull(column))
                    owners.insert(q.value(column).toInt());
            Receipts::Fill fill;
            if (!q.isNull(3))
                fill.km = q.value(3).toDouble();
            fill.litres = q.value(4).toDouble();
            for (int owner : owners)
                if (const auto it = rowOf.constFind(owner); it != rowOf.constEnd())
                    receipts[*it].fills.append(fill);
        }
    }
    // Everything after this works on memory only, so the transaction is closed before the sums.
    guard.commit();

    for (qsizetype i = 0; i < summary.rows.size(); ++i) {
        FleetFuelRow &row = summary.rows[i];
        std::optional<double> lowest, highest;
        for (const Receipts::Fill &f : receipts.at(i).fills) {
            row.litres += f.litres;
            if (f.km) {
                // Worked example: fills (1000 km, 40 l), (1500 km, 35 l), (1250 km, 30 l) give
                // litres 105, lowest 1000 and highest 1500.
                lowest = lowest ? std::min(*lowest, *f.km) : *f.km;
                highest = highest ? std::max(*highest, *f.km) : *f.km;
            }
        }
        // A vehicle without any reading gets 0 kilometres, so both of its per-hundred figures read
        // 0.
        row.kilometres = lowest ? *highest - *lowest : 0;
        // Fills at exactly the lowest reading, every one of them if several share it, and fills
        // without a reading are left out; in the example 35 + 30 = 65 l, so perHundred is 65 / 5 =
        // 13 and perHundredAll 105 / 5 = 21.
        for (const Receipts::Fill &f : receipts.at(i).fills)
            if (f.km && lowest && *f.km > *lowest)
                row.litresAfterFirst += f.litres;
        // The fleet totals add all litres, not litresAfterFirst, so the average uses every fill.
        summary.kilometres += row.kilometres;
        summary.litres += row.litres;
    }
    return summary;
}

QString SummaryFigureText(double value)
{
    // An exact 0 is blank, which keeps empty vehicles' cells empty.
    if (value == 0)
        return {};
    const QString text = FormatAmount(value);
    // A non-zero value whose formatted text is empty shows "N/A", keeping it apart from a true 0.
    return text.isEmpty() ? QStringLiteral("N/A") : text;
}

QStringList FleetFuelCells(const FleetFuelRow &row)
{
    // The parentheses are added only around a non-empty figure, so a row without kilometres leaves
    // that cell blank.
    const QString all = SummaryFigureText(row.perHundredAll());
    return {row.plate,
            row.make,
            SummaryFigureText(row.kilometres),
            SummaryFigureText(row.litres),
            all.isEmpty() ? QString() : QLatin1Char('(') + all + QLatin1Char(')'),
            SummaryFigureText(row.perHundred())};
}

QStringList FleetFuelTotalTexts(const FleetFuelSummary &summary)
{
    // The totals format with FormatAmount directly, so zero sums are not blanked the way row
    // figures are.
    const std::optional<double> average = summary.average();
    return {FormatAmount(summary.kilometres), FormatAmount(summary.litres),
            average ? FormatAmount(*average) : QStringLiteral("N/A")};
}

} // namespace kalvor
