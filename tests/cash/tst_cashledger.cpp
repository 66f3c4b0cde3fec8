// The balance functions of the cash desk on a real database: opening balances
// and entries per currency and year, which kinds bring money in and which
// take it out, and a failing statement that is reported, not read as 0.

#include "cash/CashLedger.h"
#include "core/db/DbError.h"
#include "support/GeneratedCompanies.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <functional>

using namespace kalvor;

namespace {

// Adds an opening-balance row for one year and currency; its id comes from advancing the generator
// GEN_BLPOCSTANJE_ID by one, so repeated calls never clash.
void addOpening(test::TestDatabase &fixture, int year, const QString &currency, double amount)
{
    fixture.exec(QStringLiteral("INSERT INTO BLPOCSTANJE (IDSTANJE,GODINA,VALUTA,IZNOS) "
                                "VALUES (GEN_ID(GEN_BLPOCSTANJE_ID,1),:G,:V,:I)"),
                 {{QStringLiteral("G"), year}, {QStringLiteral("V"), currency}, {QStringLiteral("I"), amount}});
}

// Adds one cash entry of the given kind (stored as TIP) with IDNALOG -1; the direction of the
// amount comes only from the kind, so amounts are passed positive.
void addEntry(test::TestDatabase &fixture, const QDate &date, int kind, const QString &currency, double amount)
{
    fixture.exec(QStringLiteral("INSERT INTO BLPROMET (DATUM,TIP,VALUTA,IZNOS,IDNALOG) VALUES (:D,:T,:V,:I,-1)"),
                 {{QStringLiteral("D"), date},
                  {QStringLiteral("T"), kind},
                  {QStringLiteral("V"), currency},
                  {QStringLiteral("I"), amount}});
}

// One value per ledger function under test, so a data row can choose the function as a column; the
// two fields of StartOfYearBalance count as two figures.
enum class Figure { EndOfDay, YearMovement, BeforeDay, StartOfYearLast, StartOfYearAll };

// Routes a Figure to the ledger function it names; both start-of-year cases pass date.year() and
// read a different field of the same result.
double figure(db::Transaction &write, Figure f, const QString &currency, const QDate &date)
{
    switch (f) {
    case Figure::EndOfDay:
        return BalanceAtEndOfDay(write, currency, date);
    case Figure::YearMovement:
        return YearMovementToDay(write, currency, date);
    case Figure::BeforeDay:
        return BalanceBeforeDay(write, currency, date);
    case Figure::StartOfYearLast:
        return StartOfYearBalance(write, date.year(), currency).fromLastOpening;
    case Figure::StartOfYearAll:
        return StartOfYearBalance(write, date.year(), currency).allEarlierYears;
    }
    // Reached only for a value outside the enum.
    return 0;
}

// The figures as the ledger's own statements give them, the year written
// into the text: the oracle of the functions' faster statements.
struct LedgerStatements
{
    // Held by reference: the struct reads through this fixture and must not outlive it.
    test::TestDatabase &t;

