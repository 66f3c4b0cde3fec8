#pragma once

#include "main/OrderLists.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QVector>
#include <QString>

namespace kalvor {

namespace db {
class Transaction;
}

// The lists of the main window's side panel and its year filter. Each runs
// in the read transaction, starting and committing it when it is not active.
// Texts the user typed and the numbers chosen are values of the statements,
// never their text; a search text is trimmed first.

// "Djelatnici": the persons who appear on orders as drivers or co-drivers
// (VOZACI) or as other staff (UTOVARIVACI), as name IME and id IDD (the id
// may be empty), each pair once, in name order. With a search text only the
// names that contain it, whatever the letter case.
ListRows PersonsOnOrders(db::Transaction &read, const QString &search);

// "Datum": the distinct days of the chosen date of the orders (DATUMCEK),
// in day order; `year` -1 for no year (the field is empty), `month` 0 for
// "Zanemari", else 1 to 12.
ListRows OrderDays(db::Transaction &read, OrderDateColumn column, int year, int month);

// "Vozila": the vehicles of the vehicle table that are the vehicle or the
// trailer of some order, as IDVOZ, OZNAKA and MARKAITIP, by id. With a search
// text only those whose plate or make and model contain it.
ListRows VehiclesOnOrders(db::Transaction &read, const QString &search);

// Where an order stands in the side lists: the persons on it (name and id,
// as drivers and as other staff), its day by each date column (an invalid
// date where it has none) and its vehicle and trailer. What a deletion of
// the order can take out of the side lists.
struct OrderSideEntries
{
    QVector<QPair<QVariant, QVariant>> persons;
    QDate days[4];
    QVector<int> vehicles;
};
OrderSideEntries SideEntriesOfOrder(db::Transaction &read, int orderId);

// Whether a person, a day of a date column or a vehicle is still in its side
// list: some order has that person (the same name and id), that day (no day
// when `day` is invalid) or that vehicle as vehicle or trailer.
bool PersonHasOrders(db::Transaction &read, const QVariant &name, const QVariant &id);
bool DayHasOrders(db::Transaction &read, OrderDateColumn column, const QDate &day);
bool VehicleHasOrders(db::Transaction &read, int vehicleId);

// The years that occur in the orders' DATUM, in order.
QList<int> OrderYears(db::Transaction &read);

// The year the year filter shows after it was filled with `years`: the
// previous choice when it is still there ("Sve", 0, always is), else the
// current year when it is, else 0. `previous` is -1 at the first filling.
int KeptYear(const QList<int> &years, int previous, int currentYear);

} // namespace kalvor
