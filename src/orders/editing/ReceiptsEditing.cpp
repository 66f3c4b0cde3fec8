#include "orders/editing/ReceiptsEditing.h"

#include "core/Prompter.h"
#include "core/db/DbError.h"
#include "orders/editing/OrderEditing.h"

namespace kalvor {

bool ReceiptsEditing::add(ReceiptEntry &entry)
{
    OrderReceipts receipts(m_editing.order(), m_editing.write(), m_editing.settings(), m_editing.prompter());
    if (!receipts.add(entry, [this](double km) { return m_editing.confirmOdometerReading(km, -1); }))
        return false;
    m_editing.edited(OrderEditing::Part::Receipts);
    return true;
}

bool ReceiptsEditing::change(int row, const ReceiptEntry &entry)
{
    OrderReceipts receipts(m_editing.order(), m_editing.write(), m_editing.settings(), m_editing.prompter());
    if (!receipts.change(row, entry, [this](double km) { return m_editing.confirmOdometerReading(km, -1); }))
        return false;
    m_editing.edited(OrderEditing::Part::Receipts);
    return true;
}

void ReceiptsEditing::remove(int row)
{
    if (row < 0 || row >= m_editing.order().receipts.size())
        return;
    OrderReceipts(m_editing.order(), m_editing.write(), m_editing.settings(), m_editing.prompter()).remove(row);
    m_editing.edited(OrderEditing::Part::Receipts);
}

ReceiptEntry ReceiptsEditing::entryOf(int row) const
{
    const OrderEditing &editing = m_editing;
    return OrderReceiptsReader(editing.order(), editing.write(), editing.settings(), editing.prompter())
        .entryOf(row, editing.today());
}

ReceiptSummary ReceiptsEditing::summary() const
{
    const OrderEditing &editing = m_editing;
    try {
        return OrderReceiptsReader(editing.order(), editing.write(), editing.settings(), editing.prompter())
            .summary();
    } catch (const db::DbError &e) {
        editing.prompter().message(e.message(), Prompter::Kind::Error);
        return {};
    }
}

ReceiptChoices ReceiptsEditing::choices() const
{
    const OrderEditing &editing = m_editing;
    return OrderReceiptsReader(editing.order(), editing.write(), editing.settings(), editing.prompter()).choices();
}

} // namespace kalvor
