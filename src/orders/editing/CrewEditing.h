#pragma once

#include "orders/model/TravelOrder.h"

#include <QString>
#include <QStringList>

namespace kalvor {

class OrderEditing;

// The crew of the order as "Osnovni podaci I" edits it: the driver and
// co-driver slots and the loaders. An employee who leaves the order while he
// has advances on it is asked about: Yes removes him and his advances, No
// keeps both (the settlement and the cash entries walk only the order's
// employees, so an advance left behind would drop out of every total).
class CrewEditing
{
public:
    explicit CrewEditing(OrderEditing &editing) : m_editing(editing) {}

    // Driver slots 0, 1 (drivers) and 2, 3 (co-drivers): by list index, -1
    // empties the slot ("X").
    void chooseMember(int slot, int listIndex);
    void clearSlot(int slot);
    EmployeeRef slot(int slot) const;
    // Loaders: add the employee of the list unless listed; remove by row.
    bool addLoader(int employeeIndex);
    void removeLoader(int row);

    // "Djelatnik … ima akontacije na ovom nalogu (…). Želite li ga ukloniti …"
    static QString leavingWithAdvancesQuestion(const QString &name, const QStringList &amounts);

private:
    bool confirmLeaving(const EmployeeRef &leaving, const TravelOrder &after);

    OrderEditing &m_editing;
};

} // namespace kalvor
