#include "orders/editing/RatesEditing.h"

#include "core/Prompter.h"
#include "core/db/DbError.h"
#include "orders/editing/OrderEditing.h"

namespace kalvor {

const QDate &RatesEditing::listDate() const
{
    return m_editing.m_rateListDate;
}

void RatesEditing::setListDate(const QDate &date)
{
    m_editing.m_rateListDate = date;
    m_editing.edited(OrderEditing::Part::Rates);
}

QVector<ListedRate> RatesEditing::listed() const
{
    try {
        return RatesValidAt(m_editing.write(), listDate());
    } catch (const db::DbError &e) {
        m_editing.prompter().message(e.message(), Prompter::Kind::Error);
        return {};
    }
}

void RatesEditing::copy(const ListedRate &rate)
{
    CopyRate(m_editing.order(), rate);
    m_editing.edited(OrderEditing::Part::Rates);
}

void RatesEditing::copyAll()
{
    QVector<ListedRate> rates;
    try {
        rates = RatesValidAt(m_editing.write(), listDate());
    } catch (const db::DbError &e) {
        m_editing.prompter().message(e.message(), Prompter::Kind::Error);
        return;
    }
    CopyAllRates(m_editing.order(), rates);
    m_editing.edited(OrderEditing::Part::Rates);
}

void RatesEditing::clear(int row)
{
    ClearRate(m_editing.order(), row);
    m_editing.edited(OrderEditing::Part::Rates);
}

void RatesEditing::setAlternativeCurrency(const QString &code)
{
    m_editing.order().altCurrency = code;
    m_editing.edited(OrderEditing::Part::Rates);
}

void RatesEditing::setTwoCurrencies(bool on)
{
    m_editing.order().twoCurrencies = on;
    m_editing.edited(OrderEditing::Part::Rates);
}

bool RatesEditing::sameCurrencies() const
{
    const TravelOrder &order = m_editing.order();
    return SameCurrencies(order.baseCurrency, order.altCurrency, order.twoCurrencies);
}

void RatesEditing::completeTable()
{
    TravelOrder &order = m_editing.order();
    const QString accounting = m_editing.accountingCurrency();
    for (const QString &code : m_editing.lists().currencyCodes()) {
        if (code == accounting)
            continue;
        bool listed = false;
        for (const OrderRate &row : order.rates)
            listed = listed || row.currency == code;
        if (!listed)
            order.rates.append({code, QString()});
    }
}

} // namespace kalvor
