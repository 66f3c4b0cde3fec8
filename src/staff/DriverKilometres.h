#pragma once

#include <QDate>
#include <QVariantList>
#include <QVector>

namespace kalvor {

namespace db {
class Transaction;
}

// The kilometres per driver ("Pregled kilometraže po djelatnicima"): one row
// per driver id that occurs on orders (IMEPREZIME, SAMOKM, PARKM, UKKM), in
// name order: the kilometres of the orders the driver drove alone (the order
// has one driver row) and with others, and their sum. An order's kilometres
// are its highest minus its lowest section reading above 0, at two
// decimals. With a period (both days included; `from` invalid for none)
// only the orders dated in it count. The rows of "select * from
// kmdjelatnici(:d1,:d2) order by imeprezime", computed in one statement
// that reads each order once instead of once per driver. Runs in
// `transaction`, starting and committing it when it is not active.
QVector<QVariantList> DriverKilometreRows(db::Transaction &transaction, const QDate &from, const QDate &to);

// The three totals of the rows: alone, with others, all.
struct DriverKilometreTotals
{
    double alone = 0, shared = 0, all = 0;
};
DriverKilometreTotals DriverKilometreTotalsOf(const QVector<QVariantList> &rows);

} // namespace kalvor
