#pragma once

#include "orders/settlement/OrderRates.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace kalvor {

class OrderEditing;

// The order's rate table as "Tečaj" edits it: the rate list of a date, rates
// copied from it or cleared, the base and the alternative currency.
class RatesEditing
{
public:
    explicit RatesEditing(OrderEditing &editing) : m_editing(editing) {}

    // The date of the rate list shown beside the order's rates.
    const QDate &listDate() const;
    void setListDate(const QDate &date);
    // The rates valid at that date; a failure to read them is shown and the
    // list is empty.
    QVector<ListedRate> listed() const;
    void copy(const ListedRate &rate);
    // "Dodaj sve"; a failure to read the list is shown.
    void copyAll();
    void clear(int row);
    void setAlternativeCurrency(const QString &code);
    void setTwoCurrencies(bool on);
    bool sameCurrencies() const;
    // A stored order's rate table gets an empty row for every currency of
    // the list without one, so that a rate can be typed in.
    void completeTable();

private:
    OrderEditing &m_editing;
};

} // namespace kalvor
