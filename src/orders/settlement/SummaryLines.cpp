/*
 * Formats summary figures, giving the zero text when an amount formats as empty, and builds from
 * them code-suffixed amounts and per-currency label and value lines.
 */
#include "orders/settlement/SummaryLines.h"

#include "core/Amounts.h"

namespace kalvor {

QString SummaryAmount(double amount)
{
    const QString text = FormatAmount(amount);
    return text.isEmpty() ? FormatAmountZero(0.0) : text;
}

QString AmountWithCode(double amount, const QString &code)
{
    return SummaryAmount(amount) + QLatin1Char(' ') + code;
}

QVector<SummaryLine> CurrencyLines(const CurrencySums &sums)
{
    QVector<SummaryLine> lines;
    for (const CurrencySum &s : sums)
        lines.append({s.currency, SummaryAmount(s.amount)});
    return lines;
}

} // namespace kalvor
