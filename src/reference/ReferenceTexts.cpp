/*
 * Checks currency and country texts before they are stored, and supplies the field captions and
 * messages used when one is refused. Each check returns the first problem found as a message
 * naming the field, or an empty string.
 */
#include "reference/ReferenceTexts.h"

namespace kalvor {

namespace {

const QString kItemSeparator = QStringLiteral("||");

bool hasTagCharacter(const QString &text)
{
    return text.contains(QLatin1Char('<')) || text.contains(QLatin1Char('>'));
}

QString separatorProblem(const QString &caption)
{
    return QStringLiteral("%1 ne smije sadržavati znakove \"||\"!").arg(caption);
}

QString tagProblem(const QString &caption)
{
    return QStringLiteral("%1 ne smije sadržavati znakove \"<\" i \">\"!").arg(caption);
}

} // namespace

QString CurrencyTextProblem(const QString &code, const QString &name)
{
    // The separator is tested in both fields before the tag characters, so a code holding both
    // reports the separator.
    if (code.contains(kItemSeparator))
        return separatorProblem(QStringLiteral("Oznaka valute"));
    if (name.contains(kItemSeparator))
        return separatorProblem(QStringLiteral("Naziv valute"));
    // Only the code is tested for tags here, and only the name is tested in the country check
    // below.
    if (hasTagCharacter(code))
        return tagProblem(QStringLiteral("Oznaka valute"));
    return {};
}

QString CountryTextProblem(const QString &code, const QString &name)
{
    if (code.contains(kItemSeparator))
        return separatorProblem(QStringLiteral("Oznaka države"));
    if (name.contains(kItemSeparator))
        return separatorProblem(QStringLiteral("Naziv države"));
    if (hasTagCharacter(name))
        return tagProblem(QStringLiteral("Naziv države"));
    return {};
}

const QHash<QString, QString> &CurrencyFieldCaptions()
{
    // The table is built once on the first call and returned by reference, so all callers share
    // one table keyed by column name.
    static const QHash<QString, QString> captions{{QStringLiteral("OZNAKA"), QStringLiteral("Oznaka valute")},
                                                  {QStringLiteral("NAZIV"), QStringLiteral("Naziv valute")}};
    return captions;
}

const QHash<QString, QString> &CountryFieldCaptions()
{
    static const QHash<QString, QString> captions{{QStringLiteral("OZNAKA"), QStringLiteral("Oznaka države")},
                                                  {QStringLiteral("DRZAVA"), QStringLiteral("Naziv države")}};
    return captions;
}

QString UnknownCurrencyMessage()
{
    return QStringLiteral("Odabrana valuta ne postoji u bazi (možda ju je obrisao drugi korisnik). "
                          "Odaberite valutu ponovno.");
}

} // namespace kalvor
