// The money side of the order editing: advances, receipts, the stays in
// several countries, the settlement inputs and the order's cash entries.

#include "orders/editing/OrderEditing.h"

#include "core/Prompter.h"
#include "core/Settings.h"
#include "core/db/DbError.h"
#include "orders/settlement/CashPostings.h"

namespace kalvor {

// ---- advances --------------------------------------------------------------

bool OrderEditing::addAdvance(AdvanceEntry &entry)
{
    const QString alternative = m_order.altCurrency;
    OrderAdvances advances(m_order, write(), m_settings, prompter());
    if (!advances.add(entry))
        return false;
    emit changed(Part::Advances);
    if (m_order.altCurrency != alternative)
        emit changed(Part::Rates);
    return true;
}

bool OrderEditing::changeAdvance(int row, const AdvanceEntry &entry)
{
    OrderAdvances advances(m_order, write(), m_settings, prompter());
    if (!advances.change(row, entry))
        return false;
    emit changed(Part::Advances);
    return true;
}

void OrderEditing::removeAdvance(int row)
{
    if (row < 0 || row >= m_order.advances.size())
        return;
    OrderAdvances(m_order, write(), m_settings, prompter()).remove(row);
    emit changed(Part::Advances);
}

AdvanceEntry OrderEditing::advanceEntryOf(int row) const
{
    auto &self = const_cast<OrderEditing &>(*this);
    return OrderAdvances(self.m_order, write(), m_settings, prompter()).entryOf(row, today());
}

AdvanceSummary OrderEditing::advanceSummary()
{
    try {
        return OrderAdvances(m_order, write(), m_settings, prompter()).summary();
    } catch (const db::DbError &e) {
        prompter().message(e.message(), Prompter::Kind::Error);
        return {};
    }
}

// ---- receipts --------------------------------------------------------------

bool OrderEditing::addReceipt(ReceiptEntry &entry)
{
    OrderReceipts receipts(m_order, write(), m_settings, prompter());
    if (!receipts.add(entry, [this](double km) { return confirmOdometerReading(km, -1); }))
        return false;
    emit changed(Part::Receipts);
    return true;
}

bool OrderEditing::changeReceipt(int row, const ReceiptEntry &entry)
{
    OrderReceipts receipts(m_order, write(), m_settings, prompter());
    if (!receipts.change(row, entry, [this](double km) { return confirmOdometerReading(km, -1); }))
        return false;
    emit changed(Part::Receipts);
    return true;
}

void OrderEditing::removeReceipt(int row)
{
    if (row < 0 || row >= m_order.receipts.size())
        return;
    OrderReceipts(m_order, write(), m_settings, prompter()).remove(row);
    emit changed(Part::Receipts);
}

ReceiptEntry OrderEditing::receiptEntryOf(int row) const
{
    auto &self = const_cast<OrderEditing &>(*this);
    return OrderReceipts(self.m_order, write(), m_settings, prompter()).entryOf(row, today());
}

ReceiptSummary OrderEditing::receiptSummary()
{
    try {
        return OrderReceipts(m_order, write(), m_settings, prompter()).summary();
    } catch (const db::DbError &e) {
        prompter().message(e.message(), Prompter::Kind::Error);
        return {};
    }
}

ReceiptChoices OrderEditing::receiptChoices() const
{
    auto &self = const_cast<OrderEditing &>(*this);
    return OrderReceipts(self.m_order, write(), m_settings, prompter()).choices();
}

// ---- stays in several countries ---------------------------------------------

MultiCountryView OrderEditing::multiCountryView() const
{
    return MultiCountryViewOf(m_order, m_sectionTotals, m_stays);
}

void OrderEditing::takeStayText(const QString &text)
{
    m_order.multiCountryText = text;
    recalculate();
    emit changed(Part::MultiCountry);
}

void OrderEditing::correctReturnToStays()
{
    kalvor::CorrectReturnToStays(m_order, m_stays.totalMinutes);
    recalculate();
    emit changed(Part::Dates);
    emit changed(Part::MultiCountry);
}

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

// ---- cash entries ------------------------------------------------------------

void OrderEditing::rebuildCashEntries()
{
    try {
        if (!RebuildAutomaticEntries(m_order, write(), m_settings, now(), false, prompter()).done)
            return;
    } catch (const db::DbError &e) {
        prompter().message(e.message(), Prompter::Kind::Error);
        return;
    }
    emit changed(Part::Cash);
}

void OrderEditing::addCashEntry(const Blagajna &entry)
{
    m_order.cash.append(entry);
    SortCashEntries(m_order.cash);
    emit changed(Part::Cash);
}

void OrderEditing::changeCashEntry(int row, const Blagajna &fromDialog)
{
    if (row < 0 || row >= m_order.cash.size())
        return;
    ChangeCashEntry(m_order.cash[row], fromDialog, now());
    SortCashEntries(m_order.cash);
    emit changed(Part::Cash);
}

bool OrderEditing::deleteCashEntries(const QVector<int> &rows)
{
    if (rows.isEmpty() || !prompter().question(DeleteCashEntriesQuestion()))
        return false;
    DeleteCashEntries(m_order, rows);
    emit changed(Part::Cash);
    return true;
}

} // namespace kalvor
