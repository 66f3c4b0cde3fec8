#include "main/OrderLists.h"

#include "core/ListUtil.h"
#include "core/db/DbError.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "core/db/Win1250.h"

#include <QDateTime>
#include <QVariantMap>
#include <ibase.h>

#include <algorithm>

namespace kalvor {

namespace {

QString selectFrom(OrderColumns columns)
{
    if (columns == OrderColumns::Listed)
        return QStringLiteral("SELECT N.IDNALOG, N.OZNAKA, N.DATUM, N.DATUMOBRADE, N.RELACIJA, N.DRZAVADNEVNICE, "
                              "CAST(N.DATVRIUNOSA AS DATE) AS DANUNOSA, CAST(N.DATVRIUNOSA AS TIME) AS VRIJEMEUNOSA, "
                              "CAST(N.DATVRIODLASKA AS DATE) AS DANODLASKA, "
                              "CAST(N.DATVRIODLASKA AS TIME) AS VRIJEMEODLASKA, "
                              "CAST(N.DATVRIPOVRATKA AS DATE) AS DANPOVRATKA, "
                              "CAST(N.DATVRIPOVRATKA AS TIME) AS VRIJEMEPOVRATKA FROM ");
    return QStringLiteral("SELECT N.*, (SELECT KM FROM GETKM(N.IDNALOG)) AS UK FROM ");
}

QString orderBy(OrderListSort sort)
{
    switch (sort) {
    case OrderListSort::ProcessedNewest:
        return QStringLiteral(" ORDER BY N.DATUMOBRADE DESC");
    case OrderListSort::ProcessedOldest:
        return QStringLiteral(" ORDER BY N.DATUMOBRADE ASC");
    case OrderListSort::DatedNewest:
        return QStringLiteral(" ORDER BY N.DATUM DESC");
    case OrderListSort::DatedOldest:
        break;
    }
    return QStringLiteral(" ORDER BY N.DATUM ASC");
}

// The country (and for the search the year) as conditions on the orders
// named `alias`, with their values.
enum class Year { Ignored, Applied };
QString filterConditions(const OrderListFilter &filter, QVariantMap &params, Year year = Year::Ignored,
                         const QString &alias = QStringLiteral("N"))
{
    QString sql;
    if (!filter.country.isEmpty()) {
        sql += QStringLiteral(" AND %1.DRZAVADNEVNICE=:DRZ").arg(alias);
        params.insert(QStringLiteral("DRZ"), filter.country);
    }
    if (year == Year::Applied && filter.year != 0) {
        // The dates of the year: "EXTRACT(YEAR FROM DATUM)=Y" as a range.
        if (filter.year < 1 || filter.year > 9999) {
            sql += QStringLiteral(" AND 1=0");
        } else {
            sql += QStringLiteral(" AND %1.DATUM>=:GODOD").arg(alias);
            params.insert(QStringLiteral("GODOD"), QDate(filter.year, 1, 1));
            if (filter.year < 9999) {
                sql += QStringLiteral(" AND %1.DATUM<:GODDO").arg(alias);
                params.insert(QStringLiteral("GODDO"), QDate(filter.year + 1, 1, 1));
            }
        }
    }
    return sql;
}

} // namespace

ListRows FetchListRows(db::Transaction &read, const QString &sql, const QVariantMap &params)
{
    db::TransactionGuard guard(read);
    ListRows result;
    {
        db::Query q(read, sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.bind(it.key(), it.value());
        q.open();
        for (int i = 0; i < q.columnCount(); ++i)
            result.columns << q.columnName(i);
        while (q.next()) {
            QVariantList row;
            row.reserve(result.columns.size());
            for (int i = 0; i < result.columns.size(); ++i)
                row << q.value(i);
            result.rows << row;
        }
    }
    guard.commit();
    return result;
}

QString SearchTextParameter(const QString &name, const QString &text)
{
    return QStringLiteral("CAST(:%1 AS VARCHAR(%2))").arg(name).arg(qBound(qsizetype(1), text.size(), qsizetype(32000)));
}

bool CanBeStoredText(const QString &text)
{
    return text.size() <= 32000 && db::canEncodeWin1250(text);
}

namespace {

// The orders whose ids `ids` (a select of IDNALOG) gives, each once;
// `with` goes in front of the statement (the common table expressions that
// `ids` uses).
ListRows ordersByIds(db::Transaction &read, const QString &ids, QVariantMap params, const OrderListFilter &filter,
                     Year year = Year::Ignored, const QString &with = {})
{
    const QString sql = with + selectFrom(filter.columns) + QStringLiteral("(") + ids
        + QStringLiteral(") X JOIN NALOZI N ON N.IDNALOG=X.IDNALOG WHERE 1=1") + filterConditions(filter, params, year)
        + orderBy(filter.sort);
    return FetchListRows(read, sql, params);
}

} // namespace

ListRows OrdersOfPerson(db::Transaction &read, const QVariant &personId, const QString &name,
                        const OrderListFilter &filter)
{
    return ordersByIds(read,
                       QStringLiteral("SELECT IDNALOG FROM VOZACI WHERE VOZACID=:VID OR VOZACIME=:IME UNION "
                                      "SELECT IDNALOG FROM UTOVARIVACI WHERE DJELATNIKID=:VID OR IMEPREZIME=:IME"),
                       {{QStringLiteral("VID"), personId}, {QStringLiteral("IME"), name}}, filter);
}

QString OrderDateColumnName(OrderDateColumn column)
{
    switch (column) {
    case OrderDateColumn::Datum:
        return QStringLiteral("DATUM");
    case OrderDateColumn::DatumObrade:
        return QStringLiteral("DATUMOBRADE");
    case OrderDateColumn::DatVriUnosa:
        return QStringLiteral("DATVRIUNOSA");
    case OrderDateColumn::DatVriPromjene:
        break;
    }
    return QStringLiteral("DATVRIPROMJENE");
}

QString OrderDayCondition(OrderDateColumn column, const QDate &day, QVariantMap &params, const QString &alias)
{
    const QString c = alias + QLatin1Char('.') + OrderDateColumnName(column);
    if (column == OrderDateColumn::Datum || column == OrderDateColumn::DatumObrade) {
        params.insert(QStringLiteral("DAT"), day);
        return c + QStringLiteral("=:DAT");
    }
    // "CAST(C AS DATE)=:DAT" for a moment: from the day's midnight to the
    // next one.
    params.insert(QStringLiteral("DAT"), QDateTime(day, QTime(0, 0)));
    params.insert(QStringLiteral("DAT2"), QDateTime(day.addDays(1), QTime(0, 0)));
    return c + QStringLiteral(">=:DAT AND ") + c + QStringLiteral("<:DAT2");
}

ListRows OrdersOfDay(db::Transaction &read, OrderDateColumn column, const QDate &day, const OrderListFilter &filter)
{
    // An order without the date is in the list of no day (the empty day of
    // the dates list included).
    QVariantMap params;
    const QString condition = day.isValid() ? OrderDayCondition(column, day, params, QStringLiteral("N"))
                                            : QStringLiteral("1=0");
    const QString sql = selectFrom(filter.columns) + QStringLiteral("NALOZI N WHERE ") + condition
        + filterConditions(filter, params) + orderBy(filter.sort);
    return FetchListRows(read, sql, params);
}

ListRows OrdersOfVehicle(db::Transaction &read, int vehicleId, const OrderListFilter &filter)
{
    // Only a vehicle of the vehicle table has orders in this list.
    QVariantMap params{{QStringLiteral("IDV"), vehicleId}};
    const QString sql = selectFrom(filter.columns)
        + QStringLiteral("NALOZI N WHERE (N.VOZILOID=:IDV OR N.PRIKLJUCNOID=:IDV) AND "
                         "EXISTS (SELECT 1 FROM VOZILO V WHERE V.IDVOZ=:IDV)")
        + filterConditions(filter, params) + orderBy(filter.sort);
    return FetchListRows(read, sql, params);
}

ListRows SearchOrders(db::Transaction &read, const QString &text, const OrderListFilter &filter)
{
    // The text as a value of its own type: compared with a column, the
    // engine would give it the column's length, and a text longer than the
    // shortest column searched (a full name against the 12 characters of a
    // label) would fail instead of finding nothing there.
    const QString trimmed = text.trimmed();
    if (!CanBeStoredText(trimmed))
        return ListRows{};
    const QString t = SearchTextParameter(QStringLiteral("IME"), trimmed);
    QVariantMap params{{QStringLiteral("IME"), trimmed}};
    if (trimmed.isEmpty()) {
        // Every text contains the empty one: the orders with a text of their
        // own, a named driver or other staff, or a vehicle or trailer with
        // plate and make or a note, found in one pass over the orders (the
        // order's own texts decide nearly always) instead of the union of
        // every order's id four times over.
        const QString sql = selectFrom(filter.columns)
            + QStringLiteral("NALOZI N WHERE (N.MJIZRADE CONTAINING %1 OR N.ZADACA CONTAINING %1 OR "
                             "N.OZNAKA CONTAINING %1 OR N.RELACIJA CONTAINING %1 OR "
                             "EXISTS (SELECT 1 FROM VOZACI D WHERE D.IDNALOG=N.IDNALOG AND D.VOZACIME CONTAINING %1) OR "
                             "EXISTS (SELECT 1 FROM UTOVARIVACI U WHERE U.IDNALOG=N.IDNALOG AND "
                             "U.IMEPREZIME CONTAINING %1) OR "
                             "EXISTS (SELECT 1 FROM VOZILO V WHERE (V.IDVOZ=N.VOZILOID OR V.IDVOZ=N.PRIKLJUCNOID) AND "
                             "(V.OZNAKA||V.MARKAITIP CONTAINING %1 OR V.NAPOMENA CONTAINING %1)))")
                  .arg(t)
            + filterConditions(filter, params, Year::Applied) + orderBy(filter.sort);
        return FetchListRows(read, sql, params);
    }
    // The letter case of Č, Ć, Đ, Š and Ž does not count either
    // (CroatianSearchColumn()).
    const auto contains = [&t, &trimmed](const char *column, int length) {
        return CroatianSearchColumn(QLatin1String(column), length, trimmed) + QStringLiteral(" CONTAINING ") + t;
    };
    // The vehicles (a few dozen rows) are matched first and their orders
    // found by the indexes on VOZILOID and PRIKLJUCNOID: "+0" keeps the
    // engine from reading every order and looking up its vehicle instead,
    // as it would with the statistics an empty new database leaves. The
    // order's own texts are looked at only in the orders of the chosen
    // country and year (by the index on DATUM), as only those are listed.
    const QString vehicleMatches =
        QStringLiteral("(%1 OR %2)").arg(contains("V.OZNAKA||V.MARKAITIP", 60), contains("V.NAPOMENA", 0));
    const QString others =
        QStringLiteral(" UNION SELECT IDNALOG FROM UTOVARIVACI WHERE %1 UNION "
                       "SELECT O.IDNALOG FROM VOZILO V JOIN NALOZI O ON O.VOZILOID=V.IDVOZ+0 WHERE ")
                .arg(contains("IMEPREZIME", 100))
        + vehicleMatches
        + QStringLiteral(" UNION SELECT O.IDNALOG FROM VOZILO V JOIN NALOZI O ON O.PRIKLJUCNOID=V.IDVOZ+0 WHERE ")
        + vehicleMatches
        + QStringLiteral(" UNION SELECT T.IDNALOG FROM NALOZI T WHERE (%1 OR %2 OR %3 OR %4)")
              .arg(contains("T.MJIZRADE", 30), contains("T.ZADACA", 240), contains("T.OZNAKA", 12),
                   contains("T.RELACIJA", 240))
        + filterConditions(filter, params, Year::Applied, QStringLiteral("T"));
    // The drivers' names: the few different names stored on the orders
    // are walked along VOZACI_IDX3 (from one name to the first key above
    // it: the name followed by the character 1 is where the next name
    // starts), the text is looked for in each of them, and the orders
    // of the names that contain it are found by the same index, instead
    // of looking at every driver of every order. The walk is a
    // recursion of one level per name, which the engine limits; with
    // more names than it allows, every driver is looked at.
    try {
        return ordersByIds(
            read,
            QStringLiteral("SELECT D.IDNALOG FROM (SELECT DISTINCT IME FROM IMENA WHERE %1) I "
                           "JOIN VOZACI D ON D.VOZACIME=I.IME")
                    .arg(contains("IME", 100))
                + others,
            params, filter, Year::Applied,
            QStringLiteral("WITH RECURSIVE IMENA (IME) AS (SELECT MIN(VOZACIME) FROM VOZACI UNION ALL "
                           "SELECT (SELECT MIN(S.VOZACIME) FROM VOZACI S WHERE S.VOZACIME>=P.IME||ASCII_CHAR(1)) "
                           "FROM IMENA P WHERE P.IME IS NOT NULL) "));
    } catch (const db::DbError &e) {
        // "Too many concurrent executions of the same request"
        if (!e.hasCode(isc_req_max_clones_exceeded))
            throw;
    }
    return ordersByIds(read, QStringLiteral("SELECT IDNALOG FROM VOZACI WHERE ") + contains("VOZACIME", 100) + others,
                       params, filter, Year::Applied);
}

QHash<int, QVariant> EveryOrderKilometres(db::Transaction &read)
{
    // GETKM's difference of the highest and lowest reading (every reading,
    // as GETKM takes them), for every order at once: the engine walks the
    // index on IDNALOG in its order and keeps two numbers per order, with
    // no sort of the sections (the same plan whether the indexes have
    // statistics or not). Each section's record is read once; looking the
    // readings up order by order, as GETKM does, reads the same records
    // with an index lookup for each order on top.
    // The rows go straight into the map, without a list of them first.
    QHash<int, QVariant> km;
    db::TransactionGuard guard(read);
    {
        db::Query q(read, QStringLiteral("SELECT S.IDNALOG, CAST(MAX(S.STANJEKM) - MIN(S.STANJEKM) AS DOUBLE PRECISION) "
                                         "FROM DIONICE S GROUP BY S.IDNALOG"));
        q.open();
        while (q.next()) {
            QVariant value = q.value(1);
            if (!value.isNull())
                km.insert(q.value(0).toInt(), std::move(value));
        }
    }
    guard.commit();
    return km;
}

QHash<int, QVariant> OrderKilometres(db::Transaction &read, const QVector<int> &ids)
{
    // From this many orders on, one statement over every order's sections
    // is faster than GETKM order by order.
    constexpr qsizetype kEveryOrderFrom = 2000;
    if (ids.size() >= kEveryOrderFrom) {
        const QHash<int, QVariant> every = EveryOrderKilometres(read);
        QHash<int, QVariant> km;
        km.reserve(qMin(ids.size(), every.size()));
        for (const int id : ids)
            if (const auto it = every.constFind(id); it != every.constEnd())
                km.insert(id, it.value());
        return km;
    }
    // One statement text for every hundred: a shorter list repeats its
    // first id.
    constexpr int kPerStatement = 100;
    QString sql = QStringLiteral("SELECT N.IDNALOG, (SELECT KM FROM GETKM(N.IDNALOG)) AS UK FROM NALOZI N "
                                 "WHERE N.IDNALOG IN (");
    for (int i = 0; i < kPerStatement; ++i)
        sql += (i ? QStringLiteral(",:I") : QStringLiteral(":I")) + QString::number(i);
    sql += QLatin1Char(')');
    QHash<int, QVariant> km;
    for (qsizetype from = 0; from < ids.size(); from += kPerStatement) {
        QVariantMap params;
        for (int i = 0; i < kPerStatement; ++i)
            params.insert(QStringLiteral("I") + QString::number(i), ids.at(from + i < ids.size() ? from + i : from));
        for (const QVariantList &row : FetchListRows(read, sql, params).rows) {
            if (!row.value(1).isNull())
                km.insert(row.value(0).toInt(), row.value(1));
        }
    }
    return km;
}

} // namespace kalvor
