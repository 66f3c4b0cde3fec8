#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

namespace kalvor {

class Settings;
class TDataModule1;

namespace db {
class Transaction;
}

// The cash journal ("Blagajnički dnevnik") of one currency over a day or a
// period: the entries in a ruled table of 22 rows per page with the page or
// final sums, the balance carried in and out, the balance in words and the
// journal numbers. The journal reads the desk and writes nothing.
//
// In three steps: CashJournal reads the figures and the entries from the
// database; BuildCashJournal turns them with the choices and the settings
// into plain values of every page (texts, cells, labels); DrawCashJournal
// (CashJournalDrawing.h) draws those values on the page model.

// The choices of the window "Blagajnički dnevnik"; the defaults are those of
// its first showing.
struct CashJournalChoices
{
    QString currency;
    QDate from;              // D1: the start date, or the day with `day`
    QDate to;                // D2: the end date, not used with `day`
    bool day = false;        // "dan": the journal of the day `from`
    bool numbers = true;     // "Oznake broja dnevnika"
    bool showCurrency = false; // "Valuta"
    bool colour = false;     // "Boja"
    QString current;         // "Aktualni:", as typed
    QString previous;        // "Prethodni:", as typed

    // The last day the journal covers: `from` with `day`, else `to`.
    QDate lastDay() const { return day ? from : to; }
};

// The figures read before the entries, for the currency and the start date.
struct CashJournalFigures
{
    double carriedIn = 0;        // B0: BalanceBeforeDay (currency, D1)
    double earlierReceipts = 0;  // R0: incoming entries before D1, every year, no opening balance
    double earlierPayouts = 0;   // P0: outgoing entries before D1
    std::optional<QDate> lastEarlierDate; // L0: the latest entry date before D1
};

// One cash entry of the journal (a row of `BLPROMET` of amount other than 0).
struct CashJournalEntry
{
    int id = 0;
    QDate date;
    int kind = 0;          // `TIP`
    double amount = 0;
    QString description;   // `OPIS`
    QString voucher;       // `OZNAKA`
    QString orderLabel;    // `NOZNAKA`
    QString employee;      // `RADNIK`

