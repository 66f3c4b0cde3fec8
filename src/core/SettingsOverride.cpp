// A setting given on the command line as "KEY=VALUE".

#include "core/Settings.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace kalvor {

namespace {

// Trims and lowercases the text, so " TRUE " gives 1; "yes" or "2" give no value.
std::optional<int> flagValue(const QString &text)
{
    const QString s = text.trimmed().toLower();
    if (s == u"1" || s == u"true")
        return 1;
    if (s == u"0" || s == u"false")
        return 0;
    return std::nullopt;
}

std::optional<int> integerValue(const QString &text)
{
    // The pattern allows only an optional sign and digits, so "12.0" and "1e3" fail here.
    // "99999999999" passes the pattern, but toInt reports overflow, which also gives no value.
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+$"));
    const QString s = text.trimmed();
    if (!whole.match(s).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int n = QLocale::c().toInt(s.startsWith(u'+') ? s.mid(1) : s, &ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// One decimal separator at most, comma or full stop; no thousands grouping,
// no exponent.
std::optional<double> numberValue(const QString &text)
{
    // Accepts "12", "12,", "12,5" and ",5"; rejects "1.000,5", "1e3" and "". After the comma
    // becomes a full stop, "0,18" reads as 0.18.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    QString s = text.trimmed();
    if (!decimal.match(s).hasMatch())
        return std::nullopt;
    s.replace(u',', u'.');
    if (s.startsWith(u'+'))
        s.remove(0, 1);
    bool ok = false;
    const double d = QLocale::c().toDouble(s, &ok);
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

} // namespace

// The pair is split at its first "=", so the value may itself contain "=". "=5" gives an empty
// name and the format error. The name is trimmed but the value is not: flag, integer and number
// parsers trim it themselves, while a text keeps its spaces.
bool Settings::applyOverride(const QString &pair, QString *error)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };

    const qsizetype eq = pair.indexOf(u'=');
    const QString name = eq < 0 ? QString() : pair.left(eq).trimmed();
    if (name.isEmpty())
        return fail(QStringLiteral("Neispravno zadana postavka \"%1\" (očekuje se KLJUČ=VRIJEDNOST).")
                        .arg(pair));
    const Key *key = find(name);
    if (!key)
        return fail(QStringLiteral("Nepoznata postavka: %1").arg(name));

    const QString text = pair.mid(eq + 1);
    const auto badValue = [&](const QString &expected) {
        return fail(QStringLiteral("Neispravna vrijednost postavke %1: \"%2\" (%3).").arg(name, text, expected));
    };

    QVariant value;
    switch (key->kind) {
    case Kind::Flag:
        if (const auto v = flagValue(text))
            value = *v;
        else
            return badValue(QStringLiteral("očekuje se 0, 1, true ili false"));
        break;
    case Kind::Integer:
        // With choices set, the range is checked: for "12Dnevnica" (2 choices), "2" fails with "od
        // 0 do 1".
        if (const auto v = integerValue(text); v && key->choices > 0 && (*v < 0 || *v >= key->choices))
            return badValue(QStringLiteral("očekuje se broj od 0 do %1").arg(key->choices - 1));
        else if (v)
            value = *v;
        else
            return badValue(QStringLiteral("očekuje se cijeli broj"));
        break;
    case Kind::Number:
        if (const auto v = numberValue(text))
            value = *v;
        else
            return badValue(QStringLiteral("očekuje se broj"));
        break;
    case Kind::Text:
    case Kind::Scrambled:
        // Length counts UTF-16 units; `USER2` allows 31. The password is kept plain, since values
        // in memory are unscrambled.
        if (key->maxLength > 0 && text.size() > key->maxLength)
            return badValue(QStringLiteral("najviše %1 znakova").arg(key->maxLength));
        value = text;
        break;
    }
    // The value is written straight into memory without going through set(), so no fallback
    // applies and the store stays untouched.
    m_values[key->name] = value;
    return true;
}

} // namespace kalvor
