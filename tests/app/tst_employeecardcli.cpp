// kalvor --employee-card: the employee card printed by the real program from
// a database the test fills with SQL, and its printout as PDF.

#include "core/db/Database.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kalvor;

// Runs the built program as a separate process and checks the employee card it prints from a
// database that initTestCase fills with SQL. initTestCase writes an ini with EUR as the default
// currency into a temporary config folder. It then inserts one employee, one travel order with two
// odometer readings, a price per kilometre, a cash receipt, an advance and two other payments, and
// closes the fixture. Each test calls run, which hands the executable, its arguments and that
// config folder to RunProgram. The tests check the printed lines, a PDF read back through
// pdftotext, and the exit codes and messages for bad input.
class TestEmployeeCardCli : public QObject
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

    Run run(const QStringList &args)
    {
        const test::ProgramRun done = test::RunProgram(QStringLiteral(KALVOR_EXE), args, m_config.path());
        // Standard output is split into lines with empty ones dropped, so a closing newline adds
        // no empty entry. Standard error stays whole for the contains checks in failures.
        return {done.rc, done.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), done.err};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        m_fixture = std::make_unique<test::TestDatabase>(m_db);
        QFile ini(m_config.filePath(QStringLiteral("kalvor.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nDefValuta=EUR\n");
        ini.close();
        const QStringList statements{
            "INSERT INTO DJELATNICI (IDDJ, IMEPREZIME, VOZAC) VALUES (1, 'Horvat Ivan', 1)",
            "INSERT INTO NALOZI (IDNALOG, OZNAKA, DATUMOBRADE) VALUES (7, '7/2026', '2026-03-10')",
            "INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES (7, 1, 'Horvat Ivan', 0)",
            "INSERT INTO DIONICE (IDNALOG, DATUM, STANJEKM) VALUES (7, '2026-03-01', 100000)",
            "INSERT INTO DIONICE (IDNALOG, DATUM, STANJEKM) VALUES (7, '2026-03-02', 101250)",
            "INSERT INTO OBRACUN (IDNALOG, VALUTAKM, CIJENAKM) VALUES (7, 'EUR', 0.18)",
            "INSERT INTO RACUNI (IDNALOG, DATRAC, IZNOS, VALUTA, NACIN) VALUES (7, '2026-03-01', 300, 'EUR', 0)",
            "INSERT INTO AKONTACIJA (IDNALOG, IDDJELATNIK, DJELATNIKIME, DATUM, IZNOS, VALUTA) "
            "VALUES (7, 1, 'Horvat Ivan', '2026-03-01', 1000, 'EUR')",
            "INSERT INTO ADPROMET (IDAP, DATUM, IZNOS, TIP, IDRADNIK, OPIS, VALUTA) "
            "VALUES (1, '2026-02-01', 100, 4, 1, 'Povrat', 'EUR')",
            "INSERT INTO ADPROMET (IDAP, DATUM, IZNOS, TIP, IDRADNIK, OPIS, VALUTA) "
            "VALUES (2, '2026-03-05', 30, 5, 1, 'Isplata', 'EUR')",
        };
        for (const QString &sql : statements)
            VERIFY_DB(m_fixture->exec(sql));
        m_fixture->close(); // the program opens the file itself
    }

    // The period leaves out the payment of February, never the order's rows.
    void printsTheCard()
    {
        // The from date is given in ISO form and the to date as dd.MM.yyyy, so both forms must be
        // accepted. The kilometre row is 101250 − 100000 = 1250 km at 0.18 = 225,00. Stanje 445,00
        // is the 1.000,00 advance less 30 + 300 + 225 = 555,00.
        const Run r = run({"--employee-card", "1", "--from", "2026-03-01", "--to", "31.03.2026", "--db",
                           m_fixture->path()});
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        QCOMPARE(r.out, (QStringList{
                            "1\tN:7/2026 Akontacija\t01.03.2026.\t1.000,00\t\tEUR",
                            "2\tIsplata\t05.03.2026.\t\t30,00\tEUR",
                            "3\tN:7/2026 Gotovinski računi\t10.03.2026.\t\t300,00\tEUR",
                            "4\tN:7/2026 Kilometri (1250,00)\t10.03.2026.\t\t225,00\tEUR",
                            "Stanje:\t445,00\t1.000,00\t555,00\tEUR",
                            "Ukupno:\t445,00\tEUR",
                        }));
    }

    void writesThePrintout()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("kartica.pdf"));
        const Run r = run({"--employee-card", "1", "--from", "2026-01-01", "--to", "2026-12-31", "--pdf", pdf, "--db",
                           m_fixture->path()});
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        // Seven lines, one more than the March run, because the whole year also takes in the
        // February Povrat row.
        QCOMPARE(r.out.size(), 7);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        // waitForStarted returns false when pdftotext cannot be run, and the test is then skipped
        // rather than failed. The "-" argument makes pdftotext write the text to standard output.
        if (!text.waitForStarted())
            QSKIP("pdftotext is not installed");
        QVERIFY(text.waitForFinished());
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        // Povrat of 100 adds to the advance's side, so the year's balance is 1000 + 100 − 555 =
        // 545,00 instead of March's 445,00.
        for (const char *expected : {"Kartica vozača", "Horvat Ivan", "01.01.2026 - 31.12.2026", "Povrat", "545,00"})
            QVERIFY2(printed.contains(QString::fromUtf8(expected)), expected);
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("rc");
        QTest::addColumn<QString>("message");
        // A missing employee ends with code 1 and an invalid option value with code 2. @DB@ is
        // replaced with the fixture's path in failures.
        QTest::newRow("no such employee") << QStringList{"--employee-card", "9", "--from", "2026-01-01", "--to",
                                                         "2026-01-31", "--db", "@DB@"}
                                          << 1 << "Nema djelatnika s brojem 9.";
        // 31 February is not a real day, so the --from value is rejected.
        QTest::newRow("no such day") << QStringList{"--employee-card", "1", "--from", "31.02.2026", "--to",
                                                    "2026-03-31", "--db", "@DB@"}
                                     << 2 << "Neispravna vrijednost opcije --from";
    }

    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, rc);
        QFETCH(QString, message);
        args.replaceInStrings(QStringLiteral("@DB@"), m_fixture->path());
        const Run r = run(args);
        QCOMPARE(r.rc, rc);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // A failing run must print nothing on standard output.
        QVERIFY(r.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEmployeeCardCli)
#include "tst_employeecardcli.moc"
