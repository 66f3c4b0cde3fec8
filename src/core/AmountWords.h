#pragma once

#include <QString>
#include <QtGlobal>

namespace kalvor {

class Settings;

// Amounts written out in Croatian words for cash vouchers and the cash
// journal, as in "tisućudvjestotridesetčetiri kuna i pedesetšest lipa". The
// number words of one number are written together without blanks.

// The words around the numbers of an amount. The currency word and the word
// of the hundredths each have the form after a number ending in 1 (the word
// itself), after one ending in 2, 3 or 4 and after the others ("euro", "eura",
// "eura"); an empty form is the word itself. A masculine currency counts with
// "jedan" and "dva" (jedan euro, dvadesetdva eura); the count of thousands
// stays feminine (dvijetisuće).
struct AmountWordForms
{
    QString currency, currency2, currency5;
    QString hundredths, hundredths2, hundredths5;
    QString joining;
    bool masculine = false;

    // Euro and cent: euro, eura, eura; cent, centa, centi; masculine.
    static AmountWordForms euro(const QString &joining = QStringLiteral("i"));
    // The words of `SlovaValuta`, `SlovaValuta2`, `SlovaValuta5`,
    // `SlovaStoti`, `SlovaStoti2`, `SlovaStoti5`, `SlovaVeznik` and
    // `SlovaMuskiRod`; and the same written back.
    static AmountWordForms of(const Settings &settings);
    void storeIn(Settings &settings) const;
};

// The words of the whole part of the number in `text` (read as ParseAmount
// reads it, sign ignored); empty for an empty text or zero. Whole parts are
// counted on 64 bits; one beyond 18 446 744 073 709 551 615 gives an empty
// text. `masculine`: the last group below a thousand and the count of
// millions say "jedan" and "dva" where the feminine words say "jedna" and
// "dvije".
QString NumberWords(const QString &text);
QString NumberWords(quint64 number, bool masculine = false);

// The form of a word after the number n, by its last two digits: `one` after
// 1, 21, 101 … (not 11), `few` after 2 to 4, 22 to 24 … (not 12 to 14),
// `many` otherwise; an empty `few` or `many` falls back to `one`.
QString WordAfterNumber(quint64 n, const QString &one, const QString &few, const QString &many);

// The whole units in words with their currency word, the joining word, and
// the hundredths in words with their word; the sign is ignored. Either part
// is left out (with the joining word) when it is zero; zero gives an empty
// text. The hundredths are the fraction rounded to cents half away from zero
// on its decimal value, as the amount itself shows, without carrying into the
// units: 0,999 gives "sto lipa".
QString AmountInWords(double amount, const AmountWordForms &words);
// The same with every word setting of `settings` (AmountWordForms::of): the
// way every amount in the accounting currency is written out, on vouchers
// and in the cash journal alike.
QString AmountInWords(double amount, const Settings &settings);
// The same with the words of the current settings at the moment of the call.
QString AmountInWords(double amount);

// For a voucher in another currency: the given currency word and no word for
// the hundredths ("dvanaest EUR i pedeset " for 12,50, the last blank
// included), feminine numbers and one form of the word whatever the settings
// of the accounting currency say.
QString AmountInWordsForCurrency(double amount, const QString &currencyWord,
                                 const QString &joiningWord);
// The same with the joining word `SlovaVeznik` of the current settings.
QString AmountInWordsForCurrency(double amount, const QString &currencyWord);

} // namespace kalvor
