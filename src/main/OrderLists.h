#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>

namespace kalvor {

namespace db {
class Transaction;
}

// The rows of a list with the names of their columns.
struct ListRows
{
    QStringList columns;
    QVector<QVariantList> rows;
};

// "Sortiranje:" of the main window.
enum class OrderListSort { ProcessedNewest, ProcessedOldest, DatedNewest, DatedOldest };

// "Uvjet:" of the dates tab: which date of an order a day means.
enum class OrderDateColumn { Datum, DatumObrade, DatVriUnosa, DatVriPromjene };

// Which columns an order list reads.
enum class OrderColumns {
    // Every column of NALOZI and the kilometres `UK`.
    All,
    // Those the main window lists and its header shows: IDNALOG, OZNAKA,
    // DATUM, DATUMOBRADE, RELACIJA, DRZAVADNEVNICE, and the moments
    // DATVRIUNOSA, DATVRIODLASKA and DATVRIPOVRATKA each as its day and its
    // time (DANUNOSA and VRIJEMEUNOSA, DANODLASKA and VRIJEMEODLASKA,
    // DANPOVRATKA and VRIJEMEPOVRATKA); without the kilometres, which
    // OrderKilometres() gives for the rows that are looked at. A list of
    // every order reads a fraction of what the whole rows take (a moment in
    // the local time zone costs more to make than the rest of its row).
    Listed,
};

// The column of NALOZI a date column means, and the condition that an order
// named `alias` lies on the (valid) day by it (a moment from the day's
// midnight to the next one), its values put in `params` as DAT and DAT2.
QString OrderDateColumnName(OrderDateColumn column);
QString OrderDayCondition(OrderDateColumn column, const QDate &day, QVariantMap &params, const QString &alias);

// The filters of the order list: the country (empty for "Sve države"), the
// year (0 for "Sve"; only the search applies it, as only the search window
// shows it) and the sort; and the columns read.
struct OrderListFilter
{
    QString country;
    int year = 0;
    OrderListSort sort = OrderListSort::ProcessedNewest;
    OrderColumns columns = OrderColumns::All;
};

// Every row of a statement in the read transaction (started and committed
// when it is not active), with the values bound by name.
ListRows FetchListRows(db::Transaction &read, const QString &sql, const QVariantMap &params = {});

// A search text as a value of its own type, for "column CONTAINING" it:
// compared with a column, the engine would give the value the column's
// length, and a text longer than the column would fail instead of finding
// nothing. The parameter is named `name`.
QString SearchTextParameter(const QString &name, const QString &text);
// Whether a stored text can contain `text` at all: a character that the
// stored texts' code page cannot hold is in none of them.
bool CanBeStoredText(const QString &text);

// The order lists of the main window. Each returns every column of NALOZI
// and the kilometres `UK` (GETKM), or the listed columns, one row per order,
// in the chosen sort.
// They run in the read transaction, starting and committing it when it is
// not active. The orders are found by their ids first (a narrow union where
// the lists join several tables) and read once each, so that no wide row is
// sorted twice to drop doubles; the day and the vehicle are found by the
// columns' indexes. The chosen country and year are values of the
// statement, never its text.

// The orders of a person: as a driver or co-driver, or as other staff, by
// the person's id or by the name stored on the order.
ListRows OrdersOfPerson(db::Transaction &read, const QVariant &personId, const QString &name,
                        const OrderListFilter &filter);

// The orders whose chosen date falls on the day.
ListRows OrdersOfDay(db::Transaction &read, OrderDateColumn column, const QDate &day, const OrderListFilter &filter);

// The orders of a vehicle of the vehicle list, as vehicle or as trailer.
ListRows OrdersOfVehicle(db::Transaction &read, int vehicleId, const OrderListFilter &filter);

// The search: the orders whose driver or other staff, vehicle or trailer
// (plate and make, or its note) or own texts contain the text, whatever the
// letter case.
ListRows SearchOrders(db::Transaction &read, const QString &text, const OrderListFilter &filter);

// The kilometres driven of the orders `ids` (GETKM), by id: an invalid
// value for an order without sections and for one that is not stored.
// Read in the read transaction, a hundred orders a statement.
// Many orders (a whole list copied or exported) are read in one statement
// over every order's sections instead.
QHash<int, QVariant> OrderKilometres(db::Transaction &read, const QVector<int> &ids);
// The kilometres of every order that has sections, by id, as GETKM gives
// them: one statement over DIONICE.
QHash<int, QVariant> EveryOrderKilometres(db::Transaction &read);

} // namespace kalvor
