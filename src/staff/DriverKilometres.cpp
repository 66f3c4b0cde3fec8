#include "staff/DriverKilometres.h"

#include "core/ListUtil.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"

#include <cmath>

namespace kalvor {

namespace {

// The orders that count, each with its number of driver rows and its
// kilometres. Without a period every order that has driver rows counts, as
// stored (also one whose order row is gone); with one, the orders dated in
// it, found by their date (NALOZI_IDX3), so that only their driver rows and
// sections are read.
const QString kAllOrders = QStringLiteral(
    "SELECT X.IDNALOG, (SELECT COUNT(*) FROM VOZACI C WHERE C.IDNALOG=X.IDNALOG) AS NUM, "
    "COALESCE((SELECT CAST(MAX(S.STANJEKM)-MIN(S.STANJEKM) AS NUMERIC(10,2)) FROM DIONICE S "
    "WHERE S.IDNALOG=X.IDNALOG AND S.STANJEKM>0),0) AS KM FROM (SELECT DISTINCT IDNALOG FROM VOZACI) X");
const QString kOrdersOfPeriod = QStringLiteral(
    "SELECT X.IDNALOG, (SELECT COUNT(*) FROM VOZACI C WHERE C.IDNALOG=X.IDNALOG) AS NUM, "
    "COALESCE((SELECT CAST(MAX(S.STANJEKM)-MIN(S.STANJEKM) AS NUMERIC(10,2)) FROM DIONICE S "
    "WHERE S.IDNALOG=X.IDNALOG AND S.STANJEKM>0),0) AS KM FROM NALOZI X WHERE X.DATUM>=:D1 AND X.DATUM<=:D2");

// Each driver with each of those orders once (P), then every driver id of
// the driver rows (a missing id too) with zeros beside the kilometres of its
// orders, summed per driver: one sum over one stream, so that each order is
// read once and no driver is looked for among the orders one by one. The
// `+0` keeps the engine from starting at the driver rows and looking each
// order up by its key, which it does with the statistics 0 that the indexes
// of a new database have.
QString statement(bool period)
{
    return QStringLiteral("WITH O AS (") + (period ? kOrdersOfPeriod : kAllOrders)
        + QStringLiteral("), P AS (SELECT DISTINCT C.VOZACID, O.IDNALOG, O.NUM, O.KM FROM O "
                         "JOIN VOZACI C ON C.IDNALOG=O.IDNALOG+0 WHERE C.VOZACID IS NOT NULL), "
                         "U AS (SELECT DISTINCT VOZACID, CAST(0 AS NUMERIC(10,2)) AS SAMO, "
                         "CAST(0 AS NUMERIC(10,2)) AS PAR FROM VOZACI UNION ALL "
                         "SELECT P.VOZACID, CASE WHEN P.NUM=1 THEN P.KM ELSE 0 END, "
                         "CASE WHEN P.NUM<>1 THEN P.KM ELSE 0 END FROM P), "
                         "K AS (SELECT U.VOZACID, CAST(SUM(U.SAMO) AS NUMERIC(10,2)) AS SAMOKM, "
                         "CAST(SUM(U.PAR) AS NUMERIC(10,2)) AS PARKM FROM U GROUP BY U.VOZACID) "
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
