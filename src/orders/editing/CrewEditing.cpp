/*
 * Edits the order's crew, which consists of four fixed slots (0–1 drivers, 2–3 co-drivers) and the
 * loaders list. Before any change that could take someone off the order, it builds a copy of the
 * order as it would be afterwards and passes that copy to confirmLeaving. confirmLeaving checks
 * whether the departing employee still appears elsewhere on the order, and if he holds advances,
 * asks whether to remove them along with him. Only after confirmation is the real order changed
 * and Part::Crew announced.
 */
#include "orders/editing/CrewEditing.h"

#include "core/Amounts.h"
#include "core/Prompter.h"
#include "orders/editing/OrderEditing.h"

namespace kalvor {

namespace {

// Maps 0 and 1 to drivers[0..1] and 2 and 3 to coDrivers[0..1]; any other number yields null, so
// callers return early.
EmployeeRef *slotOf(TravelOrder &order, int slot)
{
    if (slot == 0 || slot == 1)
        return &order.drivers[slot];
    if (slot == 2 || slot == 3)
        return &order.coDrivers[slot - 2];
    return nullptr;
}

} // namespace

EmployeeRef CrewEditing::slot(int slot) const
{
    const TravelOrder &order = m_editing.order();
    if (slot == 0 || slot == 1)
        return order.drivers[slot];
    if (slot == 2 || slot == 3)
        return order.coDrivers[slot - 2];
    // An unknown slot number gives a default EmployeeRef.
    return {};
}

// `after` is the order as it would be without the one leaving. False when
// the user keeps him on the order.
bool CrewEditing::confirmLeaving(const EmployeeRef &leaving, const TravelOrder &after)
{
    // A negative id is treated as an empty slot, so it leaves without any check.
    if (leaving.id < 0)
        return true;
    // For example, if the driver in slot 0 is also the co-driver in slot 2, clearing slot 0 keeps
    // him and his advances.
    for (const EmployeeRef &e : after.employees()) {
        if (e.id == leaving.id)
            return true; // still on the order in another place
    }
    TravelOrder &order = m_editing.order();
    QStringList amounts;
    QVector<int> rows;
    // Collects the indices of his advances in ascending order, together with text such as "100,00
    // EUR"; an empty formatted amount is shown as "0,00".
    for (int i = 0; i < order.advances.size(); ++i) {
        const Advance &a = order.advances.at(i);
        if (a.employeeId != leaving.id)
            continue;
        rows << i;
        const QString amount = FormatAmount(a.amount);
        amounts << (amount.isEmpty() ? QStringLiteral("0,00") : amount) + QLatin1Char(' ') + a.currency;
    }
    if (rows.isEmpty())
        return true;
    if (!m_editing.prompter().question(leavingWithAdvancesQuestion(leaving.name, amounts))) {
        m_editing.edited(OrderEditing::Part::Crew); // the lists show him again
        return false;
    }
    // Removed from the highest index down so that each removal does not shift the indices still
    // waiting to be removed.
    for (int i = rows.size() - 1; i >= 0; --i)
        order.removeAdvance(rows.at(i));
    // Only Part::Advances is announced here; the caller announces Part::Crew once it has made the
    // slot change.
    m_editing.edited(OrderEditing::Part::Advances);
    return true;
}

QString CrewEditing::leavingWithAdvancesQuestion(const QString &name, const QStringList &amounts)
{
    return QStringLiteral("Djelatnik %1 ima akontacije na ovom nalogu (%2). Želite li ga ukloniti s naloga zajedno "
                          "s njegovim akontacijama?")
        .arg(name, amounts.join(QStringLiteral(", ")));
}

void CrewEditing::chooseMember(int slot, int listIndex)
{
    TravelOrder &order = m_editing.order();
    EmployeeRef *ref = slotOf(order, slot);
    if (!ref)
        return;
    const OrderEmployeeLists &staff = m_editing.lists().staff;
    // Slots 0 and 1 choose from the drivers list, while slots 2 and 3 choose from all employees.
    const QVector<EmployeeEntry> &list = slot < 2 ? staff.drivers : staff.employees;
    // An index outside the list, such as -1 for no selection, clears the slot instead.
    if (listIndex < 0 || listIndex >= list.size()) {
        clearSlot(slot);
        return;
    }
    const EmployeeRef chosen{list.at(listIndex).id, list.at(listIndex).name, true};
    TravelOrder after = order;
    *slotOf(after, slot) = chosen;
    // The current occupant is checked against the copy; choosing the same person again passes
    // because he is still in the copy.
    if (!confirmLeaving(*ref, after))
        return;
    *slotOf(order, slot) = chosen;
    m_editing.edited(OrderEditing::Part::Crew);
}

void CrewEditing::clearSlot(int slot)
{
    TravelOrder &order = m_editing.order();
    EmployeeRef *ref = slotOf(order, slot);
    if (!ref)
        return;
    TravelOrder after = order;
    *slotOf(after, slot) = EmployeeRef{};
    if (!confirmLeaving(*ref, after))
        return;
    *slotOf(order, slot) = EmployeeRef{};
    m_editing.edited(OrderEditing::Part::Crew);
}

bool CrewEditing::addLoader(int employeeIndex)
{
    const QVector<EmployeeEntry> &employees = m_editing.lists().staff.employees;
    if (employeeIndex < 0 || employeeIndex >= employees.size())
        return false;
    const EmployeeEntry &e = employees.at(employeeIndex);
    TravelOrder &order = m_editing.order();
    // If the employee is already a loader, false is returned and nothing is added.
    for (const EmployeeRef &loader : order.loaders) {
        if (loader.id == e.id)
            return false;
    }
    order.loaders.append({e.id, e.name, true});
    m_editing.edited(OrderEditing::Part::Crew);
    return true;
}

void CrewEditing::removeLoader(int row)
{
    TravelOrder &order = m_editing.order();
    if (row < 0 || row >= order.loaders.size())
        return;
    TravelOrder after = order;
    after.loaders.removeAt(row);
    // Uses the same leaving check as the slots, applied to the loader at this row before the
    // removal.
    if (!confirmLeaving(order.loaders.at(row), after))
        return;
    order.loaders.removeAt(row);
    m_editing.edited(OrderEditing::Part::Crew);
}

} // namespace kalvor
