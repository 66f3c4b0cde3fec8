/*
 * Stores and sums an employee's payments outside the cash register in ADPROMET through
 * RecordRepository, and checks the input of the item dialog. list and totals share datePiece and
 * params, which add the date range and its :D1/:D2 values only when the period is set. fromQuery
 * maps a SELECT * row by column name, so the column order does not matter.
 */
#include "staff/IndependentItems.h"

#include "core/Amounts.h"

namespace kalvor {

namespace {

QString datePiece(const DayPeriod &period)
{
    // The placeholders here must match the keys that params adds for the same period.
    return period.isSet() ? QStringLiteral(" AND DATUM>=:D1 AND DATUM<=:D2") : QString();
}

QVariantMap params(int employeeId, const DayPeriod &period)
{
    QVariantMap p{{QStringLiteral("VID"), employeeId}};
    if (period.isSet()) {
        p.insert(QStringLiteral("D1"), period.from);
        p.insert(QStringLiteral("D2"), period.to);
    }
    return p;
}

} // namespace

IndependentItem IndependentItem::fromQuery(const db::Query &q)
{
    IndependentItem item;
    item.id = q.value(QStringLiteral("IDAP")).toInt();
    item.datum = q.value(QStringLiteral("DATUM")).toDate();
    item.iznos = q.value(QStringLiteral("IZNOS")).toDouble();
    item.tip = q.value(QStringLiteral("TIP")).toInt();
    item.idRadnik = q.value(QStringLiteral("IDRADNIK")).toInt();
    item.opis = q.value(QStringLiteral("OPIS")).toString();
    item.oznaka = q.value(QStringLiteral("OZNAKA")).toString();
    item.valuta = q.value(QStringLiteral("VALUTA")).toString();
    return item;
}

const QStringList &IndependentItem::kindItems()
{
    static const QStringList items{QStringLiteral("Uplata djelatnika (povrat)"), QStringLiteral("Isplata djelatniku")};
    return items;
}

IndependentItemRepository::IndependentItemRepository(TDataModule1 &data)
    : RecordRepository(data, {QStringLiteral("ADPROMET"), QStringLiteral("IDAP"), QStringLiteral("GEN_ADPROMET_ID")})
{
}

QString IndependentItemRepository::insertStatement() const
{
    return QStringLiteral("INSERT INTO ADPROMET (IDAP,DATUM,IZNOS,TIP,IDRADNIK,OPIS,OZNAKA,VALUTA)"
                          "VALUES (:ID,:DATUM,:IZNOS,:TIP,:IDRADNIK,:OPIS,:OZNAKA,:VALUTA)");
}

QString IndependentItemRepository::updateStatement() const
{
    // The update leaves IDRADNIK as stored, so an item stays with the employee it was created for.
    return QStringLiteral("UPDATE ADPROMET SET OPIS=:OPIS,OZNAKA=:OZNAKA,VALUTA=:VALUTA,IZNOS=:IZNOS,DATUM=:DATUM,TIP=:TIP"
                          " WHERE IDAP=:ID");
}

void IndependentItemRepository::bindFields(db::Query &q, const IndependentItem &item) const
{
    q.bind(QStringLiteral("ID"), item.id);
    q.bind(QStringLiteral("DATUM"), item.datum);
    q.bind(QStringLiteral("IZNOS"), item.iznos);
    q.bind(QStringLiteral("TIP"), item.tip);
    q.bind(QStringLiteral("IDRADNIK"), item.idRadnik);
    q.bind(QStringLiteral("OPIS"), item.opis.left(200));
    q.bind(QStringLiteral("OZNAKA"), item.oznaka.left(20));
    q.bind(QStringLiteral("VALUTA"), item.valuta);
}

QVector<IndependentItem> IndependentItemRepository::list(int employeeId, const DayPeriod &period)
{
    return readList(QStringLiteral("SELECT * FROM ADPROMET WHERE IDRADNIK=:VID") + datePiece(period)
                        + QStringLiteral(" ORDER BY DATUM DESC"),
                    params(employeeId, period));
}

QVector<IndependentTotal> IndependentItemRepository::totals(int employeeId, const DayPeriod &period)
{
    QVector<IndependentTotal> result;
    // CASE without ELSE yields NULL for other kinds, SUM skips NULLs, and COALESCE turns an empty
    // sum into 0. A currency with only kind 5 items therefore gets UL 0 and its IZ total.
    readRows(QStringLiteral("SELECT VALUTA, "
                            "COALESCE(SUM(CASE WHEN TIP=4 THEN IZNOS END),0) AS UL, "
                            "COALESCE(SUM(CASE WHEN TIP=5 THEN IZNOS END),0) AS IZ"
                            " FROM ADPROMET A WHERE IDRADNIK=:VID")
                 + datePiece(period) + QStringLiteral(" GROUP BY VALUTA ORDER BY 1,2"),
             params(employeeId, period), [&](const db::Query &q) {
                 // Columns are read by position: the currency, the kind 4 sum and the kind 5 sum,
                 // in the order of IndependentTotal's fields.
                 result.append({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble()});
             });
    return result;
}

IndependentItemCheck IndependentItemRepository::check(double amount, const QString &currency, int kindPosition)
{
    // The checks stop at the first failure, so an amount of 0 is reported even when the currency
    // and the kind are missing too.
    if (RoundedToCents(amount) == 0)
        return {IndependentItemCheck::Outcome::Message,
                QStringLiteral("Nije moguće evidentirati stavku iznosa 0,00!")};
    if (currency.isEmpty())
        return {IndependentItemCheck::Outcome::Silent, {}};
    // With two kinds, only positions 0 and 1 pass; a negative position such as -1 gets the
    // message.
    if (kindPosition < 0 || kindPosition >= IndependentItem::kindItems().size())
        return {IndependentItemCheck::Outcome::Message, QStringLiteral("Morate definirati tip transakcije!")};
    // A default check is Ok with no message.
    return {};
}

} // namespace kalvor
