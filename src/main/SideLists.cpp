/*
 * Runs the queries behind the main window's side lists and the checks of whether an entry still
 * belongs in them. The list functions build their statements with the search text as a parameter,
 * shaped by SearchTextParameter and CroatianSearchColumn, and fetch the rows through
 * FetchListRows. SideEntriesOfOrder collects the persons, days and vehicles an order contributes.
 * PersonHasOrders, DayHasOrders and VehicleHasOrders each test one such entry through anyRow, a
 * single EXISTS condition. OrderYears and KeptYear fill the year filter and choose what it keeps
 * showing.
 */
#include "main/SideLists.h"

#include "core/ListUtil.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"

namespace kalvor {

ListRows PersonsOnOrders(db::Transaction &read, const QString &search)
{
    const QString text = search.trimmed();
    // When CanBeStoredText rejects the text, the result is an empty list with the same columns as
    // a filled one, and no statement runs.
    if (!CanBeStoredText(text))
        return ListRows{{QStringLiteral("IME"), QStringLiteral("IDD")}, {}};
    QString drivers = QStringLiteral("SELECT DISTINCT VOZACIME AS IME,VOZACID AS IDD FROM VOZACI ");
    QString staff = QStringLiteral("SELECT DISTINCT IMEPREZIME AS IME,DJELATNIKID AS IDD FROM UTOVARIVACI ");
    QVariantMap params;
    // An empty search adds no WHERE clause, so every person is listed.
    if (!text.isEmpty()) {
        const QString t = SearchTextParameter(QStringLiteral("T"), text);
        const QString where = QStringLiteral("WHERE %1 CONTAINING %2");
        drivers += where.arg(CroatianSearchColumn(QStringLiteral("VOZACIME"), 100, text), t);
        staff += where.arg(CroatianSearchColumn(QStringLiteral("IMEPREZIME"), 100, text), t);
        // Both halves of the union use the same :T, so the value is inserted once.
        params.insert(QStringLiteral("T"), text);
    }
    // A union orders only by its columns' positions; the names go in the
    // Croatian alphabet from around it.
    return FetchListRows(read,
                         QStringLiteral("SELECT IME, IDD FROM (") + drivers + QStringLiteral(" UNION ") + staff
                             + QStringLiteral(") ORDER BY ") + CroatianOrder(QStringLiteral("IME"), 100),
                         params);
}

ListRows OrderDays(db::Transaction &read, OrderDateColumn column, int year, int month)
{
    const QString c = OrderDateColumnName(column);
    // The CAST to DATE folds every moment of a day into one row, which DISTINCT then keeps once.
    QString sql = QStringLiteral("SELECT DISTINCT CAST(%1 AS DATE) AS DATUMCEK FROM NALOZI").arg(c);
    QVariantMap params;
    QStringList conditions;
    // A year of 0 or more filters, and -1 does not. A month outside 1 to 12, such as 0, adds no
    // condition.
    if (year >= 0) {
        conditions << QStringLiteral("EXTRACT(YEAR FROM %1)=:GOD").arg(c);
        params.insert(QStringLiteral("GOD"), year);
    }
    if (month >= 1 && month <= 12) {
        conditions << QStringLiteral("EXTRACT(MONTH FROM %1)=:MJ").arg(c);
        params.insert(QStringLiteral("MJ"), month);
    }
    // With neither filter set, every day of the column is listed, including a null one if an order
    // has none.
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return FetchListRows(read, sql + QStringLiteral(" ORDER BY 1"), params);
}

ListRows VehiclesOnOrders(db::Transaction &read, const QString &search)
{
    const QString text = search.trimmed();
    if (!CanBeStoredText(text))
        return ListRows{{QStringLiteral("IDVOZ"), QStringLiteral("OZNAKA"), QStringLiteral("MARKAITIP")}, {}};
    // Each vehicle once without joining it with every order: it is on an
    // order when one names it as vehicle or as trailer (both indexed).
    QString sql = QStringLiteral(
        "SELECT V.IDVOZ, V.OZNAKA, V.MARKAITIP FROM VOZILO V WHERE "
        "(EXISTS (SELECT 1 FROM NALOZI N WHERE N.VOZILOID=V.IDVOZ) OR "
        "EXISTS (SELECT 1 FROM NALOZI N WHERE N.PRIKLJUCNOID=V.IDVOZ))");
    QVariantMap params;
    if (!text.isEmpty()) {
        const QString t = SearchTextParameter(QStringLiteral("T"), text);
        // %3 is the same parameter text placed twice, so the plate or the make and model may
        // contain it, bound to one value T.
        sql += QStringLiteral(" AND (%1 CONTAINING %3 OR %2 CONTAINING %3)")
                   .arg(CroatianSearchColumn(QStringLiteral("V.OZNAKA"), 20, text),
                        CroatianSearchColumn(QStringLiteral("V.MARKAITIP"), 40, text), t);
        params.insert(QStringLiteral("T"), text);
    }
    return FetchListRows(read, sql + QStringLiteral(" ORDER BY V.IDVOZ"), params);
}

OrderSideEntries SideEntriesOfOrder(db::Transaction &read, int orderId)
{
    // One map binds :ID in both halves of the persons' union and in the order's statement.
    const QVariantMap id{{QStringLiteral("ID"), orderId}};
    db::TransactionGuard guard(read);
    OrderSideEntries entries;
    // UNION drops duplicate name and id pairs, so a person who is both driver and staff with the
    // same id appears once.
    const ListRows persons = FetchListRows(read,
                                           QStringLiteral("SELECT VOZACIME, VOZACID FROM VOZACI WHERE IDNALOG=:ID UNION "
                                                          "SELECT IMEPREZIME, DJELATNIKID FROM UTOVARIVACI WHERE IDNALOG=:ID"),
                                           id);
    for (const QVariantList &row : persons.rows)
        entries.persons.append({row.value(0), row.value(1)});
    const ListRows order = FetchListRows(
        read,
        QStringLiteral("SELECT DATUM, DATUMOBRADE, CAST(DATVRIUNOSA AS DATE), CAST(DATVRIPROMJENE AS DATE), VOZILOID, "
                       "PRIKLJUCNOID FROM NALOZI WHERE IDNALOG=:ID"),
        id);
    // When no order has this id, the days stay invalid and vehicles stays empty.
    if (!order.rows.isEmpty()) {
        const QVariantList &row = order.rows.first();
        // days[] is filled in the statement's column order: DATUM, DATUMOBRADE, then the days of
        // DATVRIUNOSA and DATVRIPROMJENE.
        for (int c = 0; c < 4; ++c)
            entries.days[c] = row.value(c).toDate();
        // A null vehicle or trailer is skipped, and an id used as both vehicle and trailer is
        // stored once.
        for (int c : {4, 5}) {
            if (!row.value(c).isNull() && !entries.vehicles.contains(row.value(c).toInt()))
                entries.vehicles << row.value(c).toInt();
        }
    }
    guard.commit();
    return entries;
}

namespace {

bool anyRow(db::Transaction &read, const QString &condition, const QVariantMap &params)
{
    // RDB$DATABASE has a single row in Firebird, so exactly one row comes back when the condition
    // holds and none when it does not.
    return !FetchListRows(read, QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE ") + condition, params).rows.isEmpty();
}

} // namespace

bool PersonHasOrders(db::Transaction &read, const QVariant &name, const QVariant &id)
{
    // The list's pairs are distinct, so that an empty name or id is equal to
    // another empty one.
    return anyRow(read,
                  QStringLiteral("EXISTS (SELECT 1 FROM VOZACI WHERE VOZACIME IS NOT DISTINCT FROM :IME AND "
                                 "VOZACID IS NOT DISTINCT FROM :IDD) OR EXISTS (SELECT 1 FROM UTOVARIVACI WHERE "
                                 "IMEPREZIME IS NOT DISTINCT FROM :IME AND DJELATNIKID IS NOT DISTINCT FROM :IDD)"),
                  {{QStringLiteral("IME"), name}, {QStringLiteral("IDD"), id}});
}

bool DayHasOrders(db::Transaction &read, OrderDateColumn column, const QDate &day)
{
    // For an invalid day, the check looks for orders whose column is null, the entry a null day
    // stands for.
    if (!day.isValid()) {
        return anyRow(read,
                      QStringLiteral("EXISTS (SELECT 1 FROM NALOZI WHERE %1 IS NULL)").arg(OrderDateColumnName(column)),
                      {});
    }
    QVariantMap params;
    // OrderDayCondition adds its own parameters to params and refers to NALOZI through the alias N
    // given here.
    const QString condition = OrderDayCondition(column, day, params, QStringLiteral("N"));
    return anyRow(read, QStringLiteral("EXISTS (SELECT 1 FROM NALOZI N WHERE %1)").arg(condition), params);
}

bool VehicleHasOrders(db::Transaction &read, int vehicleId)
{
    // The vehicle and the trailer are tested by two EXISTS clauses rather than one OR inside a
    // single subquery.
    return anyRow(read,
                  QStringLiteral("EXISTS (SELECT 1 FROM NALOZI WHERE VOZILOID=:IDV) OR "
                                 "EXISTS (SELECT 1 FROM NALOZI WHERE PRIKLJUCNOID=:IDV)"),
                  {{QStringLiteral("IDV"), vehicleId}});
}

QList<int> OrderYears(db::Transaction &read)
{
    QList<int> years;
    const ListRows rows =
        FetchListRows(read, QStringLiteral("SELECT DISTINCT EXTRACT(YEAR FROM DATUM) FROM NALOZI ORDER BY 1"));
    for (const QVariantList &row : rows.rows) {
        // Orders without a DATUM give a null year, which the filter does not offer.
        if (!row.value(0).isNull())
            years << row.value(0).toInt();
    }
    return years;
}

int KeptYear(const QList<int> &years, int previous, int currentYear)
{
    // 0 ("Sve") is kept whether or not it is in years. At the first filling, previous is -1, which
    // years cannot contain, so the current year is chosen if it has orders, otherwise 0.
    if (previous == 0 || years.contains(previous))
        return previous;
    if (years.contains(currentYear))
        return currentYear;
    return 0;
}

} // namespace kalvor
