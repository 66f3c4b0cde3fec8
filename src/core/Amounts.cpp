/*
 * Converts between amount texts that use "," as the decimal separator and doubles, and formats
 * doubles for display. Parsing normalises the separators to a "."-decimal text and reads it
 * strictly with std::from_chars. Formatting and RoundedToCents go through DecimalDigits, which
 * holds the number as decimal digit strings, so rounding acts on the decimal value. FormatAmount,
 * FormatAmountZero and FormatRate differ only in places, significant-digit cap, grouping character
 * and the text for zero.
 */
#include "core/Amounts.h"

#include "core/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <string>

namespace kalvor {

namespace {

// Reads "[+|-]digits[.digits][e[+|-]digits]" with "." as the decimal point;
// anything else, or a value out of range, gives 0.
double readNumber(std::string text)
{
    // std::from_chars does not take a leading "+", so one is removed; a second sign after it, as
    // in "+-5", gives 0.
    if (!text.empty() && text.front() == '+') {
        text.erase(0, 1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-'))
            return 0;
    }
    double value = 0;
    const char *end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, value, std::chars_format::general);
    // The whole text must be consumed: "12abc", an overflowing value and an infinite value all
    // give 0.
    if (res.ec != std::errc() || res.ptr != end || !std::isfinite(value))
        return 0;
    return value;
}

QString format(double value, int places, int significant, char grouping, const QString &zero)
{
    DecimalDigits d = DecimalDigits::fromDouble(value);
    // A positive cap limits the digits kept (FormatRate uses 15); otherwise only the places count.
    if (significant > 0)
        d.roundToPlaces(places, significant);
    else
        d.roundToPlaces(places);
    if (d.isZero())
        return zero; // also what -0,001 rounds to: no "-0,00"
    std::string text = d.negative ? "-" : "";
    text += grouping ? d.groupedWhole(grouping) : d.whole;
    text += ',';
    text += d.fraction;
    return QString::fromStdString(text);
}

} // namespace

double ParseAmount(const QString &text)
{
    bool hasDigit = false;
    // The raw text is checked before trimming, so "" or "abc" give 0 without further parsing.
    for (const QChar c : text)
        hasDigit = hasDigit || (c >= u'0' && c <= u'9');
    if (!hasDigit)
        return 0;

    QString t = text.trimmed();
    const qsizetype dot = t.indexOf(u'.');
    const qsizetype comma = t.indexOf(u',');
    QChar decimal = u',';
    // "1.234.567,89" has its dot at 1, before the comma at 9, so "." is the thousands separator.
    // Both dots before the comma go, leaving "1234567,89". "1,234.5" goes the other way and
    // becomes "1234.5".
    if (dot >= 0 && comma >= 0) {
        // Every thousands separator in front of the decimal one goes, so that
        // an amount of a million or more that FormatAmount wrote reads back
        // as itself ("1.234.567,89").
        const QChar thousands = dot < comma ? u'.' : u',';
        decimal = dot < comma ? u',' : u'.';
        const qsizetype decimalAt = t.indexOf(decimal);
        QString kept;
        for (qsizetype i = 0; i < t.size(); ++i)
            if (!(t.at(i) == thousands && i < decimalAt))
                kept += t.at(i);
        t = kept;
    } else if (dot >= 0) {
        decimal = u'.';
    }
    // A "," decimal becomes "." for from_chars. A "," left after a "." decimal, as in "1,2.3,4",
    // makes the text unreadable and gives 0.
    if (decimal == u',')
        t.replace(u',', u'.');
    else if (t.contains(u','))
        return 0;
    return readNumber(t.toStdString());
}

QString FormatAmount(const QString &text)
{
    return FormatAmount(ParseAmount(text));
}

QString FormatAmount(double amount)
{
    return format(amount, 2, 0, '.', QString());
}

double RoundedToCents(double amount)
{
    DecimalDigits d = DecimalDigits::fromDouble(amount);
    d.roundToPlaces(2);
    if (d.isZero())
        return 0; // no -0
    // The rounded digits are read back as a "."-decimal text, so the result is the double nearest
    // the rounded decimal: 2.675 gives "2.68" and then 2.68.
    const std::string text = (d.negative ? "-" : "") + d.whole + '.' + d.fraction;
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

QString FormatAmountZero(const QString &text)
{
    return FormatAmountZero(ParseAmount(text));
}

QString FormatAmountZero(double amount)
{
    return format(amount, 2, 0, 0, QStringLiteral("0,00"));
}

QString FormatRate(const QString &text)
{
    return FormatRate(ParseAmount(text));
}

QString FormatRate(double rate)
{
    return format(rate, 7, 15, '.', QString());
}

} // namespace kalvor
