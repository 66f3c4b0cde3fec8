#include "reference/AllowanceRateFile.h"

#include "core/Amounts.h"
#include "core/db/DbError.h"
#include "core/db/Win1250.h"
#include "reference/Countries.h"
#include "reference/ReferenceTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <optional>

namespace kalvor {

namespace {

constexpr int kCurrencyCodeLength = 5;

// Splits one piece of the file read up to a LF (or the end) into its lines:
// CR LF, LF and CR all end a line.
void appendLines(QByteArray chunk, QVector<QByteArray> &lines)
{
    if (chunk.isEmpty())
        return;
    if (chunk.endsWith('\n')) {
        chunk.chop(1);
        if (chunk.endsWith('\r'))
            chunk.chop(1);
    } else if (chunk.endsWith('\r')) {
        chunk.chop(1);
    }
    lines += chunk.split('\r');
}

bool isAscii(const QByteArray &bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool hasDigit(const QString &text)
{
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            return true;
    return false;
}

// True when the text is a number as an amount is written ("35", "35,50",
// "1.234,5", "0,00"), not merely a text that ParseAmount would read as 0.
bool readsAsNumber(const QString &text)
{
    if (!hasDigit(text))
        return false;
    if (ParseAmount(text) != 0)
        return true;
    for (const QChar c : text.trimmed())
        if (!(c == u'0' || c == u',' || c == u'.' || c == u'+' || c == u'-'))
            return false;
    return true;
}

// The first character of the text that Windows-1250 cannot hold; empty when
// it holds them all.
QString unencodableCharacter(const QString &text)
{
    try {
        db::toWin1250(text);
    } catch (const db::DbError &e) {
        if (e.isUnencodableText())
            return e.character();
        throw;
    }
    return {};
}

// The first control character of the text (a TAB, a line end left by a
// file, an escape, a NUL...), none when it holds only printable characters.
std::optional<QChar> controlCharacter(const QString &text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return c;
    return std::nullopt;
}

// A country name as real names are written: letters (Croatian letters among
// them), spaces, hyphens and dashes, full stops, commas, apostrophes and
// parentheses, and at least one letter ("Bosna i Hercegovina", "Gvineja-
// Bisau", "St. Kitts i Nevis", "Kongo (Demokratska Republika)").
bool isCountryName(const QString &text)
{
    static const QString punctuation = QStringLiteral(" -\u2013.,'\u2019()");
    bool letter = false;
    for (const QChar c : text) {
        if (c.isLetter())
            letter = true;
        else if (!punctuation.contains(c))
            return false;
    }
    return letter;
}

bool isLettersOnly(const QString &text)
{
    for (const QChar c : text)
        if (!c.isLetter())
            return false;
    return !text.isEmpty();
}

QString withoutMark(QString message)
{
    if (message.endsWith(QLatin1Char('!')))
        message.chop(1);
    return message;
}

} // namespace

void AllowanceRateFile::clear()
{
    m_rows.clear();
    m_skipped.clear();
    m_countries.clear();
    m_currencies.clear();
    m_utf8 = false;
    m_sawRow = false;
}

AllowanceRateFile::Status AllowanceRateFile::read(const QString &path)
{
    clear();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return Status::Missing;
    // Only an ordinary file: a device such as /dev/zero never ends, and a
    // named pipe would block the program until someone writes to it.
    if (!info.isFile())
        return Status::NotAFile;
    if (info.size() > kMaxSize)
        return Status::TooLarge;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::Unreadable;
    QVector<QByteArray> lines;
    qint64 total = 0;
    while (!file.atEnd()) {
        // A line is never longer than the whole file may be; the count also
        // stops a file that grows while it is read.
        const QByteArray chunk = file.readLine(kMaxSize + 2);
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
            return Status::Unreadable;
        total += chunk.size();
        if (total > kMaxSize)
            return Status::TooLarge;
        if (chunk.contains('\0'))
            return Status::NotText;
        appendLines(chunk, lines);
        if (chunk.isEmpty())
            break;
    }
    if (file.error() != QFileDevice::NoError)
        return Status::Unreadable;
    interpret(lines);
    return Status::Read;
}

void AllowanceRateFile::parse(const QByteArray &bytes)
{
    clear();
    QVector<QByteArray> lines;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype to = bytes.indexOf('\n', from);
        to = to < 0 ? bytes.size() : to + 1;
        appendLines(bytes.mid(from, to - from), lines);
        from = to;
    }
    interpret(lines);
}

void AllowanceRateFile::interpret(const QVector<QByteArray> &lines)
{
    // The whole file is UTF-8 or none of it is: a file of Windows-1250 letters
    // is almost never valid UTF-8, and a file of plain ASCII reads alike.
    bool utf8 = true;
    bool ascii = true;
    for (const QByteArray &line : lines) {
        if (isAscii(line))
            continue;
        ascii = false;
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString decoded = decoder(line);
        if (decoder.hasError()) {
            utf8 = false;
            break;
        }
    }
    m_utf8 = utf8 && !ascii;
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray bytes = lines.at(i);
        if (i == 0 && m_utf8 && bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        interpretLine(i + 1, m_utf8 ? QString::fromUtf8(bytes) : db::fromWin1250(bytes));
    }
}

void AllowanceRateFile::interpretLine(int number, const QString &line)
{
    const qsizetype first = line.indexOf(QLatin1Char('\t'));
    const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char('\t'), first + 1);
    if (second < 0) {
        if (!line.trimmed().isEmpty())
            m_skipped.push_back({number, QStringLiteral("redak nema tri stupca odvojena tabulatorom "
                                                        "(država, iznos, valuta)")});
        return;
    }
    const bool firstRow = !m_sawRow;
    m_sawRow = true;
    const QString country = line.left(first).trimmed().left(Countries::kNameLength);
    const QString amountText = line.mid(first + 1, second - first - 1).trimmed();
    const QString currency = line.mid(second + 1).trimmed();
    const auto skip = [&](const QString &reason) { m_skipped.push_back({number, reason}); };

