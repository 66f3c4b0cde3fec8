#pragma once

#include "vehicles/FuelConsumption.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace kalvor {

namespace db {
class Transaction;
}

// One vehicle of "Potrošnja goriva zbirno", from the tank fuel receipts
// (`BENZIN` = 1) that belong to it: those of its orders as vehicle or as
// trailer and those bought for it outside an order, each receipt once.
struct FleetFuelRow
{
    int vehicleId = -1;
    QString plate;          // OZNAKA
    QString make;           // MARKAITIP
    double kilometres = 0;  // UKKM: highest minus lowest reading
    double litres = 0;      // UKL: every litre
    double litresAfterFirst = 0; // UKL2: the litres of readings above the lowest

    // UKL / (UKKM / 100), the figure in parentheses; 0 without kilometres
    // or litres.
    double perHundredAll() const;
    // UKL2 / (UKKM / 100), the figure on the right.
    double perHundred() const;
};

struct FleetFuelSummary
{
    QVector<FleetFuelRow> rows;
    double kilometres = 0; // "Ukupno kilometara:"
    double litres = 0;     // "Ukupno kupljeno goriva:"
    // "Prosječna potrošnja:": litres / (kilometres / 100); none unless both
    // sums are non-zero.
    std::optional<double> average() const;
};

// Every vehicle (but trailers unless `withTrailers`) in plate order, with
// the receipts dated inside the period when one is given (the lowest reading
// too is taken inside it). Reads every tank fuel receipt once with its
// order's vehicle and trailer and sums per vehicle, instead of a set of
// subqueries over every receipt per vehicle. Runs in `transaction`.
FleetFuelSummary ComputeFleetFuelSummary(db::Transaction &transaction, bool withTrailers,
                                         const std::optional<FuelPeriod> &period = std::nullopt);

// A figure of the summary lists: 0 as an empty text, a value that shows as
// "0,00" as "N/A", otherwise two decimals with thousands separators.
QString SummaryFigureText(double value);

// A row as the list shows it: plate, make and model, "Razlika stanja km",
// "Kupljeno goriva", the figure in parentheses ("(36,00)", empty when it
// shows empty) and the figure on the right.
QStringList FleetFuelCells(const FleetFuelRow &row);

// The three totals as shown; the average "N/A" when there is none.
QStringList FleetFuelTotalTexts(const FleetFuelSummary &summary);

} // namespace kalvor
