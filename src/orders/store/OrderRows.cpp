#include "orders/store/OrderRows.h"

#include "core/db/Query.h"

namespace kalvor {

namespace {

QString text(const db::Query &q, const char *column)
{
    return q.value(QLatin1String(column)).toString();
}

int integer(const db::Query &q, const char *column, int fallback)
{
    const QVariant v = q.value(QLatin1String(column));
    return v.isNull() ? fallback : v.toInt();
}

} // namespace

Advance AdvanceFromRow(const db::Query &q)
{
    Advance row;
    row.id = integer(q, "IDAKONTACIJA", -1);
    row.employeeId = integer(q, "IDDJELATNIK", -1);
    row.employeeName = text(q, "DJELATNIKIME");
    row.date = q.value(QStringLiteral("DATUM")).toDate();
    row.amount = q.value(QStringLiteral("IZNOS")).toDouble();
    row.currency = text(q, "VALUTA");
    return row;
}

Receipt ReceiptFromRow(const db::Query &q)
{
    Receipt row;
    row.id = integer(q, "IDRAC", -1);
    row.date = q.value(QStringLiteral("DATRAC")).toDate();
    row.number = text(q, "BROJ");
    row.amount = q.value(QStringLiteral("IZNOS")).toDouble();
    row.currency = text(q, "VALUTA");
    row.payment = integer(q, "NACIN", Receipt::Cash);
    row.fuel = integer(q, "BENZIN", Receipt::NoFuel);
    if (row.fuel == -1)
        row.fuel = Receipt::Tank;
    row.inFavourOf = text(q, "UKORIST");
    row.description = text(q, "OPIS");
    row.place = text(q, "MJESTO");
    row.partnerId = integer(q, "IDPARTNER", -1);
    row.odometer = q.value(QStringLiteral("BENZINKM")).toDouble();
    row.litres = q.value(QStringLiteral("BENZINKOL")).toDouble();
    row.fuelType = text(q, "VRSTAGORIVA");
    return row;
}

} // namespace kalvor
