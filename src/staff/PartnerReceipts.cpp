/*
 * Reads a partner's receipts from RACUNI with their sums per currency, and deletes a single
 * receipt. Each function runs in a TransactionGuard on the transaction it is given, ends its query
 * in an inner block and then commits. The DATRAC date range and its :D1/:D2 binds are added
 * together, and only when the period is set.
 */
#include "staff/PartnerReceipts.h"

#include "core/db/Query.h"
#include "core/db/Transaction.h"

namespace kalvor {

namespace {

QString receiptDatePiece(const DayPeriod &period)
{
    return period.isSet() ? QStringLiteral(" AND DATRAC>=:D1 AND DATRAC<=:D2") : QString();
}

void bindPartner(db::Query &q, int partnerId, const DayPeriod &period)
{
    q.bind(QStringLiteral("P"), partnerId);
    // Both dates are bound only when receiptDatePiece has added their placeholders.
    if (period.isSet())
        q.bind(QStringLiteral("D1"), period.from).bind(QStringLiteral("D2"), period.to);
}

} // namespace

QVector<PartnerReceiptRow> PartnerReceipts(db::Transaction &read, int partnerId, const DayPeriod &period)
{
    QVector<PartnerReceiptRow> rows;
    db::TransactionGuard guard(read);
    {
        // Receipts come oldest first by DATRAC, and the SELECT * row is read by column name.
        db::Query q(read, QStringLiteral("SELECT * FROM RACUNI WHERE IDPARTNER=:P") + receiptDatePiece(period)
                              + QStringLiteral(" ORDER BY DATRAC"));
        bindPartner(q, partnerId, period);
        q.open();
        while (q.next())
            rows.append({q.value(QStringLiteral("IDRAC")).toInt(), q.value(QStringLiteral("IDNALOG")).toInt(),
                         q.value(QStringLiteral("BROJ")).toString(), q.value(QStringLiteral("DATRAC")).toDate(),
                         q.value(QStringLiteral("MJESTO")).toString(), q.value(QStringLiteral("IZNOS")).toDouble(),
                         q.value(QStringLiteral("VALUTA")).toString(), q.value(QStringLiteral("OPIS")).toString()});
    }
    guard.commit();
    return rows;
}

QVector<QPair<QString, double>> PartnerReceiptTotals(db::Transaction &read, int partnerId, const DayPeriod &period)
{
    QVector<QPair<QString, double>> totals;
    db::TransactionGuard guard(read);
    {
        db::Query q(read, QStringLiteral("SELECT SUM(IZNOS) AS UK1,VALUTA FROM RACUNI WHERE IDPARTNER=:P")
                              + receiptDatePiece(period) + QStringLiteral(" GROUP BY VALUTA"));
        bindPartner(q, partnerId, period);
        q.open();
        while (q.next())
            totals.append({q.value(1).toString(), q.value(0).toDouble()});
    }
    guard.commit();
    return totals;
}

void DeletePartnerReceipt(db::Transaction &write, int receiptId)
{
    db::TransactionGuard guard(write);
    {
        // Only the RACUNI row with that IDRAC is removed; an id that matches no row deletes
        // nothing.
        db::Query q(write, QStringLiteral("DELETE FROM RACUNI WHERE IDRAC=:IR"));
        q.bind(QStringLiteral("IR"), receiptId);
        q.exec();
    }
    guard.commit();
}

} // namespace kalvor
