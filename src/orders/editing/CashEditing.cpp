/*
 * Applies the cash tab's edits to the order's cash vector and announces Part::Cash after each edit
 * that takes effect. Adding and changing both re-sort the whole vector, so an entry's row index
 * can move after any edit.
 */
#include "orders/editing/CashEditing.h"

#include "core/Prompter.h"
#include "core/db/DbError.h"
#include "orders/editing/OrderEditing.h"
#include "orders/settlement/CashPostings.h"

namespace kalvor {

void CashEditing::rebuild()
{
    // When the rebuild does not report done, or throws a DbError (which is shown), the order is
    // not announced as edited.
    try {
        if (!RebuildAutomaticEntries(m_editing.order(), m_editing.write(), m_editing.settings(), m_editing.now(),
                                     false, m_editing.prompter())
                 .done)
            return;
    } catch (const db::DbError &e) {
        m_editing.prompter().message(e.message(), Prompter::Kind::Error);
        return;
    }
    m_editing.edited(OrderEditing::Part::Cash);
}

void CashEditing::add(const Blagajna &entry)
{
    QVector<Blagajna> &cash = m_editing.order().cash;
    cash.append(entry);
    // Because the vector is re-sorted, the appended entry does not necessarily end up as the last
    // row.
    SortCashEntries(cash);
    m_editing.edited(OrderEditing::Part::Cash);
}

void CashEditing::change(int row, const Blagajna &fromDialog)
{
    QVector<Blagajna> &cash = m_editing.order().cash;
    // An out-of-range row is ignored.
    if (row < 0 || row >= cash.size())
        return;
    // The stored entry is updated in place from the dialog values, with the current time passed
    // along.
    ChangeCashEntry(cash[row], fromDialog, m_editing.now());
    SortCashEntries(cash);
    m_editing.edited(OrderEditing::Part::Cash);
}

bool CashEditing::remove(const QVector<int> &rows)
{
    // An empty selection returns false without asking; declining the question also returns false.
    if (rows.isEmpty() || !m_editing.prompter().question(DeleteCashEntriesQuestion()))
        return false;
    DeleteCashEntries(m_editing.order(), rows);
    m_editing.edited(OrderEditing::Part::Cash);
    return true;
}

} // namespace kalvor
