/*
 * Times building the cash journal of the accounting currency as a PDF, for one random year per run
 * and for the company's whole date range. journalToPdf() reads the opening figures, the currency
 * list and the entries for the span, lays out the pages and saves them to a file in a temporary
 * folder. It returns the page count, and the last count is kept so that the work counts as used.
 */
#include "suite/CashJournalBenchmarks.h"

#include "cash/CashJournal.h"
#include "cash/CashJournalDrawing.h"
#include "core/CurrencyList.h"
#include "suite/BenchContext.h"

#include <QTemporaryDir>

namespace kalvor::bench {

namespace {

// The journal of the currency from `from` to `to` as "Blagajnički dnevnik"
// makes it after a refresh, written to `path`; returns its page count.
int journalToPdf(BenchContext &c, const QString &currency, const QDate &from, const QDate &to, const QString &path)
{
    CashJournalChoices choices;
    choices.currency = currency;
    choices.from = from;
    choices.to = to;
    // The opening figures are read through the write transaction, and the list and entries through
    // the read transaction.
    const CashJournalFigures figures = ReadJournalFigures(c.write(), currency, from);
    const QStringList items = FillCurrencyList(c.read());
    const int index = FindCurrencyIndex(items, currency);
    const QVector<CashJournalEntry> entries = ReadJournalEntries(c.read(), choices);
    // A currency missing from the list gives index -1 and an empty name rather than an
    // out-of-range access.
    const QString currencyName = index < 0 ? QString() : ItemName(items.at(index));
    QString error;
    int pages = 0;
    const auto build = [&](const CashJournalPageSink &each) {
        BuildCashJournalPages(choices, figures, entries, currencyName, c.settings(), std::nullopt, each);
    };
    // A failed save only warns, and pages stays 0; the run's time still counts.
    if (!SaveCashJournalPdf(build, path, &error, {}, &pages))
        qWarning("%s", qPrintable(error));
    return pages;
}

} // namespace

void benchCashJournal(BenchContext &c)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dnevnik.pdf"));
    const QString currency = c.accountingCurrency();
    const int firstYear = c.firstDay().year();
    // Example: orders from 2019 to 2023 give 5 years, so pick(5) draws 2019 through 2023.
    const int years = c.lastDay().year() - firstYear + 1;
    int pages = 0;

    QVector<int> chosen;
    // At most 10 runs for a single year, and at most 3 below for the whole range.
    const int runs = qMin(c.options().runs, 10);
    for (int r = 0; r < runs; ++r)
        chosen << firstYear + c.pick(years);
    BenchRow year = c.measure(QStringLiteral("Blagajnički dnevnik: a year of the accounting currency to PDF"), runs,
                              [&](int r) {
                                  // The old file is removed before each run, so every save writes
                                  // a new file.
                                  QFile::remove(path);
                                  pages = journalToPdf(c, currency, QDate(chosen.at(r), 1, 1),
                                                       QDate(chosen.at(r), 12, 31), path);
                              });
    year.goal = QStringLiteral("< 1 s");
    year.goalMs = 1000;
    c.add(year);

    BenchRow all = c.measure(QStringLiteral("Blagajnički dnevnik: every year (%1) of the accounting currency to PDF")
                                 .arg(years),
                             qMin(c.options().runs, 3), [&](int) {
                                 QFile::remove(path);
                                 pages = journalToPdf(c, currency, c.firstDay(), c.lastDay(), path);
                             });
    all.goal = QStringLiteral("< 10 s");
    all.goalMs = 10000;
    c.add(all);
    keep(pages);
}

} // namespace kalvor::bench