    struct Opening
    {
        double amount = 0;
        int year = 0;
    };
    // Splices the comparison and year into the statement text, e.g. "<=" and 2009 give
    // GODINA<=2009; ordered newest first, FIRST 1 keeps the latest matching opening. Without a row
    // it gives amount 0 and year 0.
    Opening opening(const QString &comparison, int year, const QString &currency)
    {
        const auto rows = t.rows(QStringLiteral("SELECT FIRST 1 IZNOS,GODINA FROM BLPOCSTANJE WHERE GODINA") + comparison
                                     + QString::number(year) + QStringLiteral(" AND VALUTA=:VL ORDER BY GODINA DESC"),
                                 {{QStringLiteral("VL"), currency}});
        return rows.isEmpty() ? Opening{} : Opening{rows[0][0].toDouble(), rows[0][1].toInt()};
    }
    // The range is SQL text appended after the kind filter, and params is taken by value so adding
    // VL leaves the caller's map untouched. Kinds 0 and 4 are added and 1, 2, 3 and 5 subtracted,
    // so any other kind is in neither sum.
    double movement(const QString &range, QVariantMap params, const QString &currency)
    {
        params.insert(QStringLiteral("VL"), currency);
        const double in = t.scalar(QStringLiteral("SELECT SUM(IZNOS) FROM BLPROMET  WHERE TIP IN (0,4)") + range
                                       + QStringLiteral(" AND VALUTA=:VL"), params).toDouble();
        const double out = t.scalar(QStringLiteral("SELECT SUM(IZNOS) FROM BLPROMET  WHERE TIP IN (1,2,3,5)") + range
                                        + QStringLiteral(" AND VALUTA=:VL"), params).toDouble();
        return in - out;
    }
    double figure(Figure f, const QString &currency, const QDate &date)
    {
        const QString y = QString::number(date.year());
        // Entries of the date's own year up to and including the day.
        const QString yearToDay = QStringLiteral(" AND EXTRACT(YEAR FROM DATUM)=") + y + QStringLiteral(" AND DATUM<=:DT");
        switch (f) {
        case Figure::EndOfDay:
            // Only an opening of exactly this year counts: EUR on 01.06.2010 has none, so the
            // figure is 0 plus the 4,00 paid out, -4.
            return opening(QStringLiteral("="), date.year(), currency).amount
                + movement(yearToDay, {{QStringLiteral("DT"), date}}, currency);
        case Figure::YearMovement:
            return movement(yearToDay, {{QStringLiteral("DT"), date}}, currency);
        // Starts from the latest opening up to this year. If it is of this year, only that year's
        // entries before the day are added; otherwise every entry from the opening's year on. EUR
        // before 01.06.2010: opening 2009 of 100 + 50 - 30 - 4 = 116.
        case Figure::BeforeDay: {
            const Opening o = opening(QStringLiteral("<="), date.year(), currency);
            return o.amount
                + movement(QStringLiteral(" AND EXTRACT(YEAR FROM DATUM)")
                               + (o.year == date.year() ? QStringLiteral("=") : QStringLiteral(">="))
                               + QString::number(o.year) + QStringLiteral(" AND DATUM<:D"),
                           {{QStringLiteral("D"), date}}, currency);
        }
        // Takes an opening strictly before the year plus the entries from its year through the
        // previous one. With no opening, year 0 lets every earlier entry in: EUR start of 2009
        // gives 0 + 7 = 7.
        case Figure::StartOfYearLast: {
            const Opening o = opening(QStringLiteral("<"), date.year(), currency);
            return o.amount
                + movement(QStringLiteral(" AND EXTRACT(YEAR FROM DATUM)<") + y
                               + QStringLiteral(" AND EXTRACT(YEAR FROM DATUM)>=") + QString::number(o.year),
                           {}, currency);
        }
        // Ignores openings altogether and sums every entry of earlier years.
        case Figure::StartOfYearAll:
            return movement(QStringLiteral(" AND EXTRACT(YEAR FROM DATUM)<") + y, {}, currency);
        }
        return 0;
    }
};

} // namespace

// Required so Figure can be a QTest data column and pass through QFETCH.
Q_DECLARE_METATYPE(Figure)

class TestCashLedger : public QObject
{
    Q_OBJECT

private slots:
    // Pins both kind lists and checks that CashDeposit counts as incoming and CashTransfer does
    // not.
    void kindSets()
    {
        QCOMPARE(IncomingCashKinds(), (QVector<int>{0, 4}));
        QCOMPARE(OutgoingCashKinds(), (QVector<int>{1, 2, 3, 5}));
        QVERIFY(IsIncomingCashKind(CashDeposit));
        QVERIFY(!IsIncomingCashKind(CashTransfer));
    }

