// kalvor --cash-balance: the balance figures of the cash desk, printed by the
// real program from a database the test fills with SQL.

#include "core/db/Database.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kalvor;

// Runs the built program with --cash-balance and compares its tab-separated lines. The fixture is
// seeded in initTestCase and then closed, so only the program opens it.
class TestCashBalanceCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    db::Database m_db;
    std::unique_ptr<test::TestDatabase> m_fixture;

    struct Run
    {
        int rc = -1;
        QStringList out;
        QString err;
    };

    // Taken by value so @DB@ can be replaced in the copy. Output is split on newlines with empty
    // parts dropped, so the trailing newline adds no empty entry.
    Run run(QStringList args)
    {
        args.replaceInStrings(QStringLiteral("@DB@"), m_fixture->path());
        const test::ProgramRun done = test::RunProgram(QStringLiteral(KALVOR_EXE), args, m_config.path());
        return {done.rc, done.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), done.err};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // The USD row dated 05.01.2009 must not show in any EUR figure.
        m_fixture = std::make_unique<test::TestDatabase>(m_db);
        // EUR: only an opening balance of 2008 (100,00), +20,00 in 2008,
        // +5,00 on 02.01.2009 and -1.359,50 on 05.01.2009.
        for (const char *sql : {
                 "INSERT INTO BLPOCSTANJE (IDSTANJE,GODINA,VALUTA,IZNOS) VALUES (1,2008,'EUR',100)",
                 "INSERT INTO BLPROMET (DATUM,TIP,VALUTA,IZNOS,IDNALOG) VALUES ('2008-06-01',4,'EUR',20,-1)",
                 "INSERT INTO BLPROMET (DATUM,TIP,VALUTA,IZNOS,IDNALOG) VALUES ('2009-01-02',0,'EUR',5,-1)",
                 "INSERT INTO BLPROMET (DATUM,TIP,VALUTA,IZNOS,IDNALOG) VALUES ('2009-01-05',5,'EUR',1359.5,-1)",
                 "INSERT INTO BLPROMET (DATUM,TIP,VALUTA,IZNOS,IDNALOG) VALUES ('2009-01-05',4,'USD',999,-1)",
             })
            VERIFY_DB(m_fixture->exec(QString::fromUtf8(sql)));
        m_fixture->close(); // the program opens the file itself
    }

    void printsTheFigures_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("expected");
        // On 10.01.2009: start-of-year is 100 + 20 = 120.00, the year's movement is 5 − 1359.50 =
        // −1354.50, and before-day is 120 + 5 − 1359.50 = −1234.50.
        QTest::newRow("after the payout") << QStringLiteral("2009-01-10")
                                          << QStringList{"end-of-day\t-1354.50", "year-movement\t-1354.50",
                                                         "before-day\t-1234.50", "start-of-year\t120.00\t20.00"};
        // The date is given day first to show that both formats are accepted. before-day excludes
        // the day itself: 120 + 5 = 125.00, without that day's payout.
        QTest::newRow("the day of the payout, day first") << QStringLiteral("05.01.2009")
                                                          << QStringList{"end-of-day\t-1354.50", "year-movement\t-1354.50",
                                                                         "before-day\t125.00", "start-of-year\t120.00\t20.00"};
        // In the opening year, end-of-day is 100 + 20 = 120.00, and the year's movement is the
        // 20.00 entry alone.
        QTest::newRow("the opening year") << QStringLiteral("2008-12-31")
                                          << QStringList{"end-of-day\t120.00", "year-movement\t20.00",
                                                         "before-day\t120.00", "start-of-year\t0.00\t0.00"};
    }
    void printsTheFigures()
    {
        QFETCH(QString, date);
        QFETCH(QStringList, expected);
        const Run r = run({"--cash-balance", "--currency", "EUR", "--date", date, "--db", "@DB@"});
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        QCOMPARE(r.out, expected);
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("rc");
        QTest::addColumn<QString>("message");
        // 31.02.2009 is not a real date; command-line errors exit 2, while database errors exit 1.
        QTest::newRow("bad date") << QStringList{"--cash-balance", "--currency", "EUR", "--date", "31.02.2009", "--db", "@DB@"}
                                  << 2 << "Neispravna vrijednost opcije --date";
        QTest::newRow("no currency") << QStringList{"--cash-balance", "--date", "2009-01-01", "--db", "@DB@"} << 2
                                     << "Nedostaje opcija --currency";
        // The row has no --db, and what it checks is the refusal of --pdf with this mode.
        QTest::newRow("unknown option") << QStringList{"--cash-balance", "--currency", "EUR", "--date", "2009-01-01",
                                                       "--pdf", "x.pdf"}
                                        << 2 << "ne ide uz --cash-balance";
        QTest::newRow("no such database") << QStringList{"--cash-balance", "--currency", "EUR", "--date", "2009-01-01",
                                                         "--db", "/nonexistent/x.fdb"}
                                          << 1 << "Greška - baza nije dobro konfigurirana!";
    }
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, rc);
        QFETCH(QString, message);
        const Run r = run(args);
        QCOMPARE(r.rc, rc);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // A failure prints nothing on standard output.
        QVERIFY(r.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCashBalanceCli)
#include "tst_cashbalancecli.moc"
