#include "orders/editing/StaysEditing.h"

#include "orders/editing/OrderEditing.h"

namespace kalvor {

MultiCountryView StaysEditing::view() const
{
    const OrderEditing &editing = m_editing;
    return MultiCountryViewOf(editing.order(), editing.sectionTotals(), editing.stayCalculation());
}

void StaysEditing::takeText(const QString &text)
{
    m_editing.order().multiCountryText = text;
    m_editing.recalculate();
    m_editing.edited(OrderEditing::Part::MultiCountry);
}

void StaysEditing::correctReturn()
{
    CorrectReturnToStays(m_editing.order(), m_editing.stayCalculation().totalMinutes);
    m_editing.recalculate();
    m_editing.edited(OrderEditing::Part::Dates);
    m_editing.edited(OrderEditing::Part::MultiCountry);
}

} // namespace kalvor
