/*
 * Sums an order's receipts and advances per currency, converts them into the base currency, or
 * splits them by the two-currency rule. Plain per-currency sums go through AddToSums and use no
 * rates. Converted totals go through ConvertedTotal::add, which asks the lookup for one rate per
 * amount. Splits go through the lookup's split at the order's accounting date. Every rate-based
 * function reads the order from the OrderRateLookup it is given, so that lookup must have been
 * built for the intended order.
 */
#include "orders/settlement/OrderTotals.h"

namespace kalvor {

void AddToSums(CurrencySums &sums, const QString &currency, double amount)
{
    // A linear search keeps currencies in first-seen order. For example, EUR 10, HRK 5, EUR 3
    // gives [EUR 13, HRK 5], with currency texts compared exactly.
    for (CurrencySum &s : sums) {
        if (s.currency == currency) {
            s.amount += amount;
            return;
        }
    }
    sums.append({currency, amount});
}

double AdvancesInBase(OrderRateLookup &rates, int employeeId)
{
    return ConvertedAdvances(rates, employeeId).amount;
}

TwoCurrencyAmount AdvancesSplit(OrderRateLookup &rates, int employeeId, bool thirdToAlternative)
{
    TwoCurrencyAmount total;
    const QDate date = rates.order().accountingDate;
    for (const Advance &a : rates.order().advances) {
        if (a.employeeId == employeeId)
            total += rates.split(a.amount, a.currency, date, thirdToAlternative);
    }
    return total;
}

double AllAdvancesInBase(OrderRateLookup &rates)
{
    return ConvertedAdvances(rates).amount;
}

TwoCurrencyAmount AllAdvancesSplit(OrderRateLookup &rates, bool thirdToAlternative)
{
    TwoCurrencyAmount total;
    const QDate date = rates.order().accountingDate;
    for (const Advance &a : rates.order().advances)
        total += rates.split(a.amount, a.currency, date, thirdToAlternative);
    return total;
}

CurrencySums AdvancesByCurrency(const TravelOrder &order)
{
    CurrencySums sums;
    for (const Advance &a : order.advances)
        AddToSums(sums, a.currency, a.amount);
    return sums;
}

CurrencySums ReceiptsByCurrency(const TravelOrder &order, bool cash)
{
    CurrencySums sums;
    for (const Receipt &r : order.receipts) {
        // Comparing the Cash test with the flag selects cash receipts for true and every other
        // payment kind for false.
        if ((r.payment == Receipt::Cash) == cash)
            AddToSums(sums, r.currency, r.amount);
    }
    return sums;
}

double ReceiptsInBase(OrderRateLookup &rates, bool cash)
{
    return ConvertedReceipts(rates, cash).amount;
}

TwoCurrencyAmount CashReceiptsSplit(OrderRateLookup &rates, bool thirdToAlternative)
{
    TwoCurrencyAmount total;
    const QDate date = rates.order().accountingDate;
    for (const Receipt &r : rates.order().receipts) {
        if (r.payment == Receipt::Cash)
            total += rates.split(r.amount, r.currency, date, thirdToAlternative);
    }
    return total;
}

void ConvertedTotal::add(OrderRateLookup &rates, double value, const QString &currency)
{
    const double r = rates.rate(currency);
    // A rate of 0 or below adds nothing to the amount. The currency is recorded only once, so two
    // USD receipts without a rate list USD a single time.
    if (r > 0) {
        amount += value * r;
    } else if (!currenciesWithoutRate.contains(currency)) {
        currenciesWithoutRate << currency;
    }
}

ConvertedTotal ConvertedReceipts(OrderRateLookup &rates, bool cash)
{
    ConvertedTotal total;
    for (const Receipt &r : rates.order().receipts) {
        if ((r.payment == Receipt::Cash) == cash)
            total.add(rates, r.amount, r.currency);
    }
    return total;
}

ConvertedTotal ConvertedAdvances(OrderRateLookup &rates, int employeeId)
{
    ConvertedTotal total;
    for (const Advance &a : rates.order().advances) {
        // kAllEmployees takes every advance; any other value takes only the advances paid to that
        // employee id.
        if (employeeId == kAllEmployees || a.employeeId == employeeId)
            total.add(rates, a.amount, a.currency);
    }
    return total;
}

double RefrigerationLitres(const TravelOrder &order)
{
    double litres = 0;
    for (const Receipt &r : order.receipts) {
        // Only receipts of the Refrigeration kind add their litres; other fuel kinds and non-fuel
        // receipts add nothing.
        if (r.fuel == Receipt::Refrigeration)
            litres += r.litres;
    }
    return litres;
}

} // namespace kalvor
