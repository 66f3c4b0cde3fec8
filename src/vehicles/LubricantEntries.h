#pragma once

#include "vehicles/FuelConsumption.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace kalvor {

namespace db {
class Transaction;
}

// A lubricant put into a vehicle (`VPOTROSNJA`).
struct LubricantEntry
{
    int id = -1;          // IDVP, filled by the database
    QDateTime filled;     // DATUM: the date, plus the time when given
    int vehicleId = -1;   // VOZILOID
    QString description;  // OPIS
    int kind = 0;         // TIP, 0 to 9
    double quantity = 0;  // KOLICINA
    QString plate;        // REGOZNAKA (lists only)
};

// The ten kinds, position = `TIP`: "Ulje - motorno" … "Mazivo Z".
const QStringList &lubricantKinds();
// The text of a kind; empty outside 0 to 9.
QString lubricantKindText(int kind);
// The filter items: "Sva maziva", a separator line, then the ten kinds; a
// position p > 1 stands for the kind p − 2.
const QStringList &lubricantFilterItems();
std::optional<int> lubricantKindOfFilter(int position);

struct LubricantFilter
{
    std::optional<FuelPeriod> period;
    std::optional<int> kind;
    std::optional<int> vehicleId; // the overview's "Vozilo:"
};

// The summary panel of one kind: the sum, the days from the first to the
// last filling and the quantity per day (none when the span is 0).
struct LubricantSummary
{
    double quantity = 0;
    double days = 0;
    std::optional<double> perDay() const
    {
        return days != 0 ? std::optional<double>(quantity / days) : std::nullopt;
    }
};

// One line of "Zbirni prikaz": a kind's sum of a month (month 1 to 12) or of
// a year (month 0).
struct LubricantSum
{
    int vehicleId = -1;
    QString plate;
    int year = 0;
    int month = 0;
    int kind = 0;
    double quantity = 0;
};

// The statements of the lubricant register, each in the transaction given,
// started when it is not active and committed at once.
class LubricantEntries
{
public:
    explicit LubricantEntries(db::Transaction &transaction) : m_t(transaction) {}

    std::optional<LubricantEntry> load(int id);
    // Inserts a new entry (id -1) or changes one; the quantity is stored at
    // two decimals, as the dialog shows it. Returns the key.
    int save(const LubricantEntry &entry);
    void remove(int id);

    // "Pregled" of the vehicle tab, latest first.
    QVector<LubricantEntry> ofVehicle(int vehicleId, const LubricantFilter &filter);
    LubricantSummary summary(int vehicleId, const LubricantFilter &filter);
    // "Zbirni prikaz": by month inside the date window, by year over every
    // date (the window does not apply).
    QVector<LubricantSum> monthlySums(int vehicleId, const LubricantFilter &filter);
    QVector<LubricantSum> yearlySums(int vehicleId, const LubricantFilter &filter);

    // The overview of every vehicle (VOZILOID<>0), latest first, and
    // "Ukupna količina:".
    QVector<LubricantEntry> overview(const LubricantFilter &filter);
    double overviewTotal(const LubricantFilter &filter);

private:
    QVector<LubricantEntry> list(const QString &sql, const LubricantFilter &filter, std::optional<int> vehicle);
    QVector<LubricantSum> sums(const QString &sql, const LubricantFilter &filter, int vehicleId, bool byMonth);

    db::Transaction &m_t;
};

// A quantity of the tab and of "Zbirni prikaz": 0 as an empty text, a value
// that shows as "0,00" as "N/A".
QString LubricantQuantityText(double quantity);
// A quantity of the overview: two decimals without grouping, "N/A" for
// what shows as "0,00" (so also for 0).
QString LubricantOverviewQuantityText(double quantity);

// "Datum", "Vozilo", "Mazivo", "Količina", "Opis" of an overview row.
QStringList LubricantOverviewCells(const LubricantEntry &entry);

// The overview as "Snimi kao .txt" writes it; `vehicle` is "plate  make" or
// empty for every vehicle, `total` the displayed total.
QStringList LubricantExportLines(const QVector<LubricantEntry> &rows, const QDateTime &now,
                                 const LubricantFilter &filter, const QString &vehicle, const QString &total);

} // namespace kalvor
