#pragma once

namespace kalvor {

namespace db {
class Transaction;
}

// What came of opening a stored order in the editor.
enum class OrderOpenResult {
    // The editor saved the order.
    Saved,
    // The editor was closed without saving.
    Closed,
    // The order is of another kind, which this program does not open.
    OfAnotherKind,
    // The order could not be read; the reason has been reported.
    NotLoaded,
};

// True when the stored order is of another kind than the travel orders this
// program edits: its TIP is neither NULL nor 0. Reads in `transaction`,
// committing when it started it; throws db::DbError.
bool IsOrderOfAnotherKind(db::Transaction &transaction, int orderId);

} // namespace kalvor
