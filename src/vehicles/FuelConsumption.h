#pragma once

#include <QDate>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace kalvor {

namespace db {
class Transaction;
}

// A period of receipt dates, both days included.
struct FuelPeriod
{
    QDate from, to;
    bool operator==(const FuelPeriod &other) const { return from == other.from && to == other.to; }
};

// The fill-ups of a vehicle's tank that its consumption is computed from:
// the `RACUNI` rows (every column) of the tank fuel bought on the vehicle's
// orders (as vehicle or trailer) or outside any order for it, by odometer
// reading and then by receipt date, both ascending (of two receipts alike in
// both, the earlier entered first). Runs in `transaction`, starting and
// committing it when it is not active.
//
// The receipts are reached from the vehicle's orders (NALOZI_IDX1 and
// NALOZI_IDX2, then the fuel of each by RACUNI_FAST1 on IDNALOG and BENZIN)
// instead of looking every receipt's order up; "+0" keeps the engine from starting at the receipts, as it would with
// the index statistics that an empty new database leaves.
QVector<QVariantList> FuelFillUps(db::Transaction &transaction, int vehicleId,
                                  const std::optional<FuelPeriod> &period = std::nullopt);

// The columns of a fill-up row that the consumption uses.
enum FuelFillUpColumn { FillUpDate = 2, FillUpOdometer = 10, FillUpLitres = 13 };

// One line of the consumption table.
struct FuelConsumptionLine
{
    QDate date;
    double odometer = 0;
    double litres = 0;
    // Litres per 100 km since the previous fill-up; none after a reading of
    // 0 and on the first line.
    std::optional<double> perHundred;
    bool sameReading = false; // the same reading as before: "???"
    // The kilometres since the previous reading; none after a reading of 0
    // and on the first line.
    std::optional<double> distance;
    // Between this fill-up and the one before it the odometer went down: the
    // earlier of the two by date has the higher reading (the fill-ups are
    // walked by reading, so a replaced meter or a mistyped reading puts a
    // later receipt before an earlier one), or the reading itself is lower.
    // The figure is the walk's as for any line; the screen marks the line.
    bool fallingReading = false;
};

// The consumption of a vehicle under the assumption that the tank is filled
// up completely at every purchase: the walk over the fill-ups in their
// order, the litres bought in total (the first fill-up included), the
// kilometres between readings (after a reading of 0 none count), and the
// average over the litres after the first fill-up (its quantity as the table
// shows it, at two decimals); no average without kilometres.
struct FuelConsumption
{
    QVector<FuelConsumptionLine> lines;
    double litres = 0;
    double kilometres = 0;
    double consumedLitres = 0;
    std::optional<double> average;
    // Lines marked fallingReading; their distances are in the kilometres and
    // so in the average.
    int fallingReadings = 0;
};

FuelConsumption WalkFuelConsumption(const QVector<QVariantList> &fillUps);

// What the consumption reads of a fill-up.
struct FuelFillUp
{
    int receipt = -1; // IDRAC
    QDate date;
    double odometer = 0;
    double litres = 0;
};

// The fill-ups of FuelFillUps(), in its order, with only what the
// consumption reads: the receipts' other columns (long texts among them)
// are neither sorted nor read, which makes the screen's consumption tab
// several times faster on a vehicle of thousands of receipts.
QVector<FuelFillUp> FuelFillUpReadings(db::Transaction &transaction, int vehicleId,
                                       const std::optional<FuelPeriod> &period = std::nullopt);
FuelConsumption WalkFuelConsumption(const QVector<FuelFillUp> &fillUps);

// The consumption table as "Gorivo - potrošnja" shows it, one text per
// column: "Datum" (dd.mm.yyyy.), "Stanje (km)", "Kupljeno (l)",
// "Potrošnja (l/100km)" (empty, the figure, or "???" for the same reading).
QStringList FuelConsumptionCells(const FuelConsumptionLine &line);

// The three totals as shown: "Ukupno kupljeno:", "Ukupno kilometara:" and
// "Prosj. potrošnja:" ("???" without kilometres).
struct FuelConsumptionTotals
{
    QString litres, kilometres, average;
};
FuelConsumptionTotals FuelConsumptionTotalTexts(const FuelConsumption &consumption);

// The consumption of one month for the chart: the litres of the month's
// fill-ups that follow a previous reading and the kilometres since those
// readings, by the month of the fill-up.
struct MonthlyFuelConsumption
{
    int year = 0;
    int month = 0;
    double litres = 0;
    double kilometres = 0;
    // Litres per 100 km; none without kilometres.
    std::optional<double> perHundred() const
    {
        return kilometres != 0 ? std::optional<double>(litres * 100.0 / kilometres) : std::nullopt;
    }
};
// The months of the walk that have fill-ups after a previous reading, in
// calendar order.
QVector<MonthlyFuelConsumption> MonthlyConsumption(const FuelConsumption &consumption);

// The line under the average that says how many of the lines it counts have
// a reading below the one before them; empty when none has.
QString FallingReadingsNote(const FuelConsumption &consumption);

} // namespace kalvor