    if (firstRow && !hasDigit(amountText))
        return skip(QStringLiteral("zaglavlje (u stupcu iznosa nema broja)"));
    if (!readsAsNumber(amountText) && readsAsNumber(currency))
        return skip(QStringLiteral("zamijenjeni stupci: iznos \"%1\" nije broj, a valuta \"%2\" jest")
                        .arg(amountText, currency));
    if (country.isEmpty())
        return skip(QStringLiteral("nema naziva države"));
    if (currency.isEmpty())
        return skip(QStringLiteral("nema oznake valute"));
    if (currency.contains(QLatin1Char('\t')))
        return skip(QStringLiteral("redak ima više od tri stupca odvojena tabulatorom"));
    for (const auto &[caption, text] : {std::pair{QStringLiteral("naziv države"), country},
                                        std::pair{QStringLiteral("iznos"), amountText},
                                        std::pair{QStringLiteral("oznaka valute"), currency}}) {
        if (const std::optional<QChar> c = controlCharacter(text))
            return skip(QStringLiteral("%1 sadrži kontrolni znak (U+%2)")
                            .arg(caption, QString::number(c->unicode(), 16).toUpper().rightJustified(4, u'0')));
    }
    if (const QString problem = amountProblem(amountText); !problem.isEmpty())
        return skip(problem);
    const double amount = ParseAmount(amountText);
    QString problem = CountryTextProblem(QString(), country);
    if (problem.isEmpty())
        problem = CurrencyTextProblem(currency, QString());
    if (!problem.isEmpty())
        return skip(withoutMark(problem));
    if (currency.size() > kCurrencyCodeLength)
        return skip(QStringLiteral("oznaka valute \"%1\" dulja je od %2 znakova").arg(currency).arg(kCurrencyCodeLength));
    for (const QString &text : {country, currency}) {
        const QString ch = unencodableCharacter(text);
        if (!ch.isEmpty())
            return skip(QStringLiteral("znak \"%1\" u \"%2\" ne može se zapisati u bazu "
                                       "(kodna stranica Windows-1250 ga ne sadrži)")
                            .arg(ch, text));
    }
    if (!isCountryName(country))
        return skip(QStringLiteral("naziv države \"%1\" nije naziv: smije sadržavati samo slova, razmake, "
                                   "crtice, točke, zareze, apostrofe i zagrade")
                        .arg(country));
    if (!isLettersOnly(currency))
        return skip(QStringLiteral("oznaka valute \"%1\" smije sadržavati samo slova").arg(currency));

    AllowanceRateRow row;
    row.line = number;
    row.country = country;
    row.amount = amount;
    row.currency = currency;
    m_rows.push_back(row);
    if (!m_countries.contains(row.country))
        m_countries << row.country;
    if (!m_currencies.contains(row.currency))
        m_currencies << row.currency;
}

QString AllowanceRateFile::amountProblem(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^(-?)([0-9]+)(?:[,.]([0-9]+))?$"));
    const QRegularExpressionMatch m = plain.match(text);
    if (!m.hasMatch())
        return QStringLiteral("iznos \"%1\" nije broj (iznos se piše znamenkama s decimalnim zarezom, "
                              "npr. 35,50)")
            .arg(text);
    if (!m.captured(1).isEmpty())
        return QStringLiteral("iznos %1 manji je od nule").arg(text);
    if (m.captured(3).size() > 2)
        return QStringLiteral("iznos %1 ima više od dvije decimale").arg(text);
    if (ParseAmount(text) >= kAmountLimit)
        return QStringLiteral("iznos %1 nije moguć za dnevnicu (dnevnica je manja od %2)")
            .arg(text, FormatAmount(kAmountLimit));
    return {};
}

QString AllowanceRateFile::failureMessage(Status status, const QString &path)
{
    switch (status) {
    case Status::Read:
        return {};
    case Status::Missing:
        return QStringLiteral("Datoteka %1 ne postoji!").arg(path);
    case Status::NotAFile:
        return QStringLiteral("%1 nije obična datoteka, pa se iz nje ne mogu učitati dnevnice!").arg(path);
    case Status::TooLarge:
        return QStringLiteral("Datoteka %1 je prevelika za datoteku s podacima o dnevnicama "
                              "(najviše %2 MB)!")
            .arg(path)
            .arg(kMaxSize / (1024 * 1024));
    case Status::Unreadable:
        return QStringLiteral("Datoteku %1 nije moguće pročitati!").arg(path);
    case Status::NotText:
        return QStringLiteral("Datoteka %1 nije tekstualna datoteka s podacima o dnevnicama!").arg(path);
    }
    return {};
}

} // namespace kalvor
