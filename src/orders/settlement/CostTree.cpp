/*
 * Builds an order's cost tree per employee and currency. Each employee's advances, the first
 * employee's cash receipts and the allowances of those who receive them go into currency branches
 * chosen by BranchRule, which wraps OrderRateLookup::book with the order's two-currency flag and
 * the MultiValuta and DoubleAlternativno settings. Each branch sums receipts and allowances as in
 * and advances as out. The employee's total then converts every branch result at the rate on the
 * accounting date. The item and result texts shown with the tree are here too.
 */
#include "orders/settlement/CostTree.h"

#include "core/Amounts.h"
#include "core/Settings.h"
#include "orders/settlement/OrderAllowances.h"

namespace kalvor {

namespace {

// Where an amount is booked in the tree.
class BranchRule
{
public:
    // Unlike the cash postings, the keep-currencies flag here is MultiValuta, and the order's
    // two-currency flag is used as it stands.
    BranchRule(const TravelOrder &order, OrderRateLookup &rates, const Settings &settings)
        : m_order(order), m_rates(rates), m_keepCurrencies(settings.flag(QStringLiteral("MultiValuta"))),
          m_thirdToAlternative(settings.flag(QStringLiteral("DoubleAlternativno")))
    {
    }

    OrderRateLookup::Booked place(double amount, const QString &currency, const QDate &date) const
    {
        return m_rates.book(amount, currency, date, m_order.twoCurrencies, m_keepCurrencies, m_thirdToAlternative);
    }

    QString base() const { return m_rates.baseCurrency(); }

private:
    const TravelOrder &m_order;
    OrderRateLookup &m_rates;
    bool m_keepCurrencies;
    bool m_thirdToAlternative;
};

// Finds the branch of a currency or appends an empty one; the returned reference is used before
// any further append to the list.
CostCurrency &branch(CostEmployee &e, const QString &currency)
{
    for (CostCurrency &c : e.currencies) {
        if (c.currency == currency)
            return c;
    }
    e.currencies.append({currency, {}, 0, 0});
    return e.currencies.last();
}

void addItem(CostEmployee &e, const BranchRule &rule, CostItem::Kind kind, double amount, const QString &currency,
             const QDate &bookingDate, const QDate &conversionDate)
{
    OrderRateLookup::Booked placed = rule.place(amount, currency, conversionDate);
    // An amount that cannot be converted for want of a rate stays in its own
    // currency, where it is a true figure.
    if (placed.rateMissing)
        placed = {currency, amount, true};
    // The item keeps the original amount and currency for its text and the placed amount, in the
    // branch currency, for the sums. An advance adds its placed amount to the branch's out, and
    // any other item adds it to in.
    CostItem item{kind, amount, currency, bookingDate, placed.amount};
    CostCurrency &c = branch(e, placed.currency);
    c.items.append(item);
    c.in += item.in();
    c.out += item.out();
}

} // namespace

QString CostItem::text() const
{
    // The array is indexed by kind, so its order must follow the Kind enum: advance, receipt,
    // allowance.
    static const QString prefixes[] = {QStringLiteral("Akontacija - "), QStringLiteral("Gotovinski račun - "),
                                       QStringLiteral("Dnevnica - ")};
    QString amountText = FormatAmount(originalAmount);
    if (amountText.isEmpty())
        amountText = QStringLiteral("0,00");
    return prefixes[kind] + amountText + QLatin1Char(' ') + originalCurrency;
}

QString CostResultKind(double result)
{
    // Rounding first makes a result such as -0,004 count as 0, which reads as Isplata.
    return RoundedToCents(result) >= 0 ? QStringLiteral("Isplata") : QStringLiteral("Povrat");
}

QString CostTreeNote()
{
    return QStringLiteral("Kod obračuna u više valuta, ukupni iznos je dobiven konverzijom ostalih valuta u osnovnu "
                          "obračunsku valutu.");
}

QVector<CostEmployee> BuildCostTree(const TravelOrder &order, OrderRateLookup &rates, const Settings &settings,
                                    const AllowanceFigures &allowances)
{
    const BranchRule rule(order, rates, settings);
    const bool advancesAtAccountingDate = settings.flag(QStringLiteral("AkontacijaDatumObracuna"));
    const QDate accounting = order.accountingDate;
    const int method = order.settlement.method;

    QVector<CostEmployee> tree;
    const QVector<EmployeeRef> employees = order.employees();
    for (int i = 0; i < employees.size(); ++i) {
        CostEmployee e;
        e.employee = employees.at(i);
        e.baseCurrency = rule.base();
        // The booking date is always the advance's own; only the conversion date follows
        // AkontacijaDatumObracuna.
        for (const Advance &a : order.advances) {
            if (a.employeeId == e.employee.id)
                addItem(e, rule, CostItem::AdvanceItem, a.amount, a.currency, a.date,
                        advancesAtAccountingDate ? accounting : a.date);
        }
        if (i == 0) {
            for (const Receipt &r : order.receipts) {
                if (r.payment == Receipt::Cash)
                    addItem(e, rule, CostItem::ReceiptItem, r.amount, r.currency, accounting, accounting);
            }
        }
        // Allowances are paid to those who receive them under the chosen
        // method, as the settlement says.
        if (ReceivesAllowance(method, i == 0, order.settlement)) {
            if (method == MultiCountry) {
                for (const CurrencySum &t : allowances.multiTotals)
                    addItem(e, rule, CostItem::AllowanceItem, t.amount, t.currency, accounting, accounting);
            } else if (!order.allowanceCurrency.isEmpty()) {
                addItem(e, rule, CostItem::AllowanceItem, allowances.count * ParseAmount(order.allowanceAmount),
                        order.allowanceCurrency, accounting, accounting);
            }
        }
        // A currency without a rate stays out of the converted total.
        for (const CostCurrency &c : e.currencies) {
            // Each branch result is converted at its rate on the accounting date: a result of 150
            // at a rate of 2 adds 300 to the total.
            const double r = rates.rate(c.currency, accounting);
            if (r > 0)
                e.total += c.result() * r;
        }
        tree.append(e);
    }
    return tree;
}

} // namespace kalvor