    void balances_data()
    {
        QTest::addColumn<Figure>("function");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("expected");

        const QString eur = QStringLiteral("EUR");
        const QString usd = QStringLiteral("USD");
        // EUR: opening 100,00 for 2009, +50,00 and -30,00 on 10.03.2009.
        QTest::newRow("EUR end of 10.03.") << Figure::EndOfDay << eur << QDate(2009, 3, 10) << 120.0;
        // The entries of 10.03. are not yet in at the end of 09.03., so only the opening of 100
        // remains.
        QTest::newRow("EUR end of 09.03.") << Figure::EndOfDay << eur << QDate(2009, 3, 9) << 100.0;
        // BeforeDay leaves the day itself out: before 11.03. includes both entries of 10.03.
        // (120), before 10.03. neither (100).
        QTest::newRow("EUR before 11.03.") << Figure::BeforeDay << eur << QDate(2009, 3, 11) << 120.0;
        QTest::newRow("EUR before 10.03.") << Figure::BeforeDay << eur << QDate(2009, 3, 10) << 100.0;
        QTest::newRow("EUR movement to 10.03.") << Figure::YearMovement << eur << QDate(2009, 3, 10) << 20.0;
        // The 7,00 of 2008 has no opening row of its own year before it.
        QTest::newRow("EUR start of 2009") << Figure::StartOfYearLast << eur << QDate(2009, 1, 1) << 7.0;
        // 2010 has no opening row, so the end-of-day figure does not carry 2009 over.
        QTest::newRow("EUR end of 2010 day") << Figure::EndOfDay << eur << QDate(2010, 6, 1) << -4.0;
        QTest::newRow("EUR before 2010 day") << Figure::BeforeDay << eur << QDate(2010, 6, 1) << 116.0;

        // USD: only opening 100,00 for 2008; +20,00 in 2008, +5,00 on
        // 02.01.2009, and +50,00 in 2007 before that opening balance.
        QTest::newRow("USD before 10.01.2009") << Figure::BeforeDay << usd << QDate(2009, 1, 10) << 125.0;
        // Latest opening before 2009 is 2008's 100, plus the 20 of 2008; the 2007 entry lies
        // before that opening's year and is left out.
        QTest::newRow("USD start of 2009") << Figure::StartOfYearLast << usd << QDate(2009, 1, 1) << 120.0;
        // 50 + 20, with the 100 opening ignored.
        QTest::newRow("USD all before 2009") << Figure::StartOfYearAll << usd << QDate(2009, 1, 1) << 70.0;
        // There is no USD opening for 2009, so only the 5 of 02.01.2009 counts.
        QTest::newRow("USD end of 10.01.2009") << Figure::EndOfDay << usd << QDate(2009, 1, 10) << 5.0;
        // The 02.01. entry falls after the day, so the year's movement is still 0.
        QTest::newRow("USD movement to 01.01.2009") << Figure::YearMovement << usd << QDate(2009, 1, 1) << 0.0;
        // No opening before 2008, so all earlier entries count: the 50 of 2007.
        QTest::newRow("USD start of 2008") << Figure::StartOfYearLast << usd << QDate(2008, 1, 1) << 50.0;

        // A currency with neither openings nor entries gives 0.
        QTest::newRow("no entries at all") << Figure::BeforeDay << QStringLiteral("CHF") << QDate(2009, 1, 10)
                                           << 0.0;
    }

