/*
 * Reads the central bank's list from a file or from bytes into BankRate values, checking each
 * entry in turn and refusing the whole list at the first problem. read() loads the file within
 * kMaxSize and hands the bytes to parse(). Every failing path of either method goes through
 * refuse(), which empties the rates and sets the message. parse() collects the rates in a local
 * vector and assigns them to m_rates only after every entry has passed, so rates() and error() are
 * never both filled.
 */
#include "reference/BankRateList.h"

#include "core/Formats.h"
#include "core/InputFile.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>

namespace kalvor {

namespace {

// The keys every entry must have; each also names the missing or wrong field in the message.
const QString kDate = QStringLiteral("datum_primjene");
const QString kCurrency = QStringLiteral("valuta");
const QString kMiddle = QStringLiteral("srednji_tecaj");

// A JSON value as the message quotes it.
QString quoted(const QJsonValue &value)
{
    // Strings are cut to 40 characters and numbers shown with up to 15 significant digits, so the
    // message stays short; arrays and objects are named, not printed. Undefined gives empty text,
    // but parse() quotes only values it found.
    switch (value.type()) {
    case QJsonValue::String:
        return u'"' + value.toString().left(40) + u'"';
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', 15);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Array:
        return QStringLiteral("popis");
    case QJsonValue::Object:
        return QStringLiteral("objekt");
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

// The middle rate: a JSON number, or a text of digits with one decimal
// comma (a decimal point is taken too). NaN when it is neither.
double middleRate(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (!value.isString())
        return qQNaN();
    // The pattern is an optional minus, digits, then at most one comma or point with digits after
    // it. "1,0545" passes and becomes 1.0545, while "1.000,50", "1," or ",5" give NaN. A negative
    // text passes here and is refused by parse() as not above 0.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+([,.][0-9]+)?$"));
    QString text = value.toString().trimmed();
    if (!number.match(text).hasMatch())
        return qQNaN();
    text.replace(u',', u'.');
    bool ok = false;
    const double rate = text.toDouble(&ok);
    return ok ? rate : qQNaN();
}

QDate applicationDate(const QJsonValue &value)
{
    // The pattern checks only the shape; QDate::fromString then checks the calendar, so
    // "2024-02-30" passes the pattern but gives an invalid date. A value that is not a string is
    // refused whatever its text.
    static const QRegularExpression iso(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    const QString text = value.toString().trimmed();
    if (!value.isString() || !iso.match(text).hasMatch())
        return {};
    return QDate::fromString(text, Qt::ISODate);
}

} // namespace

// Returns false so each caller can refuse with a single return; clearing the rates here means a
// refused list leaves no rate behind.
bool BankRateList::refuse(const QString &path, const QString &why)
{
    m_rates.clear();
    m_error = QStringLiteral("Datoteka %1 nije ispravna tečajna lista: %2. Nijedan tečaj nije upisan.").arg(path, why);
    return false;
}

bool BankRateList::read(const QString &path)
{
    // Cleared first, so a file that cannot be read leaves no rates or message from an earlier
    // call.
    m_rates.clear();
    m_error.clear();
    QByteArray bytes;
    switch (ReadInputFile(path, kMaxSize, &bytes)) {
    case InputFileStatus::Read:
        break;
    case InputFileStatus::Missing:
        return refuse(path, QStringLiteral("datoteka ne postoji"));
    case InputFileStatus::NotAFile:
        return refuse(path, QStringLiteral("nije obična datoteka"));
    case InputFileStatus::TooLarge:
        return refuse(path, QStringLiteral("datoteka je veća od %1 MB").arg(kMaxSize / (1024 * 1024)));
    case InputFileStatus::Unreadable:
        return refuse(path, QStringLiteral("datoteku nije moguće pročitati"));
    }
    return parse(bytes, path);
}

bool BankRateList::parse(const QByteArray &bytes, const QString &path)
{
    m_rates.clear();
    m_error.clear();
    // A file of only whitespace counts as empty rather than as bad JSON.
    if (bytes.trimmed().isEmpty())
        return refuse(path, QStringLiteral("datoteka je prazna"));

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // Errors where the text ends too soon are reported as a file cut short, and every other
        // error as no JSON; the offset is where the parser stopped.
        switch (parseError.error) {
        case QJsonParseError::UnterminatedArray:
        case QJsonParseError::UnterminatedObject:
        case QJsonParseError::UnterminatedString:
        case QJsonParseError::TerminationByNumber:
            return refuse(path, QStringLiteral("datoteka je odrezana, JSON završava prije kraja (znak %1)")
                                    .arg(parseError.offset));
        default:
            return refuse(path, QStringLiteral("nije JSON (pogreška kod znaka %1)").arg(parseError.offset));
        }
    }
    if (!document.isArray())
        return refuse(path, document.isObject() ? QStringLiteral("JSON je jedan objekt, a ne popis tečajeva")
                                                : QStringLiteral("JSON nije popis tečajeva"));
    const QJsonArray list = document.array();
    if (list.isEmpty())
        return refuse(path, QStringLiteral("popis ne sadrži nijedan tečaj"));

    QHash<QString, int> entryOf; // currency and day -> entry
    QVector<BankRate> rates;
    rates.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const int entry = int(i + 1);
        const QString at = QStringLiteral("stavka %1").arg(entry);
        if (!list.at(i).isObject())
            return refuse(path, QStringLiteral("%1 nije objekt s tečajem").arg(at));
        const QJsonObject object = list.at(i).toObject();

        // Checks run in the order currency, rate, date, so an entry that lacks several fields
        // names only the first in that order.
        const QJsonValue currencyValue = object.value(kCurrency);
        if (currencyValue.isUndefined())
            return refuse(path, QStringLiteral("%1 nema \"%2\"").arg(at, kCurrency));
        // Trimmed and upper-cased before the check, so " usd " is kept as USD; a value that is not
        // a string gives empty text and is refused with its quoted value.
        const QString currency = currencyValue.toString().trimmed().toUpper();
        static const QRegularExpression code(QStringLiteral("^[A-Z]{3}$"));
        if (!currencyValue.isString() || !code.match(currency).hasMatch())
            return refuse(path, QStringLiteral("%1: \"%2\" nije oznaka valute (%3)")
                                    .arg(at, kCurrency, quoted(currencyValue)));
        const QString named = QStringLiteral("%1 (%2)").arg(at, currency);

        const QJsonValue middleValue = object.value(kMiddle);
        if (middleValue.isUndefined())
            return refuse(path, QStringLiteral("%1 nema \"%2\"").arg(named, kMiddle));
        const double middle = middleRate(middleValue);
        // NaN from middleRate() and any infinite value are both refused as no number.
        if (qIsNaN(middle) || !qIsFinite(middle))
            return refuse(path, QStringLiteral("%1: \"%2\" nije broj (%3)").arg(named, kMiddle, quoted(middleValue)));
        if (middle <= 0)
            return refuse(path, QStringLiteral("%1: \"%2\" nije veći od nule (%3)")
                                    .arg(named, kMiddle, quoted(middleValue)));

        const QJsonValue dateValue = object.value(kDate);
        if (dateValue.isUndefined())
            return refuse(path, QStringLiteral("%1 nema \"%2\"").arg(named, kDate));
        const QDate date = applicationDate(dateValue);
        if (!date.isValid())
            return refuse(path, QStringLiteral("%1: \"%2\" nije datum oblika GGGG-MM-DD (%3)")
                                    .arg(named, kDate, quoted(dateValue)));

        // A tab cannot occur in a three-letter code or an ISO date, so two different pairs never
        // give the same key.
        const QString key = currency + u'\t' + date.toString(Qt::ISODate);
        // A key maps to its first entry, counted from 1, so the default 0 means not yet seen. USD
        // for 2024-01-02 in entries 3 and 7 refuses entry 7 and names entry 3.
        if (const int first = entryOf.value(key); first > 0)
            return refuse(path, QStringLiteral("%1: tečaj za %2 ponavlja se (već u stavci %3)")
                                    .arg(named, formatShortDate(date))
                                    .arg(first));
        entryOf.insert(key, entry);
        rates.push_back({entry, date, currency, middle});
    }
    m_rates = rates;
    return true;
}

} // namespace kalvor
