/*
 * Reads and writes the lubricant register VPOTROSNJA and turns its rows into screen and export
 * texts. Each query joins a fixed base statement with the clauses from conditions() and binds
 * through bindFilter(), which binds only the parameters the statement really names, so one filter
 * serves statements with or without a date window or vehicle test. Single-row load, save and
 * delete go through the keyed-row helpers with kLubricantTable. Listings go through list() or
 * sums(), and the aggregate queries run as their own guarded unit of work on m_t.
 */
#include "vehicles/LubricantEntries.h"

#include "core/Amounts.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "vehicles/KeyedRecordRows.h"
#include "vehicles/VehicleRecordTexts.h"

namespace kalvor {

namespace {

// A correlated subquery that adds the vehicle's plate as REGOZNAKA to every row; entryOf() reads
// it only when the column is there, while sums() always reads it.
const QString plateColumn =
    QStringLiteral("(SELECT OZNAKA FROM VOZILO WHERE IDVOZ=VPOTROSNJA.VOZILOID) AS REGOZNAKA");

// Appends " AND …" clauses to a statement that already has a WHERE. With withPeriod false the
// yearly sums ignore the window; with withVehicle false the per-vehicle statements add no second
// vehicle test beside VOZILOID=:V. An empty filter yields an empty string.
QString conditions(const LubricantFilter &filter, bool withPeriod, bool withVehicle)
{
    QString sql;
    if (withPeriod && filter.period)
        sql += QStringLiteral(" AND DATUM>=:D1 AND DATUM<=:D2");
    if (filter.kind)
        sql += QStringLiteral(" AND TIP=:FRM");
    if (withVehicle && filter.vehicleId)
        sql += QStringLiteral(" AND VOZILOID=:VID");
    return sql;
}

// Binds what the statement names of the filter.
void bindFilter(db::Query &q, const LubricantFilter &filter)
{
    // Deciding by the statement's own parameters keeps binding in step with conditions(): FRM or
    // VID is present only when conditions() added it, which it does only when the optional holds a
    // value, so the dereferences below always have one.
    const QStringList names = q.parameterNames();
    // D1 and D2 are always added together, so D1 alone decides that the period is bound.
    if (names.contains(QStringLiteral("D1")))
        BindWholeDays(q, filter.period);
    if (names.contains(QStringLiteral("FRM")))
        q.bind(QStringLiteral("FRM"), *filter.kind);
    if (names.contains(QStringLiteral("VID")))
        q.bind(QStringLiteral("VID"), *filter.vehicleId);
}

// The table, key column and generator names that LoadRecordRow, SaveRecordRow and RemoveRecordRow
// splice into their statements.
const KeyedRecordTable kLubricantTable{QStringLiteral("VPOTROSNJA"), QStringLiteral("IDVP"),
                                       QStringLiteral("GEN_VPOTROSNJA_ID")};

// Maps one VPOTROSNJA row to an entry; the plate stays empty for statements without REGOZNAKA,
// such as the SELECT * of load().
LubricantEntry entryOf(const db::Query &q)
{
    LubricantEntry e;
    e.id = q.value(QStringLiteral("IDVP")).toInt();
    e.filled = q.value(QStringLiteral("DATUM")).toDateTime();
    e.vehicleId = q.value(QStringLiteral("VOZILOID")).toInt();
    e.description = q.value(QStringLiteral("OPIS")).toString();
    e.kind = q.value(QStringLiteral("TIP")).toInt();
    e.quantity = q.value(QStringLiteral("KOLICINA")).toDouble();
    if (q.columnIndex(QStringLiteral("REGOZNAKA")) >= 0)
        e.plate = q.value(QStringLiteral("REGOZNAKA")).toString();
    return e;
}

} // namespace

// A kind's position in this list is the TIP value stored in the rows, so reordering it would
// change the kind shown for every stored entry.
const QStringList &lubricantKinds()
{
    static const QStringList kinds{
        QStringLiteral("Ulje - motorno"), QStringLiteral("Ulje - mjenjač"), QStringLiteral("Ulje - kočnice"),
        QStringLiteral("Ulje - retarder"), QStringLiteral("Ulje - volan"), QStringLiteral("Antifriz"),
        QStringLiteral("Mast"), QStringLiteral("Mazivo X"), QStringLiteral("Mazivo Y"), QStringLiteral("Mazivo Z")};
    return kinds;
}

QString lubricantKindText(int kind)
{
    // QStringList::value gives an empty string for an index outside the list, for example kind 10
    // or -1.
    return lubricantKinds().value(kind);
}

const QStringList &lubricantFilterItems()
{
    // The two leading items shift every kind by two: item 2 is kind 0 ("Ulje - motorno") and item
    // 11 is kind 9.
    static const QStringList items = QStringList{QStringLiteral("Sva maziva"), QStringLiteral("----------")}
        + lubricantKinds();
    return items;
}

std::optional<int> lubricantKindOfFilter(int position)
{
    // Positions 0 ("Sva maziva") and 1 (the separator) mean no kind filter; position 5 gives kind
    // 3.
    return position > 1 ? std::optional<int>(position - 2) : std::nullopt;
}

std::optional<LubricantEntry> LubricantEntries::load(int id)
{
    return LoadRecordRow(m_t, kLubricantTable, id, entryOf);
}

int LubricantEntries::save(const LubricantEntry &entry)
{
    // Both statements name the same fields besides :ID, so one binding lambda serves both;
    // SaveRecordRow binds :ID and picks the statement by entry.id.
    return SaveRecordRow(m_t, kLubricantTable, entry.id,
                         QStringLiteral("INSERT INTO VPOTROSNJA (IDVP,DATUM,VOZILOID,OPIS,TIP,KOLICINA) "
                                        "VALUES (:ID,:DATUM,:VOZILOID,:OPIS,:TIP,:KOLICINA)"),
                         QStringLiteral("UPDATE VPOTROSNJA SET DATUM=:DATUM,VOZILOID=:VOZILOID,OPIS=:OPIS,"
                                        "TIP=:TIP,KOLICINA=:KOLICINA WHERE IDVP=:ID"),
                         [&](db::Query &q) {
                             q.bind(QStringLiteral("DATUM"), entry.filled);
                             q.bind(QStringLiteral("VOZILOID"), entry.vehicleId);
                             q.bind(QStringLiteral("OPIS"), entry.description);
                             q.bind(QStringLiteral("TIP"), entry.kind);
                             // Rounding keeps the stored quantity equal to the two decimals the
                             // dialog shows.
                             q.bind(QStringLiteral("KOLICINA"), RoundedToCents(entry.quantity));
                         });
}

void LubricantEntries::remove(int id)
{
    RemoveRecordRow(m_t, kLubricantTable, id);
}

QVector<LubricantEntry> LubricantEntries::ofVehicle(int vehicleId, const LubricantFilter &filter)
{
    // list() binds the vehicle as :V; conditions() gets withVehicle false because VOZILOID=:V
    // already limits the rows.
    return list(QStringLiteral("SELECT VPOTROSNJA.*,") + plateColumn
                    + QStringLiteral(" FROM VPOTROSNJA WHERE VOZILOID=:V") + conditions(filter, true, false)
                    + QStringLiteral(" ORDER BY DATUM DESC"),
                filter, vehicleId);
}

LubricantSummary LubricantEntries::summary(int vehicleId, const LubricantFilter &filter)
{
    db::TransactionGuard guard(m_t);
    LubricantSummary s;
    {
        db::Query q(m_t, QStringLiteral("SELECT SUM(KOLICINA),MAX(DATUM)-MIN(DATUM) FROM VPOTROSNJA WHERE VOZILOID=:V")
                             + conditions(filter, true, false));
        q.bind(QStringLiteral("V"), vehicleId);
        bindFilter(q, filter);
        q.open();
        if (q.next()) {
            s.quantity = q.value(0).toDouble();
            s.days = q.value(1).toDouble();
        }
    }
    guard.commit();
    return s;
}

QVector<LubricantSum> LubricantEntries::monthlySums(int vehicleId, const LubricantFilter &filter)
{
    // Grouped by kind, month, year and vehicle inside the date window; the plate subquery depends
    // only on VOZILOID, which is grouped, and byMonth true makes sums() read MJESEC.
    return sums(QStringLiteral("select sum(kolicina) as kolicina,tip,extract(month from datum) as mjesec,"
                               "extract(year from datum) as godina,voziloid,")
                    + plateColumn + QStringLiteral(" from vpotrosnja WHERE VOZILOID=:V")
                    + conditions(filter, true, false)
                    + QStringLiteral(" group by tip, extract(month from datum),extract(year from datum),voziloid"),
                filter, vehicleId, true);
}

QVector<LubricantSum> LubricantEntries::yearlySums(int vehicleId, const LubricantFilter &filter)
{
    // With withPeriod false, no D1 is added, so bindFilter skips the window and the sums cover
    // every date; byMonth false leaves month at 0.
    return sums(QStringLiteral("select sum(kolicina) as kolicina,tip,extract(year from datum) as godina,voziloid,")
                    + plateColumn + QStringLiteral(" from vpotrosnja WHERE VOZILOID=:V")
                    + conditions(filter, false, false)
                    + QStringLiteral(" group by tip, extract(year from datum),voziloid"),
                filter, vehicleId, false);
}

QVector<LubricantEntry> LubricantEntries::overview(const LubricantFilter &filter)
{
    // VOZILOID<>0 drops rows tied to no vehicle; a vehicle filter arrives as :VID from
    // conditions(), and list() binds no :V.
    return list(QStringLiteral("SELECT VPOTROSNJA.*,") + plateColumn
                    + QStringLiteral(" FROM VPOTROSNJA WHERE VOZILOID<>0") + conditions(filter, true, true)
                    + QStringLiteral(" ORDER BY DATUM DESC"),
                filter, std::nullopt);
}

double LubricantEntries::overviewTotal(const LubricantFilter &filter)
{
    db::TransactionGuard guard(m_t);
    double total = 0;
    {
        // The same clauses as overview(), so the total covers exactly the listed rows; the SUM of
        // no rows is NULL and is read as 0.
        db::Query q(m_t, QStringLiteral("SELECT sum(VPOTROSNJA.KOLICINA) FROM VPOTROSNJA WHERE VOZILOID<>0")
                             + conditions(filter, true, true));
        bindFilter(q, filter);
        total = q.scalar().toDouble();
    }
    guard.commit();
    return total;
}

// The vehicle is bound as :V only when given; the overview statements have no :V.
QVector<LubricantEntry> LubricantEntries::list(const QString &sql, const LubricantFilter &filter,
                                               std::optional<int> vehicle)
{
    return ReadRecordRows(
        m_t, sql,
        [&](db::Query &q) {
            bindFilter(q, filter);
            if (vehicle)
                q.bind(QStringLiteral("V"), *vehicle);
        },
        entryOf);
}

// byMonth tells whether the statement has MJESEC; without it the month stays 0, which LubricantSum
// reads as a year line.
QVector<LubricantSum> LubricantEntries::sums(const QString &sql, const LubricantFilter &filter, int vehicleId,
                                             bool byMonth)
{
    db::TransactionGuard guard(m_t);
    QVector<LubricantSum> rows;
    {
        db::Query q(m_t, sql);
        q.bind(QStringLiteral("V"), vehicleId);
        bindFilter(q, filter);
        q.open();
        while (q.next()) {
            LubricantSum s;
            s.quantity = q.value(QStringLiteral("KOLICINA")).toDouble();
            s.kind = q.value(QStringLiteral("TIP")).toInt();
            s.year = q.value(QStringLiteral("GODINA")).toInt();
            s.month = byMonth ? q.value(QStringLiteral("MJESEC")).toInt() : 0;
            s.vehicleId = q.value(QStringLiteral("VOZILOID")).toInt();
            s.plate = q.value(QStringLiteral("REGOZNAKA")).toString();
            rows.append(s);
        }
    }
    guard.commit();
    return rows;
}

QString LubricantQuantityText(double quantity)
{
    // Only an exact 0 shows as blank; a nonzero quantity for which FormatAmount gives no text
    // shows as "N/A".
    if (quantity == 0)
        return {};
    const QString text = FormatAmount(quantity);
    return text.isEmpty() ? QStringLiteral("N/A") : text;
}

QString LubricantOverviewQuantityText(double quantity)
{
    const QString text = FormatAmountZero(quantity);
    // Both "0,00" and "-0,00" are checked, so 0 and quantities that round to zero from either side
    // show as "N/A".
    return text == QStringLiteral("0,00") || text == QStringLiteral("-0,00") ? QStringLiteral("N/A") : text;
}

QStringList LubricantOverviewCells(const LubricantEntry &entry)
{
    // Same order as the column heads written by LubricantExportLines.
    return {RecordTimeText(entry.filled), entry.plate, lubricantKindText(entry.kind),
            LubricantOverviewQuantityText(entry.quantity), entry.description};
}

QStringList LubricantExportLines(const QVector<LubricantEntry> &rows, const QDateTime &now,
                                 const LubricantFilter &filter, const QString &vehicle, const QString &total)
{
    // Header: title, blank line, export time, period, kind line, vehicle line, blank line, then
    // the tab-separated column heads; each row follows as its overview cells joined by tabs.
    QStringList lines{QStringLiteral("Pregled potrošnje/kupnje maziva za vozila"), QString(), ExportTimeLine(now),
                      ExportPeriodLine(filter.period),
                      filter.kind ? QStringLiteral(" - mazivo: ") + lubricantKindText(*filter.kind)
                                  : QStringLiteral(" - sve vrste maziva"),
                      ExportVehicleLine(vehicle), QString(),
                      QStringList{QStringLiteral("Datum"), QStringLiteral("Vozilo"), QStringLiteral("Mazivo"),
                                  QStringLiteral("Količina"), QStringLiteral("Opis")}
                          .join(QLatin1Char('\t'))};
    for (const LubricantEntry &entry : rows)
        lines << LubricantOverviewCells(entry).join(QLatin1Char('\t'));
    // `total` is already formatted text, so the export shows the same figure as the screen.
    lines << QString() << QStringLiteral("Ukupna količina:\t") + total;
    return lines;
}

} // namespace kalvor
