/*
 * Builds and runs the SQL for the services, insurance policies and registrations in `VEVID`. The
 * kind becomes a TIP condition, and an optional date window and the overview filters add further
 * conditions whose values go into a parameter map that is bound just before the query opens. Lists
 * always run in the read transaction. Each single statement opens its own guard and commits before
 * it returns. Saving first takes a running number for new records, then picks the kind's insert or
 * update text, binds only the parameters that text names, and checks updates against the row
 * version that load remembered.
 */
#include "vehicles/PeriodicRecordRepository.h"

#include "core/ListUtil.h"
#include "core/TDataModule1.h"

namespace kalvor {

namespace {

// The kind's number goes straight into the SQL text; for example, insurance gives "TIP=1".
QString kindCondition(PeriodicKind kind)
{
    return QStringLiteral("TIP=%1").arg(int(kind));
}

const QString kPeriodCondition = QStringLiteral(" AND DATUM>=:D1 AND DATUM<=:D2");
// Records of one day in the order they were entered, the latest first.
const QString kLatestFirst = QStringLiteral(" ORDER BY DATUM DESC,IDEV DESC");

// With no window the SQL is left as it is. Otherwise DATUM must fall between from and to, both
// days included.
void addPeriod(QString &sql, QVariantMap &params, const std::optional<PeriodicPeriod> &period)
{
    if (!period)
        return;
    sql += kPeriodCondition;
    params.insert(QStringLiteral("D1"), period->from);
    params.insert(QStringLiteral("D2"), period->to);
}

// The conditions of an overview, in the order of its filters.
QString overviewConditions(PeriodicKind kind, const PeriodicFilter &filter, QVariantMap &params)
{
    QString sql;
    addPeriod(sql, params, filter.period);
    // The filter's subtype is a different column per kind. For registrations it is PODTIP under
    // the name :FRM, and the company is not used. For services and insurance the company is FIRMA
    // under :FRM.
    if (kind == PeriodicKind::Registration) {
        if (filter.subtype) {
            sql += QStringLiteral(" AND PODTIP=:FRM");
            params.insert(QStringLiteral("FRM"), *filter.subtype);
        }
    } else if (filter.company) {
        sql += QStringLiteral(" AND FIRMA=:FRM");
        params.insert(QStringLiteral("FRM"), *filter.company);
    }
    if (filter.vehicleId) {
        sql += QStringLiteral(" AND VOZILOID=:VID");
        params.insert(QStringLiteral("VID"), *filter.vehicleId);
    }
    // Only insurance uses both a company and a type, so its type needs a second name, :PT, next to
    // :FRM.
    if (kind == PeriodicKind::Insurance && filter.subtype) {
        sql += QStringLiteral(" AND PODTIP=:PT");
        params.insert(QStringLiteral("PT"), *filter.subtype);
    }
    return sql;
}

// Every entry of the map is bound by name, so the map must hold exactly the names the SQL text
// uses.
void bindAll(db::Query &q, const QVariantMap &params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
}

QVariant nullableTime(const std::optional<QDateTime> &t)
{
    return t ? QVariant(*t) : QVariant();
}

void bindRecord(db::Query &q, const PeriodicRecord &r)
{
    // The insert and update texts differ by kind. Only services have SATI and STANJEKM2, only the
    // other two have PODTIP, and only updates have ID. Each value is therefore bound only when the
    // statement names it.
    const QStringList names = q.parameterNames();
    const auto bindIf = [&](const char *name, const QVariant &value) {
        if (names.contains(QLatin1String(name)))
            q.bind(QLatin1String(name), value);
    };
    bindIf("ID", r.id);
    bindIf("PODTIP", r.podtip);
    bindIf("DATUM", r.datum);
    bindIf("DOD", r.dod);
    bindIf("DDO", nullableTime(r.ddo));
    bindIf("STANJEKM", r.stanjeKm);
    bindIf("IZNOS", r.iznos);
    bindIf("RACUN", r.racun);
    bindIf("PDV", r.pdv);
    bindIf("SATI", r.sati);
    bindIf("FIRMA", r.firma);
    bindIf("SERVISER", r.serviser);
    bindIf("DJELATNIK", r.djelatnik);
    bindIf("OPIS", r.opis);
    bindIf("OPIS2", r.opis2);
    // A next reading of 0 is none.
    bindIf("STANJEKM2", r.stanjeKm2 && *r.stanjeKm2 != 0 ? QVariant(*r.stanjeKm2) : QVariant());
    bindIf("VOZILO", r.vozilo);
    bindIf("REGOZNAKA", r.regOznaka);
    bindIf("VOZILOID", r.voziloId);
    bindIf("UNIO", r.unio);
    bindIf("RBR", r.rbr);
}

// TIP is written as a literal per kind, and IDEV comes back through RETURNING. ALERT and FINDATUM
// are not set here; only the status marks write them.
QString insertStatement(PeriodicKind kind)
{
    switch (kind) {
    case PeriodicKind::Service:
        return QStringLiteral(
            "INSERT INTO VEVID (TIP,DATUM,DOD,DDO,STANJEKM,IZNOS,RACUN,PDV,SATI,FIRMA,SERVISER,DJELATNIK,OPIS,OPIS2,"
            "STANJEKM2,VOZILO,REGOZNAKA,VOZILOID,UNIO,RBR)"
            "VALUES (0,:DATUM,:DOD,:DDO,:STANJEKM,:IZNOS,:RACUN,:PDV,:SATI,:FIRMA,:SERVISER,:DJELATNIK,:OPIS,:OPIS2,"
            ":STANJEKM2,:VOZILO,:REGOZNAKA,:VOZILOID,:UNIO,:RBR) RETURNING IDEV");
    case PeriodicKind::Insurance:
        return QStringLiteral(
            "INSERT INTO VEVID (TIP,PODTIP,DATUM,DOD,DDO,STANJEKM,IZNOS,RACUN,PDV,FIRMA,SERVISER,DJELATNIK,OPIS,OPIS2,"
            "VOZILO,REGOZNAKA,VOZILOID,UNIO,RBR)"
            "VALUES (1,:PODTIP,:DATUM,:DOD,:DDO,:STANJEKM,:IZNOS,:RACUN,:PDV,:FIRMA,:SERVISER,:DJELATNIK,:OPIS,:OPIS2,"
            ":VOZILO,:REGOZNAKA,:VOZILOID,:UNIO,:RBR) RETURNING IDEV");
    case PeriodicKind::Registration:
        return QStringLiteral(
            "INSERT INTO VEVID (TIP,PODTIP,DATUM,DOD,DDO,STANJEKM,IZNOS,RACUN,PDV,SERVISER,FIRMA,DJELATNIK,OPIS,OPIS2,"
            "VOZILO,REGOZNAKA,VOZILOID,UNIO,RBR)"
            "VALUES (2,:PODTIP,:DATUM,:DOD,:DDO,:STANJEKM,:IZNOS,:RACUN,:PDV,:SERVISER,:FIRMA,:DJELATNIK,:OPIS,:OPIS2,"
            ":VOZILO,:REGOZNAKA,:VOZILOID,:UNIO,:RBR) RETURNING IDEV");
    }
    // Reached only for a value outside the three kinds; an empty statement is returned.
    return {};
}

// TIP is not in the SET list, so saving never changes a record's kind. ALERT and FINDATUM are also
// left untouched.
QString updateStatement(PeriodicKind kind)
{
    switch (kind) {
    case PeriodicKind::Service:
        return QStringLiteral(
            "UPDATE VEVID SET DATUM=:DATUM,DOD=:DOD,DDO=:DDO,STANJEKM=:STANJEKM,IZNOS=:IZNOS,RACUN=:RACUN,PDV=:PDV,"
            "SATI=:SATI,FIRMA=:FIRMA,SERVISER=:SERVISER,DJELATNIK=:DJELATNIK,OPIS=:OPIS,OPIS2=:OPIS2,"
            "STANJEKM2=:STANJEKM2,VOZILO=:VOZILO,REGOZNAKA=:REGOZNAKA,VOZILOID=:VOZILOID,UNIO=:UNIO,RBR=:RBR "
            "WHERE IDEV=:ID");
    case PeriodicKind::Insurance:
        return QStringLiteral(
            "UPDATE VEVID SET PODTIP=:PODTIP,DATUM=:DATUM,DOD=:DOD,DDO=:DDO,STANJEKM=:STANJEKM,IZNOS=:IZNOS,"
            "RACUN=:RACUN,PDV=:PDV,FIRMA=:FIRMA,SERVISER=:SERVISER,DJELATNIK=:DJELATNIK,OPIS=:OPIS,OPIS2=:OPIS2,"
            "VOZILO=:VOZILO,REGOZNAKA=:REGOZNAKA,VOZILOID=:VOZILOID,UNIO=:UNIO,RBR=:RBR WHERE IDEV=:ID");
    case PeriodicKind::Registration:
        return QStringLiteral(
            "UPDATE VEVID SET PODTIP=:PODTIP,DATUM=:DATUM,DOD=:DOD,DDO=:DDO,STANJEKM=:STANJEKM,IZNOS=:IZNOS,"
            "RACUN=:RACUN,PDV=:PDV,SERVISER=:SERVISER,DJELATNIK=:DJELATNIK,OPIS=:OPIS,OPIS2=:OPIS2,VOZILO=:VOZILO,"
            "REGOZNAKA=:REGOZNAKA,VOZILOID=:VOZILOID,UNIO=:UNIO,RBR=:RBR,FIRMA=:FIRMA WHERE IDEV=:ID");
    }
    return {};
}

// Counts the records of the kind, across all vehicles, whose DOD is strictly earlier, and adds 1.
// For example, three earlier records give number 4, and a record at the very same time is not
// counted.
int runningNumberIn(db::Transaction &transaction, PeriodicKind kind, const QDateTime &event)
{
    db::Query q(transaction, QStringLiteral("SELECT COUNT(*) FROM VEVID WHERE %1 AND DOD<:DD").arg(kindCondition(kind)));
    q.bind(QStringLiteral("DD"), event);
    return q.scalar().toInt() + 1;
}

} // namespace

std::optional<PeriodicRecord> PeriodicRecordRepository::load(int id)
{
    db::TransactionGuard guard(m_data.IBTransaction1);
    std::optional<PeriodicRecord> result;
    {
        db::Query q(m_data.IBTransaction1,
                    QStringLiteral("SELECT V.*, V.RDB$RECORD_VERSION AS KALVOR_VERZIJA FROM VEVID V WHERE V.IDEV=:ID"));
        q.bind(QStringLiteral("ID"), id);
        q.open();
        if (q.next()) {
            result = PeriodicRecord::fromQuery(q);
            // Only a row that was found leaves a version behind; a missing id leaves m_versions
            // unchanged and returns empty.
            m_versions.remember(id, q.value(QStringLiteral("KALVOR_VERZIJA")).toLongLong());
        }
    }
    guard.commit();
    return result;
}

int PeriodicRecordRepository::runningNumber(PeriodicKind kind, const QDateTime &event)
{
    db::TransactionGuard guard(m_data.IBTransaction1);
    const int number = runningNumberIn(m_data.IBTransaction1, kind, event);
    guard.commit();
    return number;
}

int PeriodicRecordRepository::save(PeriodicRecord &record)
{
    db::TransactionGuard guard(m_data.IBTransaction1);
    const bool isNew = record.id == -1;
    {
        // The number is taken in the same transaction as the insert. On an update the stored RBR
        // is written back unchanged.
        if (isNew)
            record.rbr = runningNumberIn(m_data.IBTransaction1, record.kind, record.dod);
        // For an update, the version condition is appended to the WHERE clause. Its value is bound
        // after the record's fields.
        db::Query q(m_data.IBTransaction1, isNew ? insertStatement(record.kind)
                                                 : updateStatement(record.kind) + m_versions.condition(record.id));
        bindRecord(q, record);
        if (!isNew)
            m_versions.bind(q, record.id);
        const int written = q.exec();
        if (isNew) {
            // The first value of the executed insert is the IDEV from RETURNING.
            record.id = q.value(0).toInt();
        } else if (written == 0) {
            m_versions.forget(record.id);
            throw db::DbError(RowChangedElsewhereMessage());
        }
    }
    // Runs before the commit and inside the same transaction, so it sees the row exactly as this
    // save wrote it.
    m_versions.read(m_data.IBTransaction1, QStringLiteral("VEVID"), QStringLiteral("IDEV"), record.id);
    guard.commit();
    return record.id;
}

void PeriodicRecordRepository::remove(int id)
{
    m_data.execute(QStringLiteral("DELETE FROM VEVID WHERE IDEV=:ID"), {{QStringLiteral("ID"), id}});
}

QStringList PeriodicRecordRepository::companies(PeriodicKind kind)
{
    db::TransactionGuard guard(m_data.Read);
    QStringList list;
    {
        // FIRMA<>'' drops both empty and NULL companies, because a comparison with NULL is never
        // true.
        db::Query q(m_data.Read, QStringLiteral("SELECT DISTINCT FIRMA FROM VEVID WHERE %1 AND FIRMA<>'' ORDER BY FIRMA")
                                     .arg(kindCondition(kind)));
        q.open();
        while (q.next())
            list << q.value(0).toString();
    }
    guard.commit();
    return list;
}

QVector<RecordVehicleChoice> PeriodicRecordRepository::vehicleChoices()
{
    return LoadRecordVehicleChoices(m_data.Read);
}

QVector<PeriodicRecord> PeriodicRecordRepository::vehicleRecords(PeriodicKind kind, int vehicleId,
                                                                 const std::optional<PeriodicPeriod> &period)
{
    // The vehicle is always a condition here; the date window is optional and is appended before
    // the ordering.
    QString sql = QStringLiteral("SELECT * FROM VEVID WHERE %1 AND VOZILOID=:V").arg(kindCondition(kind));
    QVariantMap params{{QStringLiteral("V"), vehicleId}};
    addPeriod(sql, params, period);
    return readList(sql + kLatestFirst, params);
}

PeriodicTotals PeriodicRecordRepository::vehicleTotals(PeriodicKind kind, int vehicleId,
                                                       const std::optional<PeriodicPeriod> &period)
{
    // Aggregates need no ordering. Over no rows the sums are NULL, which readTotals turns into 0.
    QString sql = QStringLiteral("SELECT SUM(IZNOS),SUM(SATI),COUNT(*) FROM VEVID WHERE %1 AND VOZILOID=:V")
                      .arg(kindCondition(kind));
    QVariantMap params{{QStringLiteral("V"), vehicleId}};
    addPeriod(sql, params, period);
    return readTotals(sql, params);
}

QVector<PeriodicRecord> PeriodicRecordRepository::overview(PeriodicKind kind, const PeriodicFilter &filter)
{
    QVariantMap params;
    // The kind comes first, followed by the filter conditions in filter order and then the
    // latest-first ordering. The totals below build the same conditions, so both describe the same
    // rows.
    const QString sql = QStringLiteral("SELECT * FROM VEVID WHERE ") + kindCondition(kind)
        + overviewConditions(kind, filter, params) + kLatestFirst;
    return readList(sql, params);
}

PeriodicTotals PeriodicRecordRepository::overviewTotals(PeriodicKind kind, const PeriodicFilter &filter)
{
    QVariantMap params;
    const QString sql = QStringLiteral("SELECT SUM(IZNOS),SUM(SATI),COUNT(*) FROM VEVID WHERE ") + kindCondition(kind)
        + overviewConditions(kind, filter, params);
    return readTotals(sql, params);
}

void PeriodicRecordRepository::markDone(int id, const std::optional<QDate> &day)
{
    // Without a day only ALERT is set, and any FINDATUM already stored stays as it is.
    if (day)
        m_data.execute(QStringLiteral("UPDATE VEVID SET ALERT=1,FINDATUM=:D WHERE IDEV=:ID"),
                       {{QStringLiteral("D"), *day}, {QStringLiteral("ID"), id}});
    else
        m_data.execute(QStringLiteral("UPDATE VEVID SET ALERT=1 WHERE IDEV=:ID"), {{QStringLiteral("ID"), id}});
}

void PeriodicRecordRepository::markNotDone(int id)
{
    // FINDATUM is not cleared, so a finish date stays stored after a record is marked not done.
    m_data.execute(QStringLiteral("UPDATE VEVID SET ALERT=0 WHERE IDEV=:ID"), {{QStringLiteral("ID"), id}});
}

QVector<PeriodicRecord> PeriodicRecordRepository::readList(const QString &sql, const QVariantMap &params)
{
    // The whole result is read into memory before the guard commits.
    db::TransactionGuard guard(m_data.Read);
    QVector<PeriodicRecord> rows;
    {
        db::Query q(m_data.Read, sql);
        bindAll(q, params);
        q.open();
        while (q.next())
            rows.append(PeriodicRecord::fromQuery(q));
    }
    guard.commit();
    return rows;
}

PeriodicTotals PeriodicRecordRepository::readTotals(const QString &sql, const QVariantMap &params)
{
    // Totals run in the write transaction, unlike the lists, which run in the read transaction.
    db::TransactionGuard guard(m_data.IBTransaction1);
    PeriodicTotals totals;
    {
        db::Query q(m_data.IBTransaction1, sql);
        bindAll(q, params);
        q.open();
        // An aggregate query always returns one row. A NULL sum reads as 0, so an empty filter
        // result gives 0, 0 and a count of 0.
        if (q.next()) {
            totals.amount = q.value(0).toDouble();
            totals.hours = q.value(1).toDouble();
            totals.count = q.value(2).toInt();
        }
    }
    guard.commit();
    return totals;
}

} // namespace kalvor
