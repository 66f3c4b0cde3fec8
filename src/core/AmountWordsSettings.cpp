#include "core/AmountWords.h"

#include "core/Settings.h"

// The amount-in-words routines that take their words from the current
// settings. Kept apart from the word rules so that code using only the
// explicit words does not need the settings.

namespace kalvor {

AmountWordForms AmountWordForms::of(const Settings &s)
{
    AmountWordForms w;
    w.currency = s.text(QStringLiteral("SlovaValuta"));
    w.currency2 = s.text(QStringLiteral("SlovaValuta2"));
    w.currency5 = s.text(QStringLiteral("SlovaValuta5"));
    w.hundredths = s.text(QStringLiteral("SlovaStoti"));
    w.hundredths2 = s.text(QStringLiteral("SlovaStoti2"));
    w.hundredths5 = s.text(QStringLiteral("SlovaStoti5"));
    w.joining = s.text(QStringLiteral("SlovaVeznik"));
    w.masculine = s.flag(QStringLiteral("SlovaMuskiRod"));
    return w;
}

void AmountWordForms::storeIn(Settings &s) const
{
    s.set(QStringLiteral("SlovaValuta"), currency);
    s.set(QStringLiteral("SlovaValuta2"), currency2);
    s.set(QStringLiteral("SlovaValuta5"), currency5);
    s.set(QStringLiteral("SlovaStoti"), hundredths);
    s.set(QStringLiteral("SlovaStoti2"), hundredths2);
    s.set(QStringLiteral("SlovaStoti5"), hundredths5);
    s.set(QStringLiteral("SlovaVeznik"), joining);
    s.set(QStringLiteral("SlovaMuskiRod"), masculine ? 1 : 0);
}

QString AmountInWords(double amount, const Settings &settings)
{
    return AmountInWords(amount, AmountWordForms::of(settings));
}

QString AmountInWords(double amount)
{
    return AmountInWords(amount, Settings::current());
}

QString AmountInWordsForCurrency(double amount, const QString &currencyWord)
{
    return AmountInWordsForCurrency(amount, currencyWord,
                                    Settings::current().text(QStringLiteral("SlovaVeznik")));
}

} // namespace kalvor
