// The settlement inputs of the order editing ("Obračun"): the method, the
// reference allowance rate and the proposed and copied totals.

#include "orders/editing/OrderEditing.h"

#include "core/Settings.h"

namespace kalvor {

// ---- settlement inputs -------------------------------------------------------

void OrderEditing::setSettlementMethod(int method)
{
    if (method < ByKilometres || method > MultiCountry)
        return;
    m_order.settlement.method = method;
    setMultiCountryTabVisible(method == MultiCountry);
    emit changed(Part::Settlement);
}

bool OrderEditing::copyReferenceRate()
{
    if (!m_referenceRate)
        return false;
    m_order.allowanceAmount = SettlementAmountText(m_referenceRate->amount);
    m_order.allowanceCurrency = m_referenceRate->currency;
    emit changed(Part::Country);
    return true;
}

void OrderEditing::proposeTotalPrices()
{
    ProposeTotalPrices(m_order.settlement, m_settlement.kilometres, m_settings, true);
    emit changed(Part::Settlement);
}

void OrderEditing::leavePercentageTotal()
{
    CopyPercentageTotal(m_order.settlement, m_settings);
    emit changed(Part::Settlement);
}

void OrderEditing::leaveFixedTotal()
{
    CopyFixedTotal(m_order.settlement);
    emit changed(Part::Settlement);
}

} // namespace kalvor
