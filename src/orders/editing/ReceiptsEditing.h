#pragma once

#include "orders/settlement/OrderReceipts.h"

namespace kalvor {

class OrderEditing;

// The receipts of the order as "Računi" edits them: the checks of
// OrderReceipts, and a fuel receipt's odometer reading far from the
// sections' asked about as a section's is; announced as Part::Receipts.
class ReceiptsEditing
{
public:
    explicit ReceiptsEditing(OrderEditing &editing) : m_editing(editing) {}

    bool add(ReceiptEntry &entry);
    bool change(int row, const ReceiptEntry &entry);
    void remove(int row);
    ReceiptEntry entryOf(int row) const;
    // The summaries beside the list; a missing rate is warned about once, a
    // failure to read the rates is shown.
    ReceiptSummary summary() const;
    ReceiptChoices choices() const;

private:
    OrderEditing &m_editing;
};

} // namespace kalvor
