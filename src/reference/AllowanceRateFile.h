#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kalvor {

// One row of an allowance-rate file: country name, amount, currency code,
// and the number of its line in the file (from 1).
struct AllowanceRateRow
{
    int line = 0;
    QString country;
    double amount = 0;
    QString currency;
};

// A line of the file that gives no rate, with the reason in the user's words.
struct SkippedRateLine
{
    int line = 0;
    QString reason;
};

// An allowance-rate file: text in UTF-8 when the whole file is valid UTF-8,
// in Windows-1250 otherwise; lines ending in CR LF, LF or CR. A line with two
// TABs is a row: the country name, TAB, the amount, TAB, the currency code.
// A blank line is passed over; every other line that gives no rate is kept
// with its reason: a line with fewer than two TABs or more than two, the
// heading line (a first row whose amount holds no digit), a row whose amount
// is no number while its currency is one (columns swapped), a row without a
// country or a currency, a control character in any column, an amount that
// amountProblem() refuses, and a text the program cannot store (see
// CountryTextProblem, CurrencyTextProblem, a currency code longer than 5
// characters, a character Windows-1250 cannot hold), a country name that is
// not written as names are (letters, spaces, hyphens, full stops, commas,
// apostrophes, parentheses) and a currency code of anything but letters.
// Country names are cut to 40 characters, as they are stored.
class AllowanceRateFile
{
public:
    enum class Status { Read, Missing, NotAFile, TooLarge, Unreadable, NotText };

    // A rate table is a few hundred lines; a file larger than this is not one.
    static constexpr qint64 kMaxSize = 10 * 1024 * 1024;
    // No daily allowance of any country in any currency reaches this.
    static constexpr double kAmountLimit = 10000;

    // Why an amount of the file is no allowance rate; empty when it is one:
    // a plain decimal number (digits, a decimal comma or point, at most two
    // decimals; no sign, exponent or thousands separator), 0 or above and
    // below kAmountLimit.
    static QString amountProblem(const QString &text);

    // Reads and parses a file line by line. Only an ordinary file is read (a
    // folder, a device or a named pipe is NotAFile and is never opened); a
    // file larger than kMaxSize, one that cannot be read and one holding NUL
    // bytes (no text file) give no rows.
    Status read(const QString &path);
    // Parses the bytes of a whole file.
    void parse(const QByteArray &bytes);

    // The message for a file that did not read; empty for Status::Read.
    static QString failureMessage(Status status, const QString &path);

    // The rows in file order, country and currency trimmed.
    const QVector<AllowanceRateRow> &rows() const { return m_rows; }
    // The lines that give no rate, in file order.
    const QVector<SkippedRateLine> &skipped() const { return m_skipped; }
    // The distinct country names and currency codes of the rows in order of
    // first appearance.
    const QStringList &countries() const { return m_countries; }
    const QStringList &currencies() const { return m_currencies; }
    // True when the file was read as UTF-8.
    bool isUtf8() const { return m_utf8; }

private:
    void clear();
    void interpret(const QVector<QByteArray> &lines);
    void interpretLine(int number, const QString &line);
    QVector<AllowanceRateRow> m_rows;
    QVector<SkippedRateLine> m_skipped;
    QStringList m_countries;
    QStringList m_currencies;
    bool m_utf8 = false;
    bool m_sawRow = false;
};

} // namespace kalvor
