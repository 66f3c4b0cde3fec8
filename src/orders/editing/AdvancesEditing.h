#pragma once

#include "orders/model/TravelOrder.h"
#include "orders/settlement/OrderAdvances.h"

#include <QVector>

namespace kalvor {

class OrderEditing;

// The advances of the order as "Akontacije" edits them: the checks and the
// cash desk check of OrderAdvances; every change is announced as
// Part::Advances (and Part::Rates when the alternative currency was taken
// from the advance).
class AdvancesEditing
{
public:
    explicit AdvancesEditing(OrderEditing &editing) : m_editing(editing) {}

    bool add(AdvanceEntry &entry);
    bool change(int row, const AdvanceEntry &entry);
    void remove(int row);
    AdvanceEntry entryOf(int row) const;
    // The summaries beside the list; a missing rate is warned about once, a
    // failure to read the rates is shown.
    AdvanceSummary summary() const;
    // The employees of the order for the employee choice, collected before
    // every tab change.
    const QVector<EmployeeRef> &employees() const;

private:
    OrderEditing &m_editing;
};

} // namespace kalvor
