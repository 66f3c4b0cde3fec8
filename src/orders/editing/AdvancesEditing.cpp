/*
 * Forwards each advance edit to a fresh OrderAdvances, and each read to a fresh
 * OrderAdvancesReader. Both are built from the order, write access, settings and prompter that the
 * shared OrderEditing supplies. Each successful change is then reported through edited. No helper
 * object is kept between calls, so every call works on the order as it currently stands.
 */
#include "orders/editing/AdvancesEditing.h"

#include "core/Prompter.h"
#include "core/db/DbError.h"
#include "orders/editing/OrderEditing.h"

namespace kalvor {

bool AdvancesEditing::add(AdvanceEntry &entry)
{
    TravelOrder &order = m_editing.order();
    // Copied before the add so that any change to the alternative currency made by
    // OrderAdvances::add can be detected afterwards and also announced as Part::Rates.
    const QString alternative = order.altCurrency;
    OrderAdvances advances(order, m_editing.write(), m_editing.settings(), m_editing.prompter());
    // A rejected add announces nothing.
    if (!advances.add(entry))
        return false;
    m_editing.edited(OrderEditing::Part::Advances);
    if (order.altCurrency != alternative)
        m_editing.edited(OrderEditing::Part::Rates);
    return true;
}

bool AdvancesEditing::change(int row, const AdvanceEntry &entry)
{
    OrderAdvances advances(m_editing.order(), m_editing.write(), m_editing.settings(), m_editing.prompter());
    if (!advances.change(row, entry))
        return false;
    m_editing.edited(OrderEditing::Part::Advances);
    return true;
}

void AdvancesEditing::remove(int row)
{
    // An out-of-range row is ignored silently, whereas change leaves its row check to
    // OrderAdvances.
    if (row < 0 || row >= m_editing.order().advances.size())
        return;
    OrderAdvances(m_editing.order(), m_editing.write(), m_editing.settings(), m_editing.prompter()).remove(row);
    m_editing.edited(OrderEditing::Part::Advances);
}

AdvanceEntry AdvancesEditing::entryOf(int row) const
{
    const OrderEditing &editing = m_editing;
    return OrderAdvancesReader(editing.order(), editing.write(), editing.settings(), editing.prompter())
        .entryOf(row, editing.today());
}

AdvanceSummary AdvancesEditing::summary() const
{
    const OrderEditing &editing = m_editing;
    try {
        return OrderAdvancesReader(editing.order(), editing.write(), editing.settings(), editing.prompter())
            .summary();
    } catch (const db::DbError &e) {
        editing.prompter().message(e.message(), Prompter::Kind::Error);
        return {};
    }
}

const QVector<EmployeeRef> &AdvancesEditing::employees() const
{
    // Reads OrderEditing's member directly, so the returned reference is owned by OrderEditing and
    // stays valid only as long as it does.
    return m_editing.m_advanceEmployees;
}

} // namespace kalvor