    bool incoming() const;
    // Entries of travel orders (types 0 to 3) print the order line.
    bool ofOrder() const { return kind >= 0 && kind <= 3; }
};

// One printed row of a page.
struct CashJournalRow
{
    QString number;       // 1 to 22 on each page
    QString date;         // short date
    QString description;
    bool largeDescription = false; // types 4 and 5: 12 pt, lower
    QString amount;       // FormatAmount
    bool incoming = false;         // column 4, else column 5
    QString voucher;
    QString orderLine;    // NOZNAKA ", DJELATNIK:" RADNIK; empty for types 4 and 5
};

// A summary cell: shown with its figure (FormatAmount, so 0 shows empty), or
// not shown ("----").
struct CashJournalCell
{
    bool shown = false;
    double value = 0;
    QString text() const;
};

// The plain values of one page.
struct CashJournalPage
{
    QString secondLine;   // journal number and/or currency; empty: no line
    QString periodLine;   // empty on a page without entries
    QVector<CashJournalRow> rows;
    // Summary rows 1 to 5: row 1 has a cell under column 4 (receipts) and
    // one under column 5 (payouts); rows 2 to 5 one under column 4.
    CashJournalCell receipts, payouts;
    CashJournalCell cells[4]; // rows 2, 3, 4, 5
    QString labels[5];        // rows 1 to 5; row 2 with the carried-in line: "Saldo" above it
    // The carried-in line of row 2: "Saldo" and under it the date and the
    // journal number of the balance carried in.
    bool carriedInLine = false;
    QString carriedInText;
    QString words;        // the balance of row 5 in words; empty when row 5 is not shown
    int entryCount = 0;   // beside "Blag. priloga"
};

struct CashJournalDocument
{
    QString title;              // "Naslov"
    QStringList headings;       // "1. stupac" … "6. stupac"
    QString control;            // "Kontrola"
    QString cashier;            // "Blagajnik"
    bool colour = false;
    QVector<CashJournalPage> pages;
};

// The words that stand on every closed journal's period line.
inline const QString kJournalClosedMark = QStringLiteral("ZAKLJUČENO");

// The journal texts the settings screen names, in its order ("Naslov",
// "1. stupac" … "Blagajnik").
QStringList JournalTextNames();

// The rows of a page.
inline constexpr int kJournalRowsPerPage = 22;

// The journal numbers of "Automatski" for a day: "Aktualni:" is the number
// of earlier days of that year with an entry other than 0 in the currency
// plus one, "Prethodni:" that number, or empty when it is 0.
struct JournalNumbers
{
    QString current;
    QString previous;
};

// Turns the figures and the entries into pages with the choices, the journal
// texts, `BDStranicaSuma`, `BDUkupnaSuma` and the word settings. An empty
// list gives one page. `closedThrough`: the last day of the currency's closed
// period; the period line of a page whose entries all lie on or before it
// ends with "ZAKLJUČENO".
CashJournalDocument BuildCashJournal(const CashJournalChoices &choices, const CashJournalFigures &figures,
                                     const QVector<CashJournalEntry> &entries, const QString &currencyName,
                                     const Settings &settings,
                                     const std::optional<QDate> &closedThrough = std::nullopt);

// The same pages one at a time, each handed to `each` as soon as it is built
// with the document's texts (`texts` has no pages): the journal of many
// years is drawn or written without all its pages at hand.
using CashJournalPageSink = std::function<void(const CashJournalDocument &texts, const CashJournalPage &page)>;
void BuildCashJournalPages(const CashJournalChoices &choices, const CashJournalFigures &figures,
                           const QVector<CashJournalEntry> &entries, const QString &currencyName,
                           const Settings &settings, const std::optional<QDate> &closedThrough,
                           const CashJournalPageSink &each);

// The journal of the window and of the command line: the choices, what the
// last refresh read, and the pages built from them.
class CashJournal
{
public:
    CashJournal(TDataModule1 &data, const Settings &settings);

    CashJournalChoices &choices() { return m_state.choices; }
    const CashJournalChoices &choices() const { return m_state.choices; }

    // The codes of the currency list: "SELECT DISTINCT VALUTA FROM BLPROMET"
    // in the order returned, or the accounting currency alone when the desk
    // has no entry. Read transaction. Throws db::DbError.
    QStringList currencies();

    // Reads L0, R0 and P0 in the write transaction (committed after them),
    // then B0, the currency's name and the entries of the period in the read
    // transaction. Throws db::DbError and then keeps what it read before.
    void refresh();
    bool hasRead() const { return m_state.read; }

    // "Automatski": the journal numbers for the day D1, put into the choices.
    // Throws db::DbError.
    JournalNumbers automaticNumbers();

    const CashJournalFigures &figures() const { return m_state.figures; }
    const QVector<CashJournalEntry> &entries() const { return m_state.entries; }
    const QString &currencyName() const { return m_state.currencyName; }

    // The choices and what the last refresh read, to be put back when the
    // work begun on a refresh is stopped.
    struct State
    {
        CashJournalChoices choices;
        CashJournalFigures figures;
        QVector<CashJournalEntry> entries;
        QString currencyName;
        // The last closed day of the currency, read with the entries.
        std::optional<QDate> closedThrough;
        bool read = false;
    };
    State state() const { return m_state; }
    void restore(State state) { m_state = std::move(state); }

    // The pages of what the last refresh read, with the current choices and
    // settings.
    CashJournalDocument document() const;
    // The same pages one at a time (BuildCashJournalPages).
    void buildPages(const CashJournalPageSink &each) const;

private:
    TDataModule1 &m_data;
    const Settings &m_settings;
    State m_state;
};

// The statements, for the window, the command line and the tests.
CashJournalFigures ReadJournalFigures(db::Transaction &write, const QString &currency, const QDate &from);
QVector<CashJournalEntry> ReadJournalEntries(db::Transaction &read, const CashJournalChoices &choices);
JournalNumbers AutomaticJournalNumbers(db::Transaction &write, const QString &currency, const QDate &day);

} // namespace kalvor
