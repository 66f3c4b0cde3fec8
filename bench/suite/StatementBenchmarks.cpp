/*
 * Measures the SQL statements behind the list screens against the program's functions that replace
 * them. `statements` draws parameter sets from real rows through `valuesOf`. `run` times each
 * statement through `fetch`, trims the number of sets when the first run is slow and, for most
 * statements, records it beside isql-fb. `runOurs` then calls the replacing function with the same
 * sets, compares its rows with the statement's and records both times. `benchStatements` ties
 * these together and returns the rate list's sets and times.
 */
#include "suite/StatementBenchmarks.h"

#include "core/db/Query.h"
#include "suite/BenchContext.h"
#include "suite/ProcessMemory.h"
#include "main/OrderLists.h"
#include "main/OrderRegister.h"
#include "staff/DriverKilometres.h"
#include "vehicles/FuelConsumption.h"
#include "vehicles/LastOdometer.h"

#include <QPair>
#include <algorithm>
#include <functional>

namespace kalvor::bench {

namespace {

// :VID and :IME both come from one VOZACI row. The UNION merges the matches found through VOZACI
// and through UTOVARIVACI, and ORDER BY 16 sorts by the result's sixteenth column.
const QString kPersonOrders = QStringLiteral(
    "SELECT DISTINCT NALOZI.*, (SELECT KM FROM GETKM(NALOZI.IDNALOG)) AS UK FROM NALOZI,VOZACI WHERE "
    "((NALOZI.IDNALOG=VOZACI.IDNALOG) AND ((VOZACI.VOZACID=:VID) OR (VOZACI.VOZACIME=:IME))) UNION "
    "SELECT DISTINCT NALOZI.*, (SELECT KM FROM GETKM(NALOZI.IDNALOG)) AS UK FROM NALOZI,UTOVARIVACI WHERE "
    "((NALOZI.IDNALOG=UTOVARIVACI.IDNALOG) AND ((UTOVARIVACI.DJELATNIKID=:VID) OR (UTOVARIVACI.IMEPREZIME=:IME))) "
    "ORDER BY 16 DESC");

// Only the date part of DATUM is compared with :DAT.
const QString kDayOrders = QStringLiteral(
    "SELECT DISTINCT NALOZI.*,(SELECT KM FROM GETKM(NALOZI.IDNALOG)) AS UK FROM NALOZI WHERE CAST(DATUM AS DATE)=:DAT "
    "ORDER BY DATUMOBRADE DESC");

// The register's statement. Its outer table is named A, so the subqueries
// refer to it as A (as NALOZI the engine refuses them: "Column unknown").
const QString kRegisterHead = QStringLiteral(
    "SELECT DATUM, OZNAKA, (SELECT FIRST 1 VOZACIME FROM VOZACI WHERE idnalog=A.idnalog AND SUV=0) AS VOZAC,"
    "RELACIJA,ZADACA,datvriodlaska,datvripovratka,(SELECT SUM(IZNOS) FROM AKONTACIJA WHERE idnalog=A.IDNALOG) AS AKONT,"
    "datumobrade, (SELECT MIN(STANJEKM) FROM DIONICE WHERE idnalog=A.IDNALOG) AS POCSTANJE,"
    "(SELECT MAX(STANJEKM) FROM DIONICE WHERE idnalog=A.IDNALOG) AS ZAVSTANJE,"
    "(SELECT OZNAKA FROM VOZILO WHERE IDVOZ=A.VOZILOID) AS REG1,(SELECT OZNAKA FROM VOZILO WHERE IDVOZ=A.prikljucnoid) "
    "AS REG2,");

// `kRegisterHead` ends with a comma and the tail opens with the LASTSTANJE alias, so exactly one
// subquery must be placed between them. ORDER BY 10 is the tenth selected column, POCSTANJE.
const QString kRegisterTail = QStringLiteral(
    " AS LASTSTANJE,IDNALOG FROM NALOZI A WHERE (DATUM>=:D1 AND DATUM<=:D2) ORDER BY DATUM DESC,10,IDNALOG");

// The middle subquery takes the highest DIONICE reading over the same vehicle's orders dated
// before this one.
const QString kRegister = kRegisterHead
    + QStringLiteral("(SELECT MAX(STANJEKM) FROM DIONICE WHERE IDNALOG IN (SELECT IDNALOG FROM NALOZI where "
                     "VOZILOID=A.VOZILOID AND DATUM<A.DATUM))")
    + kRegisterTail;

// FIRST 1 combined with a descending sort returns the single highest reading across all of the
// vehicle's orders, together with its order id.
const QString kLastOdometer = QStringLiteral(
    "SELECT FIRST 1 STANJEKM,IDNALOG FROM DIONICE WHERE IDNALOG IN (SELECT IDNALOG FROM NALOZI WHERE VOZILOID=:IDV) "
    "ORDER BY STANJEKM DESC");


// The vehicle is matched through either VOZILOID or PRIKLJUCNOID.
const QString kVehicleOrders = QStringLiteral(
    "SELECT DISTINCT NALOZI.*,(SELECT KM FROM GETKM(NALOZI.IDNALOG)) AS UK FROM VOZILO,NALOZI WHERE "
    "((VOZILO.IDVOZ=NALOZI.VOZILOID) OR (VOZILO.IDVOZ=NALOZI.PRIKLJUCNOID)) AND VOZILO.IDVOZ=:IDV "
    "ORDER BY DATUMOBRADE DESC");

// Four branches test :IME with CONTAINING against drivers, UTOVARIVACI names, vehicle fields and
// order text fields; UNION removes orders found by more than one branch.
const QString kSearch = QStringLiteral(
    "SELECT DISTINCT NALOZI.*, (SELECT KM FROM GETKM(NALOZI.IDNALOG)) AS UK FROM NALOZI,VOZACI WHERE "
    "((NALOZI.IDNALOG=VOZACI.IDNALOG) AND (VOZACI.VOZACIME CONTAINING :IME)) UNION "
    "SELECT DISTINCT NALOZI.*, (SELECT KM FROM GETKM(NALOZI.IDNALOG)) AS UK FROM NALOZI,UTOVARIVACI WHERE "
    "((NALOZI.IDNALOG=UTOVARIVACI.IDNALOG) AND (UTOVARIVACI.IMEPREZIME CONTAINING :IME)) UNION "
    "SELECT DISTINCT NALOZI.*,(SELECT KM FROM GETKM(NALOZI.IDNALOG)) AS UK FROM NALOZI,VOZILO WHERE "
    "((VOZILO.IDVOZ=NALOZI.VOZILOID) OR (VOZILO.IDVOZ=NALOZI.PRIKLJUCNOID)) AND "
    "(VOZILO.OZNAKA||VOZILO.MARKAITIP CONTAINING :IME OR VOZILO.NAPOMENA CONTAINING :IME) UNION "
    "SELECT DISTINCT NALOZI.*,(SELECT KM FROM GETKM(NALOZI.IDNALOG)) AS UK FROM NALOZI  WHERE "
    "(NALOZI.MJIZRADE CONTAINING :IME OR NALOZI.ZADACA CONTAINING :IME OR NALOZI.OZNAKA CONTAINING :IME OR "
    "NALOZI.RELACIJA CONTAINING :IME) ORDER BY 16 DESC");


// Takes receipts with BENZIN=1 from orders of vehicle :V, plus receipts stored under the negative
// IDNALOG :NV. `statements` sets NV to -V, so vehicle 12 also gets the receipts filed under
// IDNALOG -12.
const QString kFuel = QStringLiteral(
    "SELECT RACUNI.* FROM NALOZI,RACUNI WHERE NALOZI.IDNALOG=RACUNI.IDNALOG AND RACUNI.BENZIN=1 AND "
    "(NALOZI.VOZILOID=:V OR NALOZI.PRIKLJUCNOID=:V) UNION SELECT RACUNI.* FROM RACUNI WHERE RACUNI.IDNALOG<0 AND "
    "RACUNI.BENZIN=1 AND RACUNI.IDNALOG=:NV ORDER BY 11 ASC,3 ASC");

// The rate list of the order's tab "Tečaj" and of every rate lookup that the
// order's own rates do not answer.
const QString kRates = QStringLiteral("SELECT * FROM TECAJSVE(:DAT) WHERE KURS IS NOT NULL");

// :d1 and :d2 may both be bound as null; `statements` alternates null values with the last year.
const QString kKilometres = QStringLiteral("select * from kmdjelatnici(:d1,:d2) order by imeprezime");



using Rows = QVector<QVariantList>;

// Runs a list statement as a screen fills its list: prepared, opened, every
// value of every row read.
Rows fetch(db::Transaction &read, const QString &sql, const QVariantMap &params)
{
    // Each call runs in its own guarded transaction, committed after the last row is read.
    db::TransactionGuard guard(read);
    db::Query q(read, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    Rows rows;
    q.open();
    // The column count is read after `open()` and used to reserve each row.
    const int columns = q.columnCount();
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << q.value(i);
        rows << row;
    }
    q.close();
    guard.commit();
    return rows;
}

// Joins the first `columns` values of each row with '|' and sorts the results, so two result sets
// compare equal whatever their row order. For example, with `columns` = 2, the row {5, "A", x}
// becomes "5|A". Rows shorter than `columns` use only their own values.
QStringList rowTexts(const Rows &rows, int columns)
{
    QStringList texts;
    for (const QVariantList &row : rows) {
        QStringList values;
        for (int i = 0; i < std::min(columns, int(row.size())); ++i)
            values << row.at(i).toString();
        texts << values.join(QLatin1Char('|'));
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

struct Statement
{
    QString name;
    QString sql;
    // `params` is trimmed by `run` to the sets actually run.
    QVector<QVariantMap> params; // one set per run
};

// One isql unit per parameter set, so isql-fb runs the same statement with the same values.
QVector<IsqlUnit> unitsOf(const Statement &s)
{
    QVector<IsqlUnit> units;
    for (const QVariantMap &p : s.params)
        units << IsqlUnit{{s.sql, p}};
    return units;
}

using Runner = std::function<Rows(const QVariantMap &)>;

// Times a statement over its sets of values, each set once, after a pass
// that warms the cache. A statement that takes seconds runs with the first
// few sets only, one of minutes with the first set once (isql-fb then runs
// the same). Returns the statement as run and the rows of every set.
struct Measured
{
    Statement statement;
    QVector<Rows> rows;
    Sample times;
};

// The first set is run cold and sets the run count. For example, with 20 sets: 25000 ms gives 1
// run, 4000 ms gives 3, 800 ms gives 10, and 300 ms keeps all 20.
Measured run(BenchContext &c, Statement s, const Runner &runner, bool withIsql = true)
{
    ProcessMemory::resetPeak();
    Rows firstRows;
    const double first = timeMs([&] { firstRows = runner(s.params.first()); });
    int runs = int(s.params.size());
    if (first > 20000)
        runs = 1;
    else if (first > 3000)
        runs = std::min(3, runs);
    else if (first > 500)
        runs = std::min(10, runs);
    // The sets beyond the run count are dropped here, so the isql units, the plan request and
    // `runOurs` all use exactly the sets that were timed.
    s.params.resize(runs);
    QVector<Rows> rows(runs);
    BenchRow row;
    // With a single run, the cold time is the only sample and its rows are kept; `c.measure` is
    // not called.
    if (runs == 1) {
        row.name = s.name + QStringLiteral(" (one cold run)");
        row.ours.add(first);
        row.peakMb = ProcessMemory::peakMb();
        rows[0] = firstRows;
    } else {
        // The warming pass runs only when the first run took 500 ms or less; slower statements are
        // measured without it.
        if (first <= 500) {
            for (const QVariantMap &p : s.params)
                runner(p);
        }
        row = c.measure(s.name, runs, [&](int r) { rows[r] = runner(s.params.at(r)); });
    }
    // Without isql-fb the row gets no ratio goal and no plan request.
    if (withIsql) {
        row.goal = QStringLiteral("≤ 1.25 × isql-fb");
        row.goalRatio = 1.25;
        c.addTimed(row, unitsOf(s));
        c.wantPlan(s.name, s.sql, s.params.first());
    } else {
        c.add(row);
    }
    // Returns the trimmed statement, the rows for each set in the same order and the statement's
    // times.
    return {s, rows, row.ours};
}

Measured run(BenchContext &c, const Statement &s, bool withIsql = true)
{
    // The default runner fetches the statement's SQL on the read transaction.
    return run(c, s, [&c, &s](const QVariantMap &p) { return fetch(c.read(), s.sql, p); }, withIsql);
}

// The program's function that replaces a statement, run with the same
// values after a warming pass; its rows are compared with the statement's
// (the first `columns` columns, in any order) and its row carries the
// statement's times and the goal.
void runOurs(BenchContext &c, const Measured &original, const QString &name, const Runner &ours, int columns,
             double goalMs, const QString &goalText = {})
{
    // These are the trimmed sets from `run`, so `original.rows.at(i)` belongs to `params.at(i)`.
    const QVector<QVariantMap> &params = original.statement.params;
    int differ = 0;
    // This comparison pass runs every set once before timing, which also serves as the warming
    // pass. `differ` counts the sets whose sorted row texts do not match.
    for (qsizetype i = 0; i < params.size(); ++i) {
        if (rowTexts(ours(params.at(i)), columns) != rowTexts(original.rows.at(i), columns))
            ++differ;
    }
    BenchRow row = c.measure(name + (differ == 0 ? QStringLiteral(" (same rows)")
                                                 : QStringLiteral(" (ROWS DIFFER in %1 runs)").arg(differ)),
                             int(params.size()), [&](int r) { ours(params.at(r)); });
    // The statement's times sit beside the function's own, and the goal applies to the function.
    row.statement = original.times;
    row.goalMs = goalMs;
    // Without goal text, the goal reads from `goalMs`, for example "< 30 ms"; the kilometres row
    // passes 0 together with its own text.
    row.goal = goalText.isEmpty() ? QStringLiteral("< %1 ms").arg(goalMs) : goalText;
    c.add(row);
}

Rows listRows(const ListRows &list)
{
    return list.rows;
}

// Runs `sql` once without parameters, then picks `runs` rows at random, possibly the same row
// twice. Values map to `names` by column position: names {VID, IME} with row {7, "X"} give {VID:
// 7, IME: "X"}. An empty result gives no sets, and `benchStatements` then skips the statement.
QVector<QVariantMap> valuesOf(BenchContext &c, const QString &sql, const QStringList &names, int runs)
{
    const Rows rows = fetch(c.read(), sql, {});
    QVector<QVariantMap> sets;
    for (int r = 0; r < runs && !rows.isEmpty(); ++r) {
        const QVariantList &row = rows.at(c.pick(int(rows.size())));
        QVariantMap p;
        for (qsizetype i = 0; i < names.size(); ++i)
            p.insert(names.at(i), row.at(i));
        sets << p;
    }
    return sets;
}

QVector<Statement> statements(BenchContext &c)
{
    const int runs = c.options().runs;
    QVector<Statement> list;
    list.append({QStringLiteral("main window: orders of a person"), kPersonOrders,
                 valuesOf(c, QStringLiteral("SELECT DISTINCT VOZACID,VOZACIME FROM VOZACI"),
                          {QStringLiteral("VID"), QStringLiteral("IME")}, runs)});
    list.append({QStringLiteral("main window: orders of a day"), kDayOrders,
                 valuesOf(c, QStringLiteral("SELECT DISTINCT DATUM FROM NALOZI"), {QStringLiteral("DAT")}, runs)});
    list.append({QStringLiteral("main window: orders of a vehicle"), kVehicleOrders,
                 valuesOf(c, QStringLiteral("SELECT DISTINCT VOZILOID FROM NALOZI"), {QStringLiteral("IDV")}, runs)});
    // The search uses the same fixed term on every run.
    list.append({QStringLiteral("main window: search \"HORVAT\""), kSearch,
                 QVector<QVariantMap>(runs, {{QStringLiteral("IME"), QStringLiteral("HORVAT")}})});

    // The register's default period: a fortnight, within one year.
    QVector<QVariantMap> periods;
    // The span runs from the first to the last day; it bounds where a fortnight's end may fall.
    const qint64 span = c.firstDay().daysTo(c.lastDay());
    for (int r = 0; r < runs; ++r) {
        // The end falls at least 14 days after the first day. The `std::max` keeps the pick's
        // argument at 1 or more when the span is under 15 days.
        QDate end = c.firstDay().addDays(14 + c.pick(int(std::max<qint64>(1, span - 14))));
        QDate start = end.addDays(-14);
        // A fortnight that crosses New Year is cut back to 1 January; for example, an end of
        // 05.01.2025 gives 22.12.2024, which becomes 01.01.2025.
        if (start.year() != end.year())
            start = QDate(end.year(), 1, 1);
        periods << QVariantMap{{QStringLiteral("D1"), start}, {QStringLiteral("D2"), end}};
    }
    list.append({QStringLiteral("order register, a fortnight"), kRegister, periods});

    // Same query as the vehicle orders' values, but drawn again, so the vehicles picked here are
    // independent.
    const QVector<QVariantMap> tractors = valuesOf(c, QStringLiteral("SELECT DISTINCT VOZILOID FROM NALOZI"),
                                                   {QStringLiteral("IDV")}, runs);
    list.append({QStringLiteral("last odometer reading of a vehicle"), kLastOdometer, tractors});

    list.append({QStringLiteral("rate list valid at a date (TECAJSVE)"), kRates,
                 valuesOf(c, QStringLiteral("SELECT DISTINCT DATUMOBRADE FROM NALOZI"), {QStringLiteral("DAT")}, runs)});

    QVector<QVariantMap> fuel = valuesOf(c, QStringLiteral("SELECT IDVOZ FROM VOZILO"), {QStringLiteral("V")}, runs);
    // NV is the negated vehicle id, matching the negative IDNALOG branch of `kFuel`.
    for (QVariantMap &p : fuel)
        p.insert(QStringLiteral("NV"), -p.value(QStringLiteral("V")).toInt());
    list.append({QStringLiteral("fuel consumption statement of a vehicle"), kFuel, fuel});

    // The kilometre tab without a period and with the last year.
    QVector<QVariantMap> windows;
    // Even runs bind null for both dates (no period), and odd runs bind the year up to the last
    // day.
    for (int r = 0; r < runs; ++r)
        windows << (r % 2 == 0 ? QVariantMap{{QStringLiteral("D1"), QVariant()}, {QStringLiteral("D2"), QVariant()}}
                               : QVariantMap{{QStringLiteral("D1"), c.lastDay().addYears(-1)},
                                             {QStringLiteral("D2"), c.lastDay()}});
    list.append({QStringLiteral("kilometres per driver (KMDJELATNICI)"), kKilometres, windows});
    return list;
}

} // namespace

RateListTimes benchStatements(BenchContext &c)
{
    RateListTimes rates;
    const QVector<Statement> list = statements(c);
    for (const Statement &s : list) {
        // Statements whose value query returned no rows have no sets and are skipped entirely.
        if (s.params.isEmpty())
            continue;
        // The register and kilometres statements run without isql-fb.
        const Measured measured = run(c, s, s.sql != kRegister && s.sql != kKilometres);
        const auto p = [](const QVariantMap &m, const char *k) { return m.value(QString::fromLatin1(k)); };
        // In each call below, the last two numbers are the columns compared and the goal in ms.
        // For example, 100 compares up to 100 columns of each row against a 30 ms goal.
        if (s.sql == kPersonOrders)
            runOurs(c, measured, QStringLiteral("… OrdersOfPerson"), [&c, &p](const QVariantMap &m) {
                return listRows(OrdersOfPerson(c.read(), p(m, "VID"), p(m, "IME").toString(), {}));
            }, 100, 30);
        else if (s.sql == kDayOrders)
            runOurs(c, measured, QStringLiteral("… OrdersOfDay"), [&c, &p](const QVariantMap &m) {
                return listRows(OrdersOfDay(c.read(), OrderDateColumn::Datum, p(m, "DAT").toDate(), {}));
            }, 100, 30);
        else if (s.sql == kVehicleOrders)
            runOurs(c, measured, QStringLiteral("… OrdersOfVehicle"), [&c, &p](const QVariantMap &m) {
                return listRows(OrdersOfVehicle(c.read(), p(m, "IDV").toInt(), {}));
            }, 100, 30);
        else if (s.sql == kSearch)
            runOurs(c, measured, QStringLiteral("… SearchOrders"), [&c, &p](const QVariantMap &m) {
                return listRows(SearchOrders(c.read(), p(m, "IME").toString(), {}));
            }, 100, 150);
        else if (s.sql == kRegister)
            runOurs(c, measured, QStringLiteral("… OrderRegisterRows"), [&c, &p](const QVariantMap &m) {
                return listRows(OrderRegisterRows(c.read(), p(m, "D1").toDate(), p(m, "D2").toDate(),
                                                  RegisterCondition::All, {}));
            }, 100, 300);
        else if (s.sql == kLastOdometer)
            runOurs(c, measured, QStringLiteral("… LastOdometerReading"), [&c, &p](const QVariantMap &m) {
                // Runs on the write transaction. A reading found becomes a one-column row holding
                // the km, compared with the statement's first column, STANJEKM; with one column
                // compared and a 5 ms goal.
                const OdometerReading r = LastOdometerReading(c.write(), p(m, "IDV").toInt());
                return r.found() ? Rows{{r.km}} : Rows{};
            }, 1, 5);
        else if (s.sql == kFuel)
            runOurs(c, measured, QStringLiteral("… FuelFillUps and the consumption walk"),
                    [&c, &p](const QVariantMap &m) {
                        // The consumption walk is timed along with the fetch, but only the fetched
                        // rows are compared with the statement's.
                        const Rows rows = FuelFillUps(c.read(), p(m, "V").toInt());
                        keep(WalkFuelConsumption(rows).litres);
                        return rows;
                    }, 100, 30);
        else if (s.sql == kKilometres)
            runOurs(c, measured, QStringLiteral("… DriverKilometreRows"), [&c, &p](const QVariantMap &m) {
                // A goal of 0 ms, with the goal shown as the text "faster than the procedure".
                return DriverKilometreRows(c.read(), p(m, "D1").toDate(), p(m, "D2").toDate());
            }, 100, 0, QStringLiteral("faster than the procedure"));
        else if (s.sql == kRates)
            rates = {measured.statement.params, measured.times};
    }
    // If the rate statement had no sets, this returns `rates` still empty.
    return rates;
}

} // namespace kalvor::bench
