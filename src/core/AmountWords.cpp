#include "core/AmountWords.h"

#include "core/Amounts.h"
#include "core/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <string>

namespace kalvor {

namespace {

const char16_t *const units[20] = {
    u"", u"jedna", u"dvije", u"tri", u"četiri", u"pet", u"šest", u"sedam", u"osam", u"devet",
    u"deset", u"jedanaest", u"dvanaest", u"trinaest", u"četrnaest", u"petnaest",
    u"šesnaest", u"sedamnaest", u"osamnaest", u"devetnaest"};
const char16_t *const tens[10] = {
    u"", u"", u"dvadeset", u"trideset", u"četrdeset", u"pedeset",
    u"šezdeset", u"sedamdeset", u"osamdeset", u"devedeset"};
const char16_t *const hundreds[10] = {
    u"", u"sto", u"dvjesto", u"tristo", u"četiristo", u"petsto",
    u"šesto", u"sedamsto", u"osamsto", u"devetsto"};

QString word(const char16_t *w)
{
    return QString::fromUtf16(w);
}

// 0 to 19; one and two of a masculine noun differ from the feminine ones.
QString unitWord(quint64 r, bool masculine)
{
    if (masculine && r == 1)
        return QStringLiteral("jedan");
    if (masculine && r == 2)
        return QStringLiteral("dva");
    return word(units[r]);
}

// 1 to 99: the units-and-teens word below 20, otherwise tens and units.
QString belowHundred(quint64 r, bool masculine)
{
    if (r < 20)
        return unitWord(r, masculine);
    return word(tens[r / 10]) + unitWord(r % 10, masculine);
}

// 0 to 999: the hundreds word and the words of the rest.
QString belowThousand(quint64 r, bool masculine)
{
    return word(hundreds[r / 100]) + belowHundred(r % 100, masculine);
}

// The whole part of a non-negative double, or nothing when it does not fit
// in 64 bits.
bool wholePart(double value, quint64 &whole, std::string &fraction)
{
    const DecimalDigits d = DecimalDigits::fromDouble(std::fabs(value));
    fraction = d.fraction;
    const auto res = std::from_chars(d.whole.data(), d.whole.data() + d.whole.size(), whole);
    return res.ec == std::errc();
}

} // namespace

QString NumberWords(quint64 n, bool masculine)
{
    if (n == 0)
        return QString();
    if (n < 100)
        return belowHundred(n, masculine);
    QString text;
    const quint64 k = n / 1000;
    if (k > 1000) {
        // Millions and beyond: the count of millions in words (counting
        // "milijun", a masculine noun, when the currency is masculine too),
        // "milijuna", and the words of what is left below a million.
        return NumberWords(n / 1000000, masculine) + QStringLiteral("milijuna")
             + NumberWords((k % 1000) * 1000 + n % 1000, masculine);
    }
    // The count of thousands is feminine: "tisuća" is.
    if (k == 1)
        text = QStringLiteral("tisuću");
    else if (k == 1000)
        text = QStringLiteral("milijun");
    else if (k >= 100)
        text = belowThousand(k, false) + QStringLiteral("tisuće");
    else if (k >= 2)
        text = belowHundred(k, false) + QStringLiteral("tisuća");
    return text + belowThousand(n % 1000, masculine);
}

QString WordAfterNumber(quint64 n, const QString &one, const QString &few, const QString &many)
{
    const quint64 lastTwo = n % 100;
    const quint64 last = n % 10;
    if (last == 1 && lastTwo != 11)
        return one;
    const QString &form = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? few : many;
    return form.isEmpty() ? one : form;
}

QString NumberWords(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QString();
    quint64 whole = 0;
    std::string fraction;
    if (!wholePart(ParseAmount(text), whole, fraction))
        return QString();
    return NumberWords(whole);
}

QString AmountInWords(double amount, const AmountWordForms &words)
{
    quint64 whole = 0;
    std::string fraction;
    if (!wholePart(amount, whole, fraction))
        return QString();
    // Cents of the fraction, rounded half away from zero on its decimal
    // digits (0,675 gives 68, 0,999 gives 100).
    DecimalDigits cents;
    cents.fraction = fraction;
    cents.roundToPlaces(2);
    const quint64 hundredths = std::stoull(cents.whole + cents.fraction);

    QString a = NumberWords(whole, words.masculine);
    if (!a.trimmed().isEmpty())
        a += u' ' + WordAfterNumber(whole, words.currency, words.currency2, words.currency5);
    QString b = NumberWords(hundredths, words.masculine);
    if (!b.trimmed().isEmpty())
        b += u' ' + WordAfterNumber(hundredths, words.hundredths, words.hundredths2, words.hundredths5);
    if (!a.isEmpty() && !b.isEmpty())
        return a + u' ' + words.joining + u' ' + b;
    return a.isEmpty() ? b : a;
}

AmountWordForms AmountWordForms::euro(const QString &joining)
{
    return {QStringLiteral("euro"), QStringLiteral("eura"), QStringLiteral("eura"),
            QStringLiteral("cent"), QStringLiteral("centa"), QStringLiteral("centi"), joining, true};
}

QString AmountInWordsForCurrency(double amount, const QString &currencyWord,
                                 const QString &joiningWord)
{
    AmountWordForms words;
    words.currency = currencyWord;
    words.joining = joiningWord;
    return AmountInWords(amount, words);
}

} // namespace kalvor