    // Each row builds its own database, so the rows never see each other's data.
    void balances()
    {
        QFETCH(Figure, function);
        QFETCH(QString, currency);
        QFETCH(QDate, date);
        QFETCH(double, expected);

        db::Database database;
        test::TestDatabase fixture(database);
        VERIFY_DB({
            addOpening(fixture, 2009, QStringLiteral("EUR"), 100);
            addEntry(fixture, QDate(2009, 3, 10), CashAdvanceReturn, QStringLiteral("EUR"), 50);
            addEntry(fixture, QDate(2009, 3, 10), CashAdvancePayment, QStringLiteral("EUR"), 30);
            addEntry(fixture, QDate(2008, 12, 31), CashAdvanceReturn, QStringLiteral("EUR"), 7);
            addEntry(fixture, QDate(2010, 2, 1), CashAllowancePayment, QStringLiteral("EUR"), 4);

            addOpening(fixture, 2008, QStringLiteral("USD"), 100);
            addEntry(fixture, QDate(2007, 5, 5), CashDeposit, QStringLiteral("USD"), 50);
            addEntry(fixture, QDate(2008, 6, 1), CashDeposit, QStringLiteral("USD"), 20);
            addEntry(fixture, QDate(2009, 1, 2), CashAdvanceReturn, QStringLiteral("USD"), 5);

            // Another currency with an opening balance and entries of every
            // kind on the same days changes none of the figures above.
            for (int year : {2007, 2008, 2009, 2010})
                addOpening(fixture, year, QStringLiteral("GBP"), 1000);
            for (const QDate &d : {QDate(2007, 5, 5), QDate(2008, 6, 1), QDate(2009, 1, 2), QDate(2009, 3, 10)}) {
                // GBP gets every kind 0 to 5 with amounts 11 to 16 on the same days as EUR and
                // USD, plus an opening every year; any leak through the currency filter would move
                // the expected figures.
                for (int kind = 0; kind <= 5; ++kind)
                    addEntry(fixture, d, kind, QStringLiteral("GBP"), 11 + kind);
            }
        });

        // The same Transaction object serves both calls below, before and after the index is
        // dropped.
        db::Transaction write(database);
        double result = 0;
        VERIFY_DB(result = figure(write, function, currency, date));
        QCOMPARE(result, expected);
        QVERIFY(!write.isActive()); // committed after the last statement

        // A database without the index on currency and date that the sums
        // name in their plan gives the same figure.
        VERIFY_DB(fixture.exec(QStringLiteral("DROP INDEX BLPROMET_FAST1")));
        VERIFY_DB(result = figure(write, function, currency, date));
        QCOMPARE(result, expected);
        QVERIFY(!write.isActive());
    }

