/*
 * Maps the current row of an open query to model values by column name. RowText and RowInteger
 * read single columns, with a NULL integer replaced by a fallback, and the row builders fill an
 * Advance or a Receipt from them.
 */
#include "orders/store/OrderRows.h"

#include "core/db/Query.h"

namespace kalvor {

QString RowText(const db::Query &q, const char *column)
{
    return q.value(QLatin1String(column)).toString();
}

int RowInteger(const db::Query &q, const char *column, int fallback)
{
    const QVariant v = q.value(QLatin1String(column));
    // The fallback matters because toInt on NULL gives 0, which looks like a real value; ids
    // default to -1 instead.
    return v.isNull() ? fallback : v.toInt();
}

Advance AdvanceFromRow(const db::Query &q)
{
    Advance row;
    row.id = RowInteger(q, "IDAKONTACIJA", -1);
    row.employeeId = RowInteger(q, "IDDJELATNIK", -1);
    row.employeeName = RowText(q, "DJELATNIKIME");
    row.date = q.value(QStringLiteral("DATUM")).toDate();
    row.amount = q.value(QStringLiteral("IZNOS")).toDouble();
    row.currency = RowText(q, "VALUTA");
    return row;
}

Receipt ReceiptFromRow(const db::Query &q)
{
    Receipt row;
    row.id = RowInteger(q, "IDRAC", -1);
    row.date = q.value(QStringLiteral("DATRAC")).toDate();
    row.number = RowText(q, "BROJ");
    row.amount = q.value(QStringLiteral("IZNOS")).toDouble();
    row.currency = RowText(q, "VALUTA");
    row.payment = RowInteger(q, "NACIN", Receipt::Cash);
    row.fuel = RowInteger(q, "BENZIN", Receipt::NoFuel);
    // A stored -1 becomes Receipt::Tank, while a NULL mark gives NoFuel through the fallback.
    if (row.fuel == -1)
        row.fuel = Receipt::Tank;
    row.inFavourOf = RowText(q, "UKORIST");
    row.description = RowText(q, "OPIS");
    row.place = RowText(q, "MJESTO");
    row.partnerId = RowInteger(q, "IDPARTNER", -1);
    row.odometer = q.value(QStringLiteral("BENZINKM")).toDouble();
    row.litres = q.value(QStringLiteral("BENZINKOL")).toDouble();
    row.fuelType = RowText(q, "VRSTAGORIVA");
    return row;
}

} // namespace kalvor
