#pragma once

#include "orders/settlement/SummaryLines.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace kalvor {

class Settings;
namespace db {
class Transaction;
}

// The header of the chosen order above the detail pane.
struct OrderHeaderValues
{
    QString label;     // `OZNAKA`
    QString departure; // "dd.MM.yyyy  HH:mm", "N/A" when not set
    QString ret;       // the same, "N/A" when the return is not defined
};

// One row of the pane's rate table; an empty rate when the currency has none.
struct DetailRate
{
    QString currency;
    QString rate;
};

struct DetailSection
{
    QString date;
    QString odometer;
    QString relation;
};

struct DetailReceipt
{
    QString date;
    QString amount;
    QString currency;
    QString place;
};

struct DetailAdvance
{
    QString employee;
    QString date;
    QString amount;
    QString currency;
};

// A total of the pane in the accounting currency, and the currencies whose
// amounts it leaves out because they have no rate.
struct DetailTotal
{
    QString amount;
    QStringList currenciesWithoutRate;

    // The line under the total naming the currencies without a rate; empty
    // when every currency has one.
    QString missingRateText() const;
};

// Everything the detail pane shows of one order, as texts.
struct OrderDetailValues
{
    bool found = false;
    OrderHeaderValues header;

    QString staff; // "Djelatnici:"

    QVector<DetailRate> rates;
    // The order fixes no rates of its own: the table shows the rate list at
    // the accounting date and "Tečaj vezan na datum" is shown.
    bool ratesAtDate = false;

    QVector<DetailSection> sections; // "Dionice:"
    QString startKm;                 // "Početno stanje (km):"
    QString endKm;                   // "Završno stanje (km):"
    QString drivenKm;                // "Pređeno (km):"

    // The settlement figures of the order's method.
    QString costCaption;
    QString costValue;
    QString parameterCaption;
    QString parameterValue;
    QString methodText;
    // "Ukupno dnevice prema valutama:" (stays in several countries only):
    // the currency and its total.
    bool showCurrencyTotals = false;
    QVector<SummaryLine> currencyTotals;

    QVector<DetailReceipt> cashReceipts;     // "Računi plaćeni gotovinski:"
    QVector<DetailReceipt> contractReceipts; // "Računi plaćeni preko ugovora i sl.:"
    DetailTotal cashTotal;                   // "Ukupno gotovinski:"
    DetailTotal contractTotal;               // "Ukupno ugovorno:"

    QVector<DetailAdvance> advances; // "Akontacije:"
    DetailTotal advancesTotal;       // "Ukupno isplaćenih akontacija:"
};

// Reads the detail figures of one order for the main window. The lists
// (sections, receipts, advances) run in the read transaction; the small
// reads (header, names, rates, readings, settlement, stays) in the write
// transaction, each transaction started and committed here when it was not
// active. Amounts are converted with the order's rate lookup, the pane's
// rate table standing for the order's, at the accounting date.
class OrderDetails
{
public:
    OrderDetails(db::Transaction &write, db::Transaction &read, const Settings &settings);

    // The figures of the order; `found` is false when there is no such order.
    OrderDetailValues read(int orderId);

    // The header format of departure and return: "dd.MM.yyyy  HH:mm".
    static QString headerMoment(const QVariant &moment);

private:
    db::Transaction &m_write;
    db::Transaction &m_read;
    const Settings &m_settings;
};

} // namespace kalvor
