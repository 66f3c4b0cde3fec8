/*
 * Builds the cash journal of one currency: the entries of a day or a period, split into pages with
 * summary figures. The read functions gather entries, earlier totals, the carried-in balance and
 * automatic journal numbers from BLPROMET. BuildCashJournalPages walks the entries page by page,
 * giving each page its rows, summary cells, labels, period line and closing balance in words. Each
 * page goes to a sink; BuildCashJournal is one such sink that collects the pages into a document.
 * CashJournal keeps the choices and what refresh last read, and document and buildPages build from
 * that stored state.
 */
#include "cash/CashJournal.h"

#include "cash/CashLedger.h"
#include "cash/ClosedPeriods.h"
#include "core/AmountWords.h"
#include "core/Amounts.h"
#include "core/CurrencyList.h"
#include "core/Formats.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"

namespace kalvor {

namespace {

// A summary cell that is not shown prints this instead of an amount.
const QString kNotShown = QStringLiteral("----");
// A blank journal number prints as this; PageLabels compares against it to stop page suffixes.
const QString kNoNumber = QStringLiteral("________");
// Added to a summary label whose cell is not shown on the page.
const QString kCarried = QStringLiteral(" (prenosi se)");

// The journal numbers as they print: the trimmed text or eight underscores.
struct PageLabels
{
    QString current;   // A
    QString previous;  // P

