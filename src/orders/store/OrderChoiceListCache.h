#pragma once

#include "orders/store/OrderChoiceLists.h"

namespace kalvor {

namespace db {
class Transaction;
}

// The editor's choice lists kept between openings, so that opening an order
// does not read every list again.
//
// Before the kept lists are handed out, one short statement reads a stamp of
// their tables: the row count and the sum of the record versions of the
// employees, vehicles, partners, countries and currencies (any committed
// insert, change or delete, by this program or another one on the same
// database, changes it), and the order id generator. A list whose stamp
// differs is read again; the others are handed out as kept. The relations of
// stored orders cannot be stamped cheaply: they are read again when the
// generator shows a new order, when this program stored an order with a
// relation that was not listed or changed one, or deleted an order (see
// noteRelationsChanged), and when the user asks for the order again
// ("Obnovi", forget). A relation that another program
// changed on an order it already had shows up at the next of these.
//
// Lists are kept per connection: a new connection reads everything anew.
class OrderChoiceListCache
{
public:
    // The lists for a new order (`activeOnly`) or a stored one, read in the
    // read transaction (started and committed here when it is not active).
    // Throws db::DbError.
    static OrderChoiceLists lists(db::Transaction &read, bool activeOnly);
    // The same with the stamp read in `stampIn` (started and committed here
    // when it is not active), so that an opening that reads the order in
    // that transaction starts no other one while the lists are unchanged.
    static OrderChoiceLists lists(db::Transaction &read, db::Transaction &stampIn, bool activeOnly);

    // The relations of stored orders may have changed: the next opening reads
    // them again.
    static void noteRelationsChanged();
    // Every list is read again at the next opening.
    static void forget();

    // How many times a list group was read from the database (for tests).
    static int groupReads();
};

} // namespace kalvor
