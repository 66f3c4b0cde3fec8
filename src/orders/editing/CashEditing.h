#pragma once

#include "orders/model/Blagajna.h"

#include <QVector>

namespace kalvor {

class OrderEditing;

// The order's cash entries as "Blagajna" edits them; every change is
// announced as Part::Cash.
class CashEditing
{
public:
    explicit CashEditing(OrderEditing &editing) : m_editing(editing) {}

    // "Stavke prema unesenom": the automatic entries built again from the
    // advances, the cash receipts and the allowances; a failure is shown.
    void rebuild();
    // The entry dialog confirmed: a new manual entry, or a changed one.
    void add(const Blagajna &entry);
    void change(int row, const Blagajna &fromDialog);
    // "Obriši": asks first; false when nothing was deleted.
    bool remove(const QVector<int> &rows);

private:
    OrderEditing &m_editing;
};

} // namespace kalvor
