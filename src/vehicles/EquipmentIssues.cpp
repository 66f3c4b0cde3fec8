/*
 * Reads and writes rows of VZADUZENJA, issues with an optional return time in RAZDUZENO, and maps
 * each row to an EquipmentIssue through issueOf(). Single-row load, save and remove go through the
 * shared KeyedRecordRows helpers with kIssueTable. The lists build their SQL from listHead, a
 * WHERE part and the AND fragments of conditions(), and bindFilter() binds the parameters those
 * fragments named. The free functions turn issues into table cells and a tab-separated export, and
 * map the overview's condition combo positions.
 */
#include "vehicles/EquipmentIssues.h"

#include "core/Formats.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "vehicles/KeyedRecordRows.h"
#include "vehicles/VehicleRecordTexts.h"

namespace kalvor {

namespace {

// The subquery adds the vehicle's OZNAKA as REGOZNAKA to every listed row; the trailing space lets
// a WHERE follow directly.
const QString listHead = QStringLiteral(
    "SELECT VZADUZENJA.*,(SELECT OZNAKA FROM VOZILO WHERE IDVOZ=VZADUZENJA.VOZILOID) AS REGOZNAKA FROM VZADUZENJA ");

// Every fragment starts with " AND", so the caller's SQL must already end in a WHERE with one
// condition. Example: a period with NotReturned and a vehicle gives " AND DATUM>=:D1 AND
// DATUM<=:D2 AND RAZDUZENO IS NULL AND VOZILOID=:VID", and withVehicle false drops the last part.
QString conditions(const EquipmentFilter &filter, bool withVehicle)
{
    QString sql;
    if (filter.period)
        sql += QStringLiteral(" AND DATUM>=:D1 AND DATUM<=:D2");
    if (filter.condition == EquipmentCondition::NotReturned)
        sql += QStringLiteral(" AND RAZDUZENO IS NULL");
    else if (filter.condition == EquipmentCondition::Returned)
        sql += QStringLiteral(" AND RAZDUZENO IS NOT NULL");
    if (withVehicle && filter.vehicleId)
        sql += QStringLiteral(" AND VOZILOID=:VID");
    return sql;
}

void bindFilter(db::Query &q, const EquipmentFilter &filter)
{
    BindWholeDays(q, filter.period);
    // VID is bound only when the SQL names it, because conditions() leaves it out when withVehicle
    // is false or no vehicle is set.
    if (q.parameterNames().contains(QStringLiteral("VID")))
        q.bind(QStringLiteral("VID"), *filter.vehicleId);
}

EquipmentIssue issueOf(const db::Query &q)
{
    EquipmentIssue e;
    e.id = q.value(QStringLiteral("IDZ")).toInt();
    e.issued = q.value(QStringLiteral("DATUM")).toDateTime();
    const QVariant vehicle = q.value(QStringLiteral("VOZILOID"));
    // A NULL vehicle becomes -1; a NULL RAZDUZENO leaves returned empty, which the cells and
    // export show as not returned.
    e.vehicleId = vehicle.isNull() ? -1 : vehicle.toInt();
    e.description = q.value(QStringLiteral("OPIS")).toString();
    e.issuedBy = q.value(QStringLiteral("ZDJELATNIK")).toString();
    const QVariant returned = q.value(QStringLiteral("RAZDUZENO"));
    if (!returned.isNull())
        e.returned = returned.toDateTime();
    e.returnNote = q.value(QStringLiteral("RAZOPIS")).toString();
    e.returnedBy = q.value(QStringLiteral("RDJELATNIK")).toString();
    // Only queries built on listHead carry REGOZNAKA; for any other query plate stays empty.
    if (q.columnIndex(QStringLiteral("REGOZNAKA")) >= 0)
        e.plate = q.value(QStringLiteral("REGOZNAKA")).toString();
    return e;
}

const KeyedRecordTable kIssueTable{QStringLiteral("VZADUZENJA"), QStringLiteral("IDZ"),
                                   QStringLiteral("GEN_VZADUZENJA_ID")};

QVariant timestamp(const std::optional<QDateTime> &t)
{
    // An empty optional becomes a null QVariant, written as NULL.
    return t ? QVariant(*t) : QVariant();
}

} // namespace

const QStringList &equipmentTabConditionItems()
{
    static const QStringList items{QStringLiteral("Sve"), QStringLiteral("Nerazduženo"), QStringLiteral("Razduženo")};
    return items;
}

const QStringList &equipmentOverviewConditionItems()
{
    static const QStringList items{QStringLiteral("Sve stavke"), QStringLiteral("----------"),
                                   QStringLiteral("Nerazdužene stavke"), QStringLiteral("Razdužene stavke")};
    return items;
}

EquipmentCondition equipmentOverviewCondition(int position)
{
    // Position 1 is the separator line; it and any position other than 2 or 3 mean all items.
    return position == 2 ? EquipmentCondition::NotReturned
         : position == 3 ? EquipmentCondition::Returned
                         : EquipmentCondition::All;
}

std::optional<EquipmentIssue> EquipmentIssues::load(int id)
{
    return LoadRecordRow(m_t, kIssueTable, id, issueOf);
}

int EquipmentIssues::save(const EquipmentIssue &issue)
{
    return SaveRecordRow(
        m_t, kIssueTable, issue.id,
        QStringLiteral("INSERT INTO VZADUZENJA (IDZ,DATUM,VOZILOID,OPIS,RAZDUZENO,RAZOPIS,ZDJELATNIK,RDJELATNIK) "
                       "VALUES (:ID,:DATUM,:VOZILOID,:OPIS,:RAZDUZENO,:RAZOPIS,:ZDJELATNIK,:RDJELATNIK)"),
        QStringLiteral("UPDATE VZADUZENJA SET DATUM=:DATUM,VOZILOID=:VOZILOID,OPIS=:OPIS,RAZDUZENO=:RAZDUZENO,"
                       "RAZOPIS=:RAZOPIS,ZDJELATNIK=:ZDJELATNIK,RDJELATNIK=:RDJELATNIK WHERE IDZ=:ID"),
        [&](db::Query &q) {
            // The lambda binds every column but :ID.
            q.bind(QStringLiteral("DATUM"), issue.issued);
            q.bind(QStringLiteral("VOZILOID"), issue.vehicleId);
            q.bind(QStringLiteral("OPIS"), issue.description);
            q.bind(QStringLiteral("ZDJELATNIK"), issue.issuedBy);
            q.bind(QStringLiteral("RAZDUZENO"), timestamp(issue.returned));
            // Without a return time, the return note and the person who made the return are
            // written as NULL, whatever the record holds.
            q.bind(QStringLiteral("RAZOPIS"), issue.returned ? QVariant(issue.returnNote) : QVariant());
            q.bind(QStringLiteral("RDJELATNIK"), issue.returned ? QVariant(issue.returnedBy) : QVariant());
        });
}

void EquipmentIssues::setReturned(int id, const std::optional<QDate> &day)
{
    db::TransactionGuard guard(m_t);
    {
        db::Query q(m_t, QStringLiteral("UPDATE VZADUZENJA SET RAZDUZENO=:D WHERE IDZ=:ID"));
        // A day is stored as midnight; no day writes NULL and takes the return back, while RAZOPIS
        // and RDJELATNIK stay as they were.
        q.bind(QStringLiteral("D"), day ? QVariant(QDateTime(*day, QTime(0, 0))) : QVariant());
        q.bind(QStringLiteral("ID"), id);
        q.exec();
    }
    guard.commit();
}

void EquipmentIssues::remove(int id)
{
    RemoveRecordRow(m_t, kIssueTable, id);
}

QVector<EquipmentIssue> EquipmentIssues::ofVehicle(int vehicleId, const EquipmentFilter &filter)
{
    // The copy drops vehicleId and conditions() is told not to add VOZILOID=:VID, since the
    // vehicle comes as :V instead.
    EquipmentFilter own = filter;
    own.vehicleId.reset();
    return list(listHead + QStringLiteral("WHERE VOZILOID=:V") + conditions(own, false)
                    + QStringLiteral(" ORDER BY DATUM DESC"),
                own, vehicleId);
}

QVector<EquipmentIssue> EquipmentIssues::overview(const EquipmentFilter &filter)
{
    // VOZILOID<>0 keeps out rows with vehicle 0 and, by SQL's NULL rules, rows with no vehicle.
    return list(listHead + QStringLiteral("WHERE VOZILOID<>0 ") + conditions(filter, true)
                    + QStringLiteral(" ORDER BY DATUM DESC"),
                filter, std::nullopt);
}

int EquipmentIssues::overviewCount(const EquipmentFilter &filter)
{
    db::TransactionGuard guard(m_t);
    int count = 0;
    {
        // Uses the same conditions and binding as overview(), so the count equals the number of
        // rows overview() returns for the filter.
        db::Query q(m_t, QStringLiteral("SELECT COUNT(*) FROM VZADUZENJA WHERE VOZILOID<>0") + conditions(filter, true));
        bindFilter(q, filter);
        count = q.scalar().toInt();
    }
    guard.commit();
    return count;
}

QVector<EquipmentIssue> EquipmentIssues::list(const QString &sql, const EquipmentFilter &filter,
                                              std::optional<int> vehicle)
{
    return ReadRecordRows(
        m_t, sql,
        [&](db::Query &q) {
            bindFilter(q, filter);
            // :V is bound only for ofVehicle(), the one caller that puts it in the SQL.
            if (vehicle)
                q.bind(QStringLiteral("V"), *vehicle);
        },
        issueOf);
}

QStringList EquipmentOverviewCells(const EquipmentIssue &issue)
{
    // Five cells in the export's column order; the return time is empty for an item not returned.
    return {RecordTimeText(issue.issued), issue.plate, issue.description,
            issue.returned ? RecordTimeText(*issue.returned) : QString(), issue.returnNote};
}

QStringList EquipmentExportLines(const QVector<EquipmentIssue> &rows, const QDateTime &now,
                                 const EquipmentFilter &filter, const QString &conditionItem, const QString &vehicle)
{
    // The condition line uses the caller's combo text only when the filter is not All.
    QStringList lines{QStringLiteral("Pregled evidencije zaduženje i razduženja opreme"), QString(),
                      ExportTimeLine(now), ExportPeriodLine(filter.period),
                      filter.condition == EquipmentCondition::All
                          ? QStringLiteral(" - sve zadužene stavke (i razdužene i nerazdužene)")
                          : QStringLiteral(" - ") + conditionItem,
                      ExportVehicleLine(vehicle), QString(),
                      QStringList{QStringLiteral("Datum"), QStringLiteral("Vozilo"), QStringLiteral("Opis"),
                                  QStringLiteral("Razduženo"), QStringLiteral("Razduženje - opis")}
                          .join(QLatin1Char('\t'))};
    for (const EquipmentIssue &issue : rows)
        lines << EquipmentOverviewCells(issue).join(QLatin1Char('\t'));
    // Example: three rows end the export with a blank line and "Ukupno stavki prema uvjetima:"
    // followed by a tab and 3.
    lines << QString() << QStringLiteral("Ukupno stavki prema uvjetima:\t") + QString::number(rows.size());
    return lines;
}

} // namespace kalvor