    // Every kind on its own, in every function: 0 and 4 in, the rest out.
    void kindDirection_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("sign");
        // One row per kind 0 to 5; sign is +1 for 0 and 4, otherwise -1.
        for (int kind = 0; kind <= 5; ++kind) {
            const bool in = kind == 0 || kind == 4;
            QTest::addRow("kind %d", kind) << kind << (in ? 1.0 : -1.0);
        }
    }

    // One entry of 10 in 2011 and one of 1 in 2010, no openings. End of day and year movement see
    // only the 10; before 05.04.2011, with no opening, sees both, 11; the start of 2011 sees only
    // the 1, by either field.
    void kindDirection()
    {
        QFETCH(int, kind);
        QFETCH(double, sign);

        db::Database database;
        test::TestDatabase fixture(database);
        VERIFY_DB({
            addEntry(fixture, QDate(2011, 4, 4), kind, QStringLiteral("EUR"), 10);
            addEntry(fixture, QDate(2010, 4, 4), kind, QStringLiteral("EUR"), 1);
        });

        db::Transaction write(database);
        VERIFY_DB({
            QCOMPARE(BalanceAtEndOfDay(write, QStringLiteral("EUR"), QDate(2011, 4, 4)), 10 * sign);
            QCOMPARE(YearMovementToDay(write, QStringLiteral("EUR"), QDate(2011, 4, 4)), 10 * sign);
            QCOMPARE(BalanceBeforeDay(write, QStringLiteral("EUR"), QDate(2011, 4, 5)), 11 * sign);
            const StartOfYear start = StartOfYearBalance(write, 2011, QStringLiteral("EUR"));
            QCOMPARE(start.fromLastOpening, sign);
            QCOMPARE(start.allEarlierYears, sign);
        });
    }

    // A statement that fails rolls the write transaction back (work of the
    // caller's in it included) and reports the database's error instead of a
    // balance: the opening amount already read does not pass for one either.
    void failureIsReported_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<Figure>("function");

        // Renaming IZNOS makes every statement that reads amounts fail while BLPOCSTANJE stays
        // readable.
        const QString noAmounts = QStringLiteral("ALTER TABLE BLPROMET ALTER COLUMN IZNOS TO IZNOSX");
        // Dropping the openings table makes the opening read fail first.
        const QString noOpenings = QStringLiteral("DROP TABLE BLPOCSTANJE");
        // Here the opening of 100 is read before the sums fail; the row checks that this 100 is
        // not returned as a balance.
        QTest::newRow("end of day, opening read, sums fail") << noAmounts << Figure::EndOfDay;
        QTest::newRow("year movement, sums fail") << noAmounts << Figure::YearMovement;
        QTest::newRow("before day, opening fails") << noOpenings << Figure::BeforeDay;
        QTest::newRow("start of year, opening fails") << noOpenings << Figure::StartOfYearLast;
        QTest::newRow("start of year, sums fail") << noAmounts << Figure::StartOfYearAll;
    }

    // A private slot defined after the class, so QTest runs it like the others.
    void sameFiguresAsTheLedgerStatements();

    void failureIsReported()
    {
        QFETCH(QString, breakage);
        QFETCH(Figure, function);

        db::Database database;
        test::TestDatabase fixture(database);
        VERIFY_DB({
            addOpening(fixture, 2009, QStringLiteral("EUR"), 100);
            addEntry(fixture, QDate(2009, 3, 10), CashDeposit, QStringLiteral("EUR"), 50);
            fixture.exec(breakage);
        });

        // The transaction is started here and a VALUTE row inserted in it, so the count below
        // shows whether the failure also rolled back the caller's own work.
        db::Transaction write(database);
        VERIFY_DB({
            write.start();
            db::Query pending(write, QStringLiteral("INSERT INTO VALUTE (OZNAKA,NAZIV) VALUES ('XYZ','Pending')"));
            pending.exec();
        });

        // Set only inside the catch; the QFAIL after the call makes a returned figure fail the
        // row, and exceptions of other types are not caught here.
        QString message;
        try {
            figure(write, function, QStringLiteral("EUR"), QDate(2009, 3, 10));
            QFAIL("a failing statement gave a figure");
        } catch (const db::DbError &e) {
            message = e.message();
        }
        QVERIFY(!message.isEmpty());
        QVERIFY(!write.isActive());
        QVariant pendingRows;
        VERIFY_DB(pendingRows = fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM VALUTE WHERE OZNAKA='XYZ'")));
        QCOMPARE(pendingRows.toInt(), 0);
    }
};

