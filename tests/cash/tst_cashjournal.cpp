// The cash journal on a real database: the figures carried into the period,
// the entries of the period, the pages of 22 rows with their page or final
// sums and the labels of the sums carried on, the carried-in line, the
// journal numbers of "Automatski", the balance in words, and the page as
// it is drawn in millimetres.

#include "cash/CashJournal.h"
#include "cash/ClosedPeriods.h"
#include "cash/CashJournalDrawing.h"
#include "core/AmountWords.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "print/PrintDocument.h"
#include "support/TestDatabase.h"

#include <QtTest>

using namespace kalvor;

// init gives each test a fresh database holding the currency EUR, with default settings. Some
// tests build the journal from the database through CashJournal; others call BuildCashJournal
// directly with figures and entries made in the test.
class TestCashJournal : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<TDataModule1> m_data;
    std::unique_ptr<test::TestDatabase> m_db;
    // Read by the journal for its sum options (BDUkupnaSuma, BDStranicaSuma) and for the word
    // forms of the balance.
    Settings m_settings;

    // Inserts one entry with TIP2 equal to TIP. NOZNAKA and RADNIK are filled only for an order
    // (order ≥ 0), which is what gives a row its order line. Kinds 0 and 4 get voucher UP-1; the
    // others get IS-1.
    void entry(const QDate &date, int kind, double amount, const QString &currency = QStringLiteral("EUR"),
               const QString &description = {}, int order = -1)
    {
        VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO BLPROMET (DATUM,TIP,TIP2,VALUTA,IZNOS,IDNALOG,OPIS,NOZNAKA,"
                                            "RADNIK,OZNAKA) VALUES (:D,:T,:T,:V,:I,:N,:O,:NO,:R,:OZ)"),
                             {{QStringLiteral("D"), date},
                              {QStringLiteral("T"), kind},
                              {QStringLiteral("V"), currency},
                              {QStringLiteral("I"), amount},
                              {QStringLiteral("N"), order},
                              {QStringLiteral("O"), description},
                              {QStringLiteral("NO"), order >= 0 ? QStringLiteral("12/2026") : QString()},
                              {QStringLiteral("R"), order >= 0 ? QStringLiteral("Horvat Ivan") : QString()},
                              {QStringLiteral("OZ"), kind == 0 || kind == 4 ? QStringLiteral("UP-1")
                                                                            : QStringLiteral("IS-1")}}));
    }

    // An opening balance of 100,00 EUR for 2026, an incoming 50,00 and an
    // outgoing 20,00 on 15 February, then 23 entries from 1 March, two a
    // day: deposits of 10,00, 12,00 … 32,00 and transfers of 11,00 … 31,00.
    void twentyThreeEntries()
    {
        // GEN_ID takes the next key from the generator, so the opening needs no fixed IDSTANJE.
        VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO BLPOCSTANJE (IDSTANJE,GODINA,VALUTA,IZNOS) "
                                            "VALUES (GEN_ID(GEN_BLPOCSTANJE_ID,1),2026,'EUR',100)")));
        entry(QDate(2026, 2, 15), 0, 50, QStringLiteral("EUR"), QStringLiteral("Povrat"), 3);
        entry(QDate(2026, 2, 15), 1, 20, QStringLiteral("EUR"), QStringLiteral("Akontacija"), 3);
        // i/2 puts two entries on each day from 1 March, and the 23rd alone on 12 March. Even i
        // are kind 4 with 10, 12 … 32 (12 entries, sum 252); odd i are kind 5 with 11 … 31 (11
        // entries, sum 231).
        for (int i = 0; i < 23; ++i)
            entry(QDate(2026, 3, 1).addDays(i / 2), i % 2 == 0 ? 4 : 5, 10 + i, QStringLiteral("EUR"),
                  QStringLiteral("Stavka %1").arg(i + 1));
    }

    // Builds a fresh journal, sets its choices, refreshes and returns its pages; callers wrap each
    // call in VERIFY_DB.
    CashJournalDocument journal(const CashJournalChoices &choices)
    {
        CashJournal j(*m_data, m_settings);
        j.choices() = choices;
        j.refresh();
        return j.document();
    }

    // EUR for all of March 2026, with optional journal numbers for this and the previous journal.
    static CashJournalChoices march(const QString &current = {}, const QString &previous = {})
    {
        CashJournalChoices c;
        c.currency = QStringLiteral("EUR");
        c.from = QDate(2026, 3, 1);
        c.to = QDate(2026, 3, 31);
        c.current = current;
        c.previous = previous;
        return c;
    }

    // The receipts and payouts sums, then the four summary cells. The final sums show their order:
    // carried in 130, carried in plus receipts 382, payouts 231, balance 151.
    static QStringList cells(const CashJournalPage &page)
    {
        return {page.receipts.text(), page.payouts.text(), page.cells[0].text(), page.cells[1].text(),
                page.cells[2].text(), page.cells[3].text()};
    }
    // The five summary labels, whose texts change with the sum settings.
    static QStringList labels(const CashJournalPage &page)
    {
        return {page.labels[0], page.labels[1], page.labels[2], page.labels[3], page.labels[4]};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        qputenv("KALVOR_CONFIG_DIR", m_config.path().toUtf8());
    }

    void init()
    {
        // A new data module and database for each test, so one test's entries never reach another.
        m_data = std::make_unique<TDataModule1>();
        m_db = std::make_unique<test::TestDatabase>(m_data->DB);
        // Reset because tests set BDUkupnaSuma, BDStranicaSuma and the word forms.
        m_settings.resetToDefaults();
        // EUR with the name euro, which currencyName() returns.
        VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO VALUTE (OZNAKA,NAZIV) VALUES ('EUR','euro')")));
    }

    void cleanup()
    {
        m_db.reset();
        m_data.reset();
    }

    void figuresAndEntriesOfThePeriod()
    {
        twentyThreeEntries();
        entry(QDate(2026, 3, 2), 4, 0);                                   // 0,00: never listed
        entry(QDate(2026, 3, 2), 4, 999, QStringLiteral("USD"));          // another currency
        entry(QDate(2026, 3, 2), 4, 7, QStringLiteral("E'R"));            // a code that is no SQL
        CashJournal j(*m_data, m_settings);
        j.choices() = march();
        VERIFY_DB(j.refresh());
        // 130 = opening 100 + 50 − 20 from 15 February. Neither the March entries nor the other
        // currencies count.
        QCOMPARE(j.figures().carriedIn, 130.0);
        QCOMPARE(j.figures().earlierReceipts, 50.0);
        QCOMPARE(j.figures().earlierPayouts, 20.0);
        QCOMPARE(j.figures().lastEarlierDate, QDate(2026, 2, 15));
        // Only the 23 March EUR entries; the 0,00 entry is dropped.
        QCOMPARE(j.entries().size(), 23);
        QCOMPARE(j.currencyName(), QStringLiteral("euro"));
        // The quote in the code must not break the reads: exactly its one entry is found, and with
        // no earlier entries there is no last earlier date.
        j.choices().currency = QStringLiteral("E'R");
        VERIFY_DB(j.refresh());
        QCOMPARE(j.entries().size(), 1);
        QCOMPARE(j.figures().lastEarlierDate, std::nullopt);
        QStringList codes;
        // Every currency code with entries, in no set order, hence the sort.
        VERIFY_DB(codes = j.currencies());
        codes.sort();
        QCOMPARE(codes, (QStringList{QStringLiteral("E'R"), QStringLiteral("EUR"), QStringLiteral("USD")}));
    }

    void emptyDeskListsTheAccountingCurrency()
    {
        // With no entries at all, currencies() falls back to DefValuta.
        m_settings.set(QStringLiteral("DefValuta"), QStringLiteral("EUR"));
        CashJournal j(*m_data, m_settings);
        QStringList codes;
        VERIFY_DB(codes = j.currencies());
        QCOMPARE(codes, QStringList{QStringLiteral("EUR")});
        j.choices() = march();
        VERIFY_DB(j.refresh());
        const CashJournalDocument doc = j.document();
        // One page with the summary of a last page: row 2 and row 5 hold B0.
        QCOMPARE(doc.pages.size(), 1);
        QCOMPARE(doc.pages[0].entryCount, 0);
        QCOMPARE(doc.pages[0].periodLine, QString());
        // All six sums are empty strings, yet the carried-in and balance cells are still shown.
        QCOMPARE(cells(doc.pages[0]), QStringList(6, QString()));
        QVERIFY(doc.pages[0].cells[0].shown && doc.pages[0].cells[3].shown);
    }

    // Without page sums only the last page is summed; the first shows "----"
    // and carries its labels on, except rows 3 and 4 with BDUkupnaSuma.
    void twentyThreeEntriesMakeTwoPages_data()
    {
        QTest::addColumn<bool>("totalSum");
        QTest::addColumn<QStringList>("firstCells");
        QTest::addColumn<QStringList>("firstLabels");
        QTest::addColumn<QStringList>("lastCells");
        const QString n = QStringLiteral("----");
        // Final sums: 130 + 252 = 382, and 382 − 231 = 151.
        QTest::newRow("final sums") << false << QStringList{n, n, n, n, n, n}
                                    << QStringList{QStringLiteral("Promet blagajne (prenosi se)"),
                                                   QStringLiteral("Saldo blagajne (prenosi se)"),
                                                   QStringLiteral("Ukupno naplaćeno (prenosi se)"),
                                                   QStringLiteral("Ukupno isplaćeno (prenosi se)"),
                                                   QStringLiteral("Saldo blagajne (prenosi se)")}
                                    << QStringList{QStringLiteral("252,00"), QStringLiteral("231,00"),
                                                   QStringLiteral("130,00"), QStringLiteral("382,00"),
                                                   QStringLiteral("231,00"), QStringLiteral("151,00")};
        // With BDUkupnaSuma the fourth and fifth cells add the year's earlier receipts of 50 and
        // payouts of 20: 220 + 50 = 270 and 231 + 20 = 251 on the first page, 252 + 50 = 302 and
        // 231 + 20 = 251 on the last. Their labels lose (prenosi se).
        QTest::newRow("BDUkupnaSuma") << true
                                      << QStringList{n, n, n, QStringLiteral("270,00"), QStringLiteral("251,00"), n}
                                      << QStringList{QStringLiteral("Promet blagajne (prenosi se)"),
                                                     QStringLiteral("Saldo blagajne (prenosi se)"),
                                                     QStringLiteral("Ukupno naplaćeno"),
                                                     QStringLiteral("Ukupno isplaćeno"),
                                                     QStringLiteral("Saldo blagajne (prenosi se)")}
                                      << QStringList{QStringLiteral("252,00"), QStringLiteral("231,00"),
                                                     QStringLiteral("130,00"), QStringLiteral("302,00"),
                                                     QStringLiteral("251,00"), QStringLiteral("151,00")};
    }
    void twentyThreeEntriesMakeTwoPages()
    {
        QFETCH(bool, totalSum);
        QFETCH(QStringList, firstCells);
        QFETCH(QStringList, firstLabels);
        QFETCH(QStringList, lastCells);
        twentyThreeEntries();
        m_settings.set(QStringLiteral("BDUkupnaSuma"), totalSum ? 1 : 0);
        CashJournalDocument doc;
        VERIFY_DB(doc = journal(march(QStringLiteral("7"), QStringLiteral("6"))));
        QCOMPARE(doc.pages.size(), 2);
        // 22 rows per page: i 0 to 21 on the first, and the last deposit of 32,00 alone on the
        // second.
        QCOMPARE(doc.pages[0].rows.size(), 22);
        QCOMPARE(doc.pages[1].rows.size(), 1);
        QCOMPARE(doc.pages[1].entryCount, 1);
        QCOMPARE(cells(doc.pages[0]), firstCells);
        QCOMPARE(labels(doc.pages[0]), firstLabels);
        QVERIFY(!doc.pages[0].carriedInLine);
        QCOMPARE(doc.pages[0].words, QString());
        QCOMPARE(cells(doc.pages[1]), lastCells);
        QVERIFY(doc.pages[1].carriedInLine);
        // The carried-in line names the last earlier day and the previous journal number, 6.
        QCOMPARE(doc.pages[1].carriedInText, QStringLiteral(" 15.02.2026  Dnevnik br:6"));
        // 151 in words with the default word forms, which give kuna rather than euro.
        QCOMPARE(doc.pages[1].words, QStringLiteral("stopedesetjedna kuna"));
        // The numbers and the period of each page; the row numbers restart.
        QCOMPARE(doc.pages[0].secondLine, QStringLiteral("Redni broj dnevnika - izvještaja: 7"));
        // The continuation page carries the journal number with -1.
        QCOMPARE(doc.pages[1].secondLine, QStringLiteral("Redni broj dnevnika - izvještaja: 7-1"));
        // The first page ends on 11 March, the day of entries 21 and 22.
        QCOMPARE(doc.pages[0].periodLine, QStringLiteral("datumi od 01.03.2026. do 11.03.2026."));
        QCOMPARE(doc.pages[1].periodLine, QStringLiteral("datumi od 12.03.2026. do 12.03.2026."));
        QCOMPARE(doc.pages[1].rows[0].number, QStringLiteral("1"));
        QCOMPARE(doc.pages[1].rows[0].amount, QStringLiteral("32,00"));
    }

    // With BDStranicaSuma every page is summed and the balance runs on: row 2
    // of a page is row 5 of the page before, and the carried-in line names
    // the last day and the number of that page.
    void pageSumsCarryTheBalance()
    {
        twentyThreeEntries();
        m_settings.set(QStringLiteral("BDStranicaSuma"), 1);
        CashJournalDocument doc;
        VERIFY_DB(doc = journal(march(QStringLiteral("7"), QStringLiteral("6"))));
        QCOMPARE(doc.pages.size(), 2);
        // First page: 220 receipts and 231 payouts; 130 carried in, 130 + 220 = 350, and 350 − 231
        // = 119.
        QCOMPARE(cells(doc.pages[0]), (QStringList{QStringLiteral("220,00"), QStringLiteral("231,00"),
                                                   QStringLiteral("130,00"), QStringLiteral("350,00"),
                                                   QStringLiteral("231,00"), QStringLiteral("119,00")}));
        QCOMPARE(doc.pages[1].cells[0].text(), doc.pages[0].cells[3].text());
        // The second page starts from 119: 119 + 32 = 151. With no payouts on it, those cells are
        // empty.
        QCOMPARE(cells(doc.pages[1]), (QStringList{QStringLiteral("32,00"), QString(), QStringLiteral("119,00"),
                                                   QStringLiteral("151,00"), QString(), QStringLiteral("151,00")}));
        QCOMPARE(doc.pages[0].labels[0], QStringLiteral("Promet blagajne"));
        QCOMPARE(doc.pages[0].carriedInText, QStringLiteral(" 15.02.2026  Dnevnik br:6"));
        // The second page's carried-in line names 11 March, the first page's last day, and journal
        // 7.
        QCOMPARE(doc.pages[1].carriedInText, QStringLiteral(" 11.03.2026  Dnevnik br:7"));
        // Every page gets its balance in words, here the first page's 119.
        QCOMPARE(doc.pages[0].words, QStringLiteral("stodevetnaest kuna"));
    }

    // A currency without earlier entries or an opening balance: the previous
    // year in brackets, and eight underscores for an empty "Prethodni:".
    void previousYearInBrackets_data()
    {
        QTest::addColumn<bool>("pageSum");
        QTest::newRow("final sums") << false;
        QTest::newRow("BDStranicaSuma") << true;
    }
    void previousYearInBrackets()
    {
        QFETCH(bool, pageSum);
        m_settings.set(QStringLiteral("BDStranicaSuma"), pageSum ? 1 : 0);
        entry(QDate(2026, 3, 4), 4, 10, QStringLiteral("EUR"), QStringLiteral("Polog"));
        CashJournalDocument doc;
        VERIFY_DB(doc = journal(march()));
        QCOMPARE(doc.pages.size(), 1);
        // No 2026 opening and no earlier entries, so the previous year 2025 appears in brackets,
        // and the missing previous number becomes underscores.
        QCOMPARE(doc.pages[0].carriedInText, QStringLiteral(" [2025]  Dnevnik br:________"));
        QCOMPARE(doc.pages[0].labels[1], QStringLiteral("Saldo blagajne"));
        QCOMPARE(doc.pages[0].secondLine, QStringLiteral("Redni broj dnevnika - izvještaja: ________"));
        // Without journal numbers row 2 is labelled as the others.
        CashJournalChoices plain = march();
        // numbers false drops the carried-in line; showCurrency puts the code and name of the
        // currency in the second line.
        plain.numbers = false;
        plain.showCurrency = true;
        VERIFY_DB(doc = journal(plain));
        QVERIFY(!doc.pages[0].carriedInLine);
        QCOMPARE(doc.pages[0].secondLine, QStringLiteral("Valuta: EUR (euro)"));
    }

    void rowsOfOrdersAndOfTheDesk()
    {
        entry(QDate(2026, 3, 4), 4, 10, QStringLiteral("EUR"), QStringLiteral("Polog"));
        entry(QDate(2026, 3, 4), 2, 1234.5, QStringLiteral("EUR"), QStringLiteral("Isplata dnevnica"), 12);
        CashJournalDocument doc;
        VERIFY_DB(doc = journal(march()));
        // The desk entry (order -1) comes first and the order's payout second, both on 4 March.
        const CashJournalRow desk = doc.pages[0].rows[0];
        const CashJournalRow order = doc.pages[0].rows[1];
        // The desk entry has a large description and no order line. Kind 4 counts as incoming;
        // kind 2 does not.
        QVERIFY(desk.largeDescription && desk.incoming && desk.orderLine.isEmpty());
        QVERIFY(!order.largeDescription && !order.incoming);
        QCOMPARE(order.orderLine, QStringLiteral("12/2026, DJELATNIK:Horvat Ivan"));
        // Thousands are separated by a dot, decimals by a comma.
        QCOMPARE(order.amount, QStringLiteral("1.234,50"));
        QCOMPARE(order.date, QStringLiteral("04.03.2026."));
        QCOMPARE(order.voucher, QStringLiteral("IS-1"));
    }

    // "Automatski" counts the earlier booking days of the year in the
    // currency with an entry other than 0.
    void automaticNumbers_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("previous");
        // The four booking days before 31 December give current 5 and previous 4. Only 3, 10 and
        // 14 March come before 15 March, giving 4 and 3. Nothing comes before 2 or 3 March, so
        // current is 1 and previous is empty.
        QTest::newRow("15 March") << QDate(2026, 3, 15) << QStringLiteral("4") << QStringLiteral("3");
        QTest::newRow("before the first") << QDate(2026, 3, 2) << QStringLiteral("1") << QString();
        QTest::newRow("on the first") << QDate(2026, 3, 3) << QStringLiteral("1") << QString();
        QTest::newRow("after the last") << QDate(2026, 12, 31) << QStringLiteral("5") << QStringLiteral("4");
    }
    void automaticNumbers()
    {
        QFETCH(QDate, day);
        QFETCH(QString, current);
        QFETCH(QString, previous);
        // EUR booking days of 2026: 3 March twice, then 10, 14 and 20 March, four distinct days in
        // all.
        for (int d : {3, 3, 10, 14, 20})
            entry(QDate(2026, 3, d), 4, 5);
        entry(QDate(2026, 3, 12), 4, 0);                          // 0,00 is no booking
        entry(QDate(2026, 3, 11), 4, 5, QStringLiteral("USD"));   // nor another currency's
        entry(QDate(2025, 12, 30), 4, 5);                         // nor last year's
        CashJournal j(*m_data, m_settings);
        j.choices() = march();
        j.choices().day = true;
        j.choices().from = day;
        JournalNumbers numbers;
        VERIFY_DB(numbers = j.automaticNumbers());
        QCOMPARE(numbers.current, current);
        QCOMPARE(numbers.previous, previous);
        // The numbers are also stored in the choices.
        QCOMPARE(j.choices().current, current);
        QCOMPARE(j.choices().previous, previous);
    }

    // The balance in words with every word setting: the euro's forms after
    // 1, 2 to 4 and 5 on, masculine numbers.
    void balanceInWords_data()
    {
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("words");
        QTest::newRow("1") << 1.0 << QStringLiteral("jedan euro");
        QTest::newRow("22,01") << 22.01 << QStringLiteral("dvadesetdva eura i jedan cent");
        QTest::newRow("1.021,05") << 1021.05 << QStringLiteral("tisućudvadesetjedan euro i pet centi");
        QTest::newRow("2.000.000,23") << 2000000.23 << QStringLiteral("dvamilijuna eura i dvadesettri centa");
        // A negative balance is written without a sign.
        QTest::newRow("negative") << -14.0 << QStringLiteral("četrnaest eura");
    }
    void balanceInWords()
    {
        QFETCH(double, balance);
        QFETCH(QString, words);
        // Stores the euro's word forms in the settings in place of the defaults, which give kuna.
        AmountWordForms::euro().storeIn(m_settings);
        CashJournalFigures figures;
        figures.carriedIn = balance;
        // No entries and no database: the single page's balance is the carried-in figure.
        const CashJournalDocument doc = BuildCashJournal(march(), figures, {}, QStringLiteral("euro"), m_settings);
        QCOMPARE(doc.pages[0].words, words);
    }

    // A page whose entries all lie in the closed period says so.
    void closedPeriodIsMarked_data()
    {
        QTest::addColumn<QDate>("closedThrough");
        QTest::addColumn<QString>("periodLine");
        QTest::newRow("open") << QDate() << QStringLiteral("datumi od 04.03.2026. do 05.03.2026.");
        // Closed through the 4th leaves the 5th open, so there is no mark.
        QTest::newRow("closed before the last day") << QDate(2026, 3, 4)
                                                    << QStringLiteral("datumi od 04.03.2026. do 05.03.2026.");
        QTest::newRow("closed") << QDate(2026, 3, 5)
                                << QStringLiteral("datumi od 04.03.2026. do 05.03.2026.   ZAKLJUČENO");
    }
    void closedPeriodIsMarked()
    {
        QFETCH(QDate, closedThrough);
        QFETCH(QString, periodLine);
        CashJournalEntry e;
        e.kind = 4;
        e.amount = 5;
        QVector<CashJournalEntry> entries;
        // Two kind 4 entries of 5,00, on 4 and 5 March.
        for (int day : {4, 5}) {
            e.date = QDate(2026, 3, day);
            entries << e;
        }
        // An invalid QDate in the data means no closing at all.
        const std::optional<QDate> closed = closedThrough.isValid() ? std::optional(closedThrough) : std::nullopt;
        const CashJournalDocument doc = BuildCashJournal(march(), {}, entries, QStringLiteral("euro"), m_settings, closed);
        QCOMPARE(doc.pages[0].periodLine, periodLine);
    }

    // The journal reads the desk's closing of its currency itself.
    void closingOfTheDeskMarksThePeriod()
    {
        entry(QDate(2026, 3, 4), 4, 10, QStringLiteral("EUR"), QStringLiteral("Polog"));
        // EUR closed through 31 March covers the entry of 4 March.
        QVERIFY(ClosedPeriods::close(m_data->IBTransaction1, QStringLiteral("EUR"), QDate(2026, 3, 31),
                                     QStringLiteral("blagajnik"))
                    .isEmpty());
        CashJournalDocument doc;
        VERIFY_DB(doc = journal(march()));
        // value(0) gives an empty page instead of failing when no page was built.
        QVERIFY(doc.pages.value(0).periodLine.endsWith(QStringLiteral("   ZAKLJUČENO")));
    }

    // The page at its millimetres on the whole portrait sheet.
    void drawnAtItsMillimetres()
    {
        entry(QDate(2026, 3, 4), 4, 10, QStringLiteral("EUR"), QStringLiteral("Polog"));
        entry(QDate(2026, 3, 4), 1, 2.5, QStringLiteral("EUR"), QStringLiteral("Akontacija"), 12);
        CashJournalChoices c = march(QStringLiteral("7"));
        // With colour set, the title is printed in blue while the amounts stay black.
        c.colour = true;
        CashJournalDocument journalPages;
        VERIFY_DB(journalPages = journal(c));
        PrintDocument doc;
        QVERIFY(PreviewCashJournal(doc, journalPages));
        QCOMPARE(doc.pageCount(), 1);
        const RecordedPage &page = doc.page(0);
        // Returns (-1,-1) for a missing text, so the comparison fails instead of dereferencing
        // null.
        const auto at = [&](const QString &text) {
            const PagePrimitive *p = page.findText(text);
            return p ? p->at : QPoint(-1, -1);
        };
        const auto colour = [&](const QString &text) {
            const PagePrimitive *p = page.findText(text);
            return p ? p->colour : QColor();
        };
        // Positions are in hundredths of a millimetre, as the frame's (7, 30) mm at (700, 3000)
        // shows; 1200 is 12 mm from the top.
        QCOMPARE(at(QStringLiteral("DNEVNIK - IZVJEŠTAJ BLAGAJNE")).y(), 1200);
        QCOMPARE(colour(QStringLiteral("DNEVNIK - IZVJEŠTAJ BLAGAJNE")), QColor(0, 0, 255));
        QCOMPARE(at(QStringLiteral("Redni broj dnevnika - izvještaja: 7")).y(), 1800);
        QCOMPARE(at(QStringLiteral("datumi od 04.03.2026. do 04.03.2026.")).y(), 2200);
        QCOMPARE(at(QStringLiteral("Blag. priloga")), QPoint(13900, 25900));
        bool count = false; // two entries beside it
        for (const PagePrimitive *t : page.ofKind(PagePrimitive::Kind::Text))
            count = count || (t->text == QStringLiteral("2") && t->at == QPoint(16900, 25900));
        QVERIFY(count);
        // The deposit in 12 pt under column 4, the payout under column 5,
        // each ending 2 mm left of its column's right edge.
        const PagePrimitive *deposit = page.findText(QStringLiteral("10,00"));
        QVERIFY(deposit);
        // A canvas used only to measure text width in the deposit's font; the payout is measured
        // with the same font.
        PageCanvas measure;
        measure.setFont(deposit->font);
        // Right edge at 147 mm, 2 mm left of column 4's edge.
        QCOMPARE(deposit->at.x() + measure.textWidth(deposit->text), 14700);
        QCOMPARE(deposit->at.y(), 4150);
        QCOMPARE(deposit->colour, QColor(Qt::black));
        const PagePrimitive *payout = page.findText(QStringLiteral("2,50"));
        QVERIFY(payout);
        QCOMPARE(payout->at.x() + measure.textWidth(payout->text), 17900);
        QCOMPARE(page.findText(QStringLiteral("Polog"))->font.points, 12.0);
        // Descriptions start at 51 mm; the order's line sits 4 mm under its description.
        QCOMPARE(at(QStringLiteral("Polog")), QPoint(5100, 4150));
        QCOMPARE(at(QStringLiteral("Akontacija")), QPoint(5100, 4800));
        QCOMPARE(at(QStringLiteral("12/2026, DJELATNIK:Horvat Ivan")), QPoint(5100, 5200));
        // The summary: the labels at X0 + 61, the carried-in line, the
        // balance in words.
        QCOMPARE(at(QStringLiteral("Promet blagajne")), QPoint(6800, 21900));
        QCOMPARE(at(QStringLiteral(" [2025]  Dnevnik br:________")), QPoint(6800, 22780));
        // The balance 10 − 2,50 = 7,50, in words with the default forms and in italics.
        QCOMPARE(at(QStringLiteral("sedam kuna i pedeset lipa")), QPoint(7000, 26600));
        QVERIFY(page.findText(QStringLiteral("sedam kuna i pedeset lipa"))->font.italic);
        // The frame: 0.8 mm from (7, 30) to (203, 216) mm.
        bool frame = false;
        for (const PagePrimitive *r : page.ofKind(PagePrimitive::Kind::Rect))
            frame = frame || (r->box == QRect(QPoint(700, 3000), QPoint(20300, 21600)) && r->pen.width == 80);
        QVERIFY(frame);
        // Thin 0.5 mm lines across the whole frame width, 22 of them, as many as the rows a page
        // holds.
        int rowLines = 0;
        for (const PagePrimitive *l : page.ofKind(PagePrimitive::Kind::Line))
            rowLines += l->pen.width == 50 && l->at.x() == 700 && l->to.x() == 20300;
        QCOMPARE(rowLines, 22);
    }
};

QTEST_MAIN(TestCashJournal)
#include "tst_cashjournal.moc"