    // The label of page q (1-based): A on page 1, A-(q-1) after it, eight
    // underscores while "Aktualni:" is empty.
    QString page(int q) const
    {
        // A blank number prints the same on every page; current "7" gives "7" on page 1, "7-1" on
        // page 2 and "7-2" on page 3.
        if (current == kNoNumber || q <= 1)
            return current;
        return current + u'-' + QString::number(q - 1);
    }
};

QString numberOrBlank(const QString &typed)
{
    // A number typed as spaces only counts as blank.
    const QString t = typed.trimmed();
    return t.isEmpty() ? kNoNumber : t;
}

QString dayText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

CashJournalCell shown(double value)
{
    return CashJournalCell{true, value};
}

// The figure a cell prints, read back from its text: a cell left as "----"
// is no figure.
std::optional<double> printed(const CashJournalCell &cell)
{
    if (!cell.shown)
        return std::nullopt;
    // The figure is parsed back from the formatted text, so the balance in words is the rounded
    // amount the cell prints.
    return ParseAmount(cell.text());
}

} // namespace

bool CashJournalEntry::incoming() const
{
    return IsIncomingCashKind(kind);
}

QString CashJournalCell::text() const
{
    return shown ? FormatAmount(value) : kNotShown;
}

QStringList JournalTextNames()
{
    QStringList names;
    for (const Settings::JournalText &row : Settings::journalTable())
        names << row.name;
    return names;
}

CashJournalDocument BuildCashJournal(const CashJournalChoices &choices, const CashJournalFigures &figures,
                                     const QVector<CashJournalEntry> &entries, const QString &currencyName,
                                     const Settings &settings, const std::optional<QDate> &closedThrough)
{
    CashJournalDocument doc;
    // The texts passed to the sink are the same on every call, so they are copied once, on the
    // first page, and each page is appended after them.
    BuildCashJournalPages(choices, figures, entries, currencyName, settings, closedThrough,
                          [&](const CashJournalDocument &texts, const CashJournalPage &page) {
                              if (doc.pages.isEmpty())
                                  doc = texts;
                              doc.pages << page;
                          });
    return doc;
}

void BuildCashJournalPages(const CashJournalChoices &choices, const CashJournalFigures &figures,
                           const QVector<CashJournalEntry> &entries, const QString &currencyName,
                           const Settings &settings, const std::optional<QDate> &closedThrough,
                           const CashJournalPageSink &each)
{
    CashJournalDocument doc;
    doc.title = settings.journalText(QStringLiteral("Naslov"));
    // Six column headings, looked up as "1. stupac" through "6. stupac".
    for (int c = 1; c <= 6; ++c)
        doc.headings << settings.journalText(QStringLiteral("%1. stupac").arg(c));
    doc.control = settings.journalText(QStringLiteral("Kontrola"));
    doc.cashier = settings.journalText(QStringLiteral("Blagajnik"));
    doc.colour = choices.colour;

    // BDStranicaSuma gives every page its own sums. BDUkupnaSuma replaces the receipts and payouts
    // cells with totals that include the movements before the journal.
    const bool pageSum = settings.flag(QStringLiteral("BDStranicaSuma"));
    const bool totalSum = settings.flag(QStringLiteral("BDUkupnaSuma"));
    const PageLabels labels{numberOrBlank(choices.current), numberOrBlank(choices.previous)};
    const QString currencyText =
        QStringLiteral("Valuta: ") + choices.currency + QStringLiteral(" (") + currencyName + u')';
    const QString textPromet = settings.journalText(QStringLiteral("Promet"));
    const QString textSaldo = settings.journalText(QStringLiteral("Saldo"));
    const QString textIn = settings.journalText(QStringLiteral("Ukupno uplate"));
    const QString textOut = settings.journalText(QStringLiteral("Ukupno isplate"));

    double cumulativeIn = 0, cumulativeOut = 0;
    // The running balance starts at the carried-in figure and moves by each page's net, so it
    // always holds the opening balance of the page being built.
    double running = figures.carriedIn;
    qsizetype next = 0;
    int q = 0;
    // A do-while always produces at least one page, so an empty journal still prints its header
    // and summary.
    do {
        ++q;
        CashJournalPage page;
        const qsizetype first = next;
        // With 30 entries and a page size of 25, page 1 takes entries 0–24 and page 2 takes 25–29
        // and is the last.
        const qsizetype end = qMin(entries.size(), first + kJournalRowsPerPage);
        next = end;
        const bool lastPage = next >= entries.size();

        // The journal number and the currency.
        const QString number = QStringLiteral("Redni broj dnevnika - izvještaja: ") + labels.page(q);
        if (choices.numbers && choices.showCurrency)
            page.secondLine = number + QStringLiteral("     ") + currencyText;
        else if (choices.numbers)
            page.secondLine = number;
        else if (choices.showCurrency)
            page.secondLine = currencyText;

        // The entries.
        double pageIn = 0, pageOut = 0;
        for (qsizetype i = first; i < end; ++i) {
            const CashJournalEntry &e = entries.at(i);
            CashJournalRow row;
            // Row numbers restart at 1 on every page.
            row.number = QString::number(i - first + 1);
            row.date = formatShortDate(e.date);
            row.description = e.description;
            // Order entries carry an order line with the employee instead of the large
            // description.
            row.largeDescription = !e.ofOrder();
            row.amount = FormatAmount(e.amount);
            row.incoming = e.incoming();
            row.voucher = e.voucher;
            if (e.ofOrder())
                row.orderLine = e.orderLabel + QStringLiteral(", DJELATNIK:") + e.employee;
            (row.incoming ? pageIn : pageOut) += e.amount;
            page.rows << row;
        }
        cumulativeIn += pageIn;
        cumulativeOut += pageOut;
        page.entryCount = int(end - first);

        // The summary under the table.
        if (pageSum) {
            // Page sums: the opening balance, that plus receipts, the payouts and the closing
            // balance; running 100, in 50 and out 30 give 100, 150, 30 and 120.
            page.receipts = shown(pageIn);
            page.payouts = shown(pageOut);
            page.cells[0] = shown(running);
            page.cells[1] = shown(running + pageIn);
            page.cells[2] = shown(pageOut);
            page.cells[3] = shown(running + pageIn - pageOut);
        } else if (lastPage) {
            // Without page sums only the last page shows figures, taken over the whole journal
            // from the carried-in balance. Earlier pages leave every cell unshown, so their labels
            // get " (prenosi se)".
            page.receipts = shown(cumulativeIn);
            page.payouts = shown(cumulativeOut);
            page.cells[0] = shown(figures.carriedIn);
            page.cells[1] = shown(figures.carriedIn + cumulativeIn);
            page.cells[2] = shown(cumulativeOut);
            page.cells[3] = shown(figures.carriedIn + cumulativeIn - cumulativeOut);
        }
        if (totalSum) {
            // Total sums add all receipts and payouts before the journal start to those up to this
            // page. They mark these two cells shown even on pages that otherwise show nothing.
            page.cells[1] = shown(figures.earlierReceipts + cumulativeIn);
            page.cells[2] = shown(figures.earlierPayouts + cumulativeOut);
        }
        // Advanced after the summary, so the next page opens at this page's closing balance.
        running += pageIn - pageOut;

        // The labels of the summary rows.
        const auto label = [](const QString &text, bool cellShown) { return cellShown ? text : text + kCarried; };
        page.labels[0] = label(textPromet, page.receipts.shown || page.payouts.shown);
        // The carried-in line needs journal numbers and a shown opening balance.
        page.carriedInLine = choices.numbers && page.cells[0].shown;
        if (page.carriedInLine) {
            // The date and the journal number of the balance carried in: on
            // page 1 (and, without page sums, on the one page that shows
            // it) the last day before the journal and the previous
            // journal; with page sums, on a later page, the last day of the
            // page before and that page's number.
            QString date;
            QString previous;
            if (pageSum && q >= 2) {
                // With page sums, page q ≥ 2 starts past at least one filled page, so first − 1 is
                // the last entry of the page before.
                date = dayText(entries.at(first - 1).date);
                previous = labels.page(q - 1);
            } else {
                if (figures.lastEarlierDate)
                    date = dayText(*figures.lastEarlierDate);
                previous = labels.previous;
            }
            if (q == 1 && date.isEmpty())
                date = u'[' + QString::number(choices.from.year() - 1) + u']';
            page.carriedInText = u' ' + date + QStringLiteral("  Dnevnik br:") + previous;
            page.labels[1] = textSaldo;
        } else {
            page.labels[1] = label(textSaldo, page.cells[0].shown);
        }
        page.labels[2] = label(textIn, page.cells[1].shown);
        page.labels[3] = label(textOut, page.cells[2].shown);
        page.labels[4] = label(textSaldo, page.cells[3].shown);

        // The closing balance appears in words only when its cell is shown.
        if (const std::optional<double> balance = printed(page.cells[3]))
            page.words = AmountInWords(*balance, settings);

        // The period of the page's entries.
        if (page.entryCount > 0) {
            const QString firstDay = formatShortDate(entries.at(first).date);
            page.periodLine = choices.day ? QStringLiteral("na dan ") + firstDay
                                          : QStringLiteral("datumi od ") + firstDay + QStringLiteral(" do ")
                                                + formatShortDate(entries.at(end - 1).date);
            // The closed mark appears when the page's last entry falls on or before the closing
            // date.
            if (closedThrough && entries.at(end - 1).date <= *closedThrough)
                page.periodLine += QStringLiteral("   ") + kJournalClosedMark;
        }
        each(doc, page);
    } while (next < entries.size());
}

CashJournalFigures ReadJournalFigures(db::Transaction &write, const QString &currency, const QDate &from)
{
    CashJournalFigures figures;
    // Both queries bind the same start day and currency.
    const QVariantMap values{{QStringLiteral("DD1"), from}, {QStringLiteral("VL"), currency}};
    const auto scalar = [&](const QString &sql) {
        db::Query q(write, sql);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            q.bind(it.key(), it.value());
        return q.scalar();
    };
    {
        db::TransactionGuard guard(write);
        const QVariant last = scalar(QStringLiteral("SELECT MAX(DATUM) FROM BLPROMET WHERE DATUM<:DD1\n"
                                                    "AND VALUTA=:VL"));
        if (!last.isNull())
            figures.lastEarlierDate = last.toDate();
        figures.earlierReceipts = scalar(QStringLiteral("SELECT SUM(IZNOS) FROM BLPROMET WHERE DATUM<:DD1\n"
                                                        "AND VALUTA=:VL\n"
                                                        "AND ((TIP=0) OR (TIP=4))"))
                                      .toDouble();
        figures.earlierPayouts = scalar(QStringLiteral("SELECT SUM(IZNOS) FROM BLPROMET WHERE DATUM<:DD1\n"
                                                       "AND VALUTA=:VL\n"
                                                       "AND ((TIP<>0) AND (TIP<>4))"))
                                     .toDouble();
        guard.commit();
    }
    // Read after the guard has committed, with the same write transaction.
    figures.carriedIn = BalanceBeforeDay(write, currency, from);
    return figures;
}

QVector<CashJournalEntry> ReadJournalEntries(db::Transaction &read, const CashJournalChoices &choices)
{
    // The entries of one day are grouped by order, and within an order
    // they follow TIP2; the id keeps equal rows in one order every time.
    QString sql = QStringLiteral("SELECT IDBP, DATUM, TIP, IZNOS, OPIS, OZNAKA, NOZNAKA, RADNIK FROM BLPROMET ");
    // Day mode reads only the start date; period mode reads the range from start to end,
    // inclusive.
    sql += choices.day ? QStringLiteral("WHERE IZNOS<>0 AND DATUM=:DD1\n")
                       : QStringLiteral("WHERE IZNOS<>0 AND DATUM>=:DD1 AND DATUM<=:DD2\n");
    sql += QStringLiteral("AND VALUTA=:VL\nORDER BY DATUM ASC, IDNALOG, TIP2 ASC, IDBP");
    db::TransactionGuard guard(read);
    db::Query q(read, sql);
    q.bind(QStringLiteral("DD1"), choices.from);
    if (!choices.day)
        q.bind(QStringLiteral("DD2"), choices.to);
    q.bind(QStringLiteral("VL"), choices.currency);
    q.open();
    QVector<CashJournalEntry> entries;
    while (q.next()) {
        CashJournalEntry e;
        e.id = q.value(0).toInt();
        e.date = q.value(1).toDate();
        e.kind = q.value(2).toInt();
        e.amount = q.value(3).toDouble();
        e.description = q.value(4).toString();
        e.voucher = q.value(5).toString();
        e.orderLabel = q.value(6).toString();
        e.employee = q.value(7).toString();
        entries << e;
    }
    q.close();
    guard.commit();
    return entries;
}

JournalNumbers AutomaticJournalNumbers(db::Transaction &write, const QString &currency, const QDate &day)
{
    db::TransactionGuard guard(write);
    db::Query q(write, QStringLiteral("select count(distinct datum) from blpromet where extract(year from datum)=:GOD "
                                      "and datum<:D1 and iznos<>0 and VALUTA=:VL"));
    q.bind(QStringLiteral("GOD"), day.year());
    q.bind(QStringLiteral("D1"), day);
    q.bind(QStringLiteral("VL"), currency);
    // Counts the distinct earlier days of the same year with non-zero movements. Twelve such days
    // give current "13" and previous "12"; the year's first journal day gives "1" and an empty
    // previous number.
    const int n = q.scalar().toInt();
    guard.commit();
    return JournalNumbers{QString::number(n + 1), n == 0 ? QString() : QString::number(n)};
}

CashJournal::CashJournal(TDataModule1 &data, const Settings &settings)
    : m_data(data)
    , m_settings(settings)
{
}

QStringList CashJournal::currencies()
{
    db::TransactionGuard guard(m_data.Read);
    db::Query q(m_data.Read, QStringLiteral("SELECT DISTINCT VALUTA FROM BLPROMET"));
    QStringList codes;
    for (const QVariantList &row : q.fetchAll())
        codes << row.value(0).toString();
    guard.commit();
    // A ledger with no movements yet still offers the default currency.
    if (codes.isEmpty())
        codes << m_settings.text(QStringLiteral("DefValuta"));
    return codes;
}

void CashJournal::refresh()
{
    const CashJournalChoices &choices = m_state.choices;
    // The figures are read through the write transaction and everything else through Read.
    const CashJournalFigures figures = ReadJournalFigures(m_data.IBTransaction1, choices.currency, choices.from);
    const QStringList items = FillCurrencyList(m_data.Read);
    const int index = FindCurrencyIndex(items, choices.currency);
    QVector<CashJournalEntry> entries = ReadJournalEntries(m_data.Read, choices);
    const std::optional<CashClosing> closing = ClosedPeriods::read(m_data.Read).closing(choices.currency);
    // The state changes only after every read has returned, so a read that throws leaves the
    // previous state whole.
    m_state.figures = figures;
    m_state.closedThrough = closing ? std::optional<QDate>(closing->closedThrough) : std::nullopt;
    // A currency missing from the list gets an empty name.
    m_state.currencyName = index < 0 ? QString() : ItemName(items.at(index));
    m_state.entries = std::move(entries);
    m_state.read = true;
}

JournalNumbers CashJournal::automaticNumbers()
{
    CashJournalChoices &choices = m_state.choices;
    const JournalNumbers numbers = AutomaticJournalNumbers(m_data.IBTransaction1, choices.currency, choices.from);
    // The numbers are stored in the choices, so the next document prints them.
    m_state.choices.current = numbers.current;
    m_state.choices.previous = numbers.previous;
    return numbers;
}

CashJournalDocument CashJournal::document() const
{
    const State &s = m_state;
    return BuildCashJournal(s.choices, s.figures, s.entries, s.currencyName, m_settings, s.closedThrough);
}

void CashJournal::buildPages(const CashJournalPageSink &each) const
{
    const State &s = m_state;
    BuildCashJournalPages(s.choices, s.figures, s.entries, s.currencyName, m_settings, s.closedThrough, each);
}

} // namespace kalvor
