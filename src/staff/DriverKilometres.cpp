#include "staff/DriverKilometres.h"

#include "core/ListUtil.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"

#include <cmath>

namespace kalvor {

namespace {

// The orders that count, each with its number of driver rows and its
// kilometres. Without a period every order that has driver rows counts, as
// stored (also one whose order row is gone); with one, the orders dated in it.
const QString kAllOrders = QStringLiteral(
    "SELECT X.IDNALOG, (SELECT COUNT(*) FROM VOZACI C WHERE C.IDNALOG=X.IDNALOG) AS NUM, "
    "COALESCE((SELECT CAST(MAX(S.STANJEKM)-MIN(S.STANJEKM) AS NUMERIC(10,2)) FROM DIONICE S "
    "WHERE S.IDNALOG=X.IDNALOG AND S.STANJEKM>0),0) AS KM FROM (SELECT DISTINCT IDNALOG FROM VOZACI) X");
const QString kOrdersOfPeriod = QStringLiteral(
    "SELECT X.IDNALOG, (SELECT COUNT(*) FROM VOZACI C WHERE C.IDNALOG=X.IDNALOG) AS NUM, "
    "COALESCE((SELECT CAST(MAX(S.STANJEKM)-MIN(S.STANJEKM) AS NUMERIC(10,2)) FROM DIONICE S "
    "WHERE S.IDNALOG=X.IDNALOG AND S.STANJEKM>0),0) AS KM FROM NALOZI X WHERE X.DATUM>=:D1 AND X.DATUM<=:D2");

QString statement(bool period)
{
    return QStringLiteral("WITH O AS (") + (period ? kOrdersOfPeriod : kAllOrders)
        + QStringLiteral("), P AS (SELECT DISTINCT VOZACID, IDNALOG FROM VOZACI WHERE VOZACID IS NOT NULL), "
                         "K AS (SELECT V.VOZACID, "
                         "CAST(COALESCE(SUM(CASE WHEN O.NUM=1 THEN O.KM END),0) AS NUMERIC(10,2)) AS SAMOKM, "
                         "CAST(COALESCE(SUM(CASE WHEN O.NUM<>1 THEN O.KM END),0) AS NUMERIC(10,2)) AS PARKM "
                         "FROM (SELECT DISTINCT VOZACID FROM VOZACI) V LEFT JOIN P ON P.VOZACID=V.VOZACID "
                         "LEFT JOIN O ON O.IDNALOG=P.IDNALOG GROUP BY V.VOZACID) "
                         "SELECT DJ.IMEPREZIME, K.SAMOKM, K.PARKM, CAST(K.SAMOKM+K.PARKM AS NUMERIC(10,2)) AS UKKM "
                         "FROM K LEFT JOIN DJELATNICI DJ ON DJ.IDDJ=K.VOZACID ORDER BY ")
        + CroatianOrder(QStringLiteral("DJ.IMEPREZIME"), 70);
}

qint64 cents(const QVariant &value)
{
    return std::llround(value.toDouble() * 100.0);
}

} // namespace

QVector<QVariantList> DriverKilometreRows(db::Transaction &transaction, const QDate &from, const QDate &to)
{
    db::TransactionGuard guard(transaction);
    QVector<QVariantList> rows;
    {
        const bool period = from.isValid();
        db::Query q(transaction, statement(period));
        if (period)
            q.bind(QStringLiteral("D1"), from).bind(QStringLiteral("D2"), to.isValid() ? QVariant(to) : QVariant());
        rows = q.fetchAll();
    }
    guard.commit();
    return rows;
}

DriverKilometreTotals DriverKilometreTotalsOf(const QVector<QVariantList> &rows)
{
    // The columns are exact to the cent; so are their sums.
    qint64 alone = 0, shared = 0, all = 0;
    for (const QVariantList &row : rows) {
        alone += cents(row.value(1));
        shared += cents(row.value(2));
        all += cents(row.value(3));
    }
    return {double(alone) / 100.0, double(shared) / 100.0, double(all) / 100.0};
}

} // namespace kalvor