// The functions on generated companies, against the ledger's statements: the
// same figure to the cent for three currencies and one without entries, on
// days from two years before the company's first entry to the day
// after its last, the turns of the years included. The company gets entries
// of the two years before (of every kind, an unknown kind and one without a
// date among them) and an opening balance of a year that lies before its
// own, so that every range of the functions has entries at its edges.
void TestCashLedger::sameFiguresAsTheLedgerStatements()
{
    // Each seed stands for one generated company and gets a fresh database.
    for (std::uint32_t seed : test::companySeeds()) {
        db::Database database;
        test::TestDatabase fixture(database);
        // The fixture is closed so its file can be replaced by a copy of the company, then
        // reopened on that copy.
        fixture.close();
        QVERIFY2(QFile::remove(fixture.path()) && QFile::copy(test::generatedCompany(seed), fixture.path()),
                 "copy of the company");
        fixture.open();

        QStringList currencies;
        QDate first, last;
        VERIFY_DB({
            for (const QVariantList &r : fixture.rows(QStringLiteral(
                     "SELECT DISTINCT VALUTA FROM BLPROMET UNION SELECT DISTINCT VALUTA FROM BLPOCSTANJE")))
                currencies << r.value(0).toString();
            const auto range = fixture.rows(QStringLiteral("SELECT MIN(DATUM), MAX(DATUM) FROM BLPROMET"));
            first = range[0][0].toDate();
            last = range[0][1].toDate();
        });
        // The added entries use currencies.at(0) and at(1), so at least two are required.
        QVERIFY(currencies.size() >= 2);
        // At most three of the company's currencies are kept, then XYZ is appended; none of the
        // entries added below use it.
        currencies = currencies.mid(0, 3);
        currencies << QStringLiteral("XYZ");
        VERIFY_DB({
            for (int back : {1, 2}) {
                // Entries of one and two years before the first are added. Kind 7 is in neither
                // kind list, so it must stay out of every sum; the 1 January and 31 December dates
                // sit on the year edges.
                const int year = first.year() - back;
                for (int kind : {0, 1, 2, 3, 4, 5, 7}) {
                    addEntry(fixture, QDate(year, 1, 1), kind, currencies.at(0), 10.25 + kind);
                    addEntry(fixture, QDate(year, 12, 31), kind, currencies.at(1), 3.5 + kind);
                    // back % 2 sends these small amounts to currency 1 in the year before and to
                    // currency 0 two years before.
                    addEntry(fixture, QDate(year, 6, 15), kind, currencies.at(back % 2), 0.01 * kind);
                }
            }
            fixture.exec(QStringLiteral("INSERT INTO BLPROMET (DATUM,TIP,VALUTA,IZNOS,IDNALOG) VALUES (NULL,4,:V,99,-1)"),
                         {{QStringLiteral("V"), currencies.at(0)}});
            addOpening(fixture, first.year() - 2, currencies.at(0), 1234.56);
        });

        QVector<QDate> days;
        // Days run backwards from the day after the last entry, every 3 days while still after the
        // first entry, then every 47 days down to 1 January two years before it.
        for (QDate d = last.addDays(1); d >= QDate(first.year() - 2, 1, 1); d = d.addDays(d > first ? -3 : -47))
            days << d;
        // The first and last day of every year in the range are added, so each turn of a year is
        // checked whatever the step above skipped.
        for (int year = first.year() - 2; year <= last.year() + 1; ++year)
            days << QDate(year, 1, 1) << QDate(year, 12, 31);

        // The oracle reads the same fixture, so both sides see the same rows.
        LedgerStatements oracle{fixture};
        db::Transaction write(database);
        for (const QString &currency : currencies) {
            for (const QDate &day : days) {
                for (Figure f : {Figure::EndOfDay, Figure::YearMovement, Figure::BeforeDay, Figure::StartOfYearLast,
                                 Figure::StartOfYearAll}) {
                    double ours = 0, theirs = 0;
                    VERIFY_DB(ours = figure(write, f, currency, day));
                    VERIFY_DB(theirs = oracle.figure(f, currency, day));
                    // Compared in whole cents: 120.004 and 120.0 both round to 12000, so
                    // differences in floating-point summation below half a cent do not fail.
                    if (qRound64(ours * 100) != qRound64(theirs * 100))
                        QFAIL(qPrintable(QStringLiteral("seed %1, %2, %3, figure %4: %5 instead of %6")
                                             .arg(seed).arg(currency, day.toString(Qt::ISODate))
                                             .arg(int(f)).arg(ours, 0, 'f', 2).arg(theirs, 0, 'f', 2)));
                }
            }
        }
    }
}

// Generates a main that runs the test slots without a GUI application; the moc include below is
// needed because the Q_OBJECT class lives in this .cpp.
QTEST_GUILESS_MAIN(TestCashLedger)
#include "tst_cashledger.moc"
