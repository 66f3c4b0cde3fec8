// kalvor --print-order: a stored order's documents written as PDF by the
// real program and read back with pdftotext, and the exit codes of a
// missing order, a missing database and a malformed command line.

#include "core/OutputFile.h"
#include "core/db/Database.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kalvor;

// Runs the built program without a display as kalvor --print-order and checks the PDFs it writes
// and the runs it refuses. initTestCase writes a kalvor.ini into m_config and fills a test
// database with three orders: order 7 with two drivers, a loader, an advance, a receipt and two
// cash entries; order 8, built by insertLongOrder to overflow the forms; and order 9, a vehicle
// with no employee. Each run gets its connection from dbArgs. Successful runs write into m_out and
// are read back with pdftotext, with form feeds counted as page breaks.
class TestPrintOrderCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    // Holds the PDFs the tests write; each test uses its own file name, so one test's output
    // cannot satisfy another test's checks.
    QTemporaryDir m_out;
    db::Database m_db;
    std::unique_ptr<test::TestDatabase> m_fixture;

    using Run = test::ProgramRun;

    // No display: writing a PDF needs none.
    Run run(const QStringList &args)
    {
        // Here m_config itself is the configuration folder, the one where initTestCase writes
        // kalvor.ini.
        return test::RunProgram(QStringLiteral(KALVOR_EXE), args, m_config.path(), test::Screen::None);
    }

    // Returns the PDF's text laid out by columns, or an empty string if pdftotext has not finished
    // within 30 s, so a hang shows up as a failed count or search in the caller.
    QString pdfText(const QString &path)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        if (!p.waitForFinished(30000))
            return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QStringList dbArgs() const
    {
        // The program connects with the same database name, user and password that the fixture
        // used.
        const db::ConnectParams p = m_fixture->params();
        return {QStringLiteral("--db"), p.databaseName, QStringLiteral("--user"), p.user, QStringLiteral("--password"),
                p.password};
    }

    void exec(const QString &sql) { VERIFY_DB(m_fixture->exec(sql)); }

    // Order 8: 40 sections, 30 receipts of which 15 are fuel, advances and a
    // relation longer than any line of the forms.
    static QString longRelation()
    {
        return QStringLiteral("Čakovec - Varaždin - Maribor - Graz - Linz - Passau - Regensburg - Nürnberg - "
                              "Würzburg - Frankfurt am Main - Köln - Aachen - Lüttich - Bruxelles - Gent - Lille - "
                              "Calais - Dover - London - Birmingham - Manchester");
    }
    void insertLongOrder()
    {
        // The relation is put into the SQL literal with arg(); it contains no apostrophe, so the
        // literal stays whole.
        exec(QStringLiteral("INSERT INTO NALOZI (IDNALOG, OZNAKA, MJIZRADE, DATUM, DATUMOBRADE, DATVRIODLASKA, "
                            "DATVRIPOVRATKA, DNEV1IZNOS, DNEV1VAL, VOZILOID, PRIKLJUCNOID, RELACIJA) VALUES (8, "
                            "'8/2026', 'Čakovec', '2026-03-01', '2026-03-10', '2026-03-01 08:00', "
                            "'2026-03-09 21:00', 60, 'EUR', 1, -1, '%1')")
                 .arg(longRelation()));
        exec(QStringLiteral("INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES (8, 1, 'Horvat Ivan', 0)"));
        // Forty sections, five per day: day 1 + i/5 runs from 01 (i 0 to 4) to 08 (i 35 to 39).
        // The odometer, 100000 + 100·i, ends at 103900, so the total distance is 3900 km.
        for (int i = 0; i < 40; ++i)
            exec(QStringLiteral("INSERT INTO DIONICE (IDNALOG, DATUM, STANJEKM, RELACIJA, VOZTERET) VALUES (8, "
                                "'2026-03-%1', %2, 'Mjesto dionice %3', 10)")
                     .arg(1 + i / 5, 2, 10, QLatin1Char('0'))
                     .arg(100000 + 100 * i)
                     .arg(i + 1));
        // Thirty receipts, RN-01 to RN-30: the first is for 12000 and the rest for 100 + i. BENZIN
        // is 1 for even i, which gives the odd numbers RN-01, RN-03 … RN-29, fifteen fuel
        // receipts. The litres are 382.7 for i = 2 (RN-03) and 456.39 otherwise.
        for (int i = 0; i < 30; ++i)
            exec(QStringLiteral("INSERT INTO RACUNI (IDNALOG, DATRAC, IZNOS, VALUTA, NACIN, BENZIN, BROJ, MJESTO, "
                                "UKORIST, BENZINKOL, BENZINKM) VALUES (8, '2026-03-02', %1, 'EUR', 0, %2, 'RN-%3', "
                                "'Graz', 'Autobahnraststätte Steinbock Tankstelle GmbH & Co. KG', %4, %5)")
                     .arg(i == 0 ? 12000 : 100 + i)
                     .arg(i % 2 == 0 ? 1 : 0)
                     .arg(i + 1, 2, 10, QLatin1Char('0'))
                     .arg(i == 2 ? QStringLiteral("382.7") : QStringLiteral("456.39"))
                     .arg(100000 + 100 * i));
        // Three equal advances of 100 EUR, to the same driver on the same day.
        for (int i = 0; i < 3; ++i)
            exec(QStringLiteral("INSERT INTO AKONTACIJA (IDNALOG, IDDJELATNIK, DJELATNIKIME, DATUM, IZNOS, VALUTA) "
                                "VALUES (8, 1, 'Horvat Ivan', '2026-03-01', 100, 'EUR')"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        m_fixture = std::make_unique<test::TestDatabase>(m_db);
        QFile ini(m_config.filePath(QStringLiteral("kalvor.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Sets the accounting currency to HRK and a company name written as UTF-8 bytes;
        // vouchersAsPdf expects that name back on the vouchers.
        ini.write("[General]\nDefValuta=HRK\nSlovaValuta=HRK\nTvrtka=Prijevoz \xc4\x8c\xc4\x86\xc5\xbd d.o.o.\n");
        ini.close();

        exec(QStringLiteral("INSERT INTO VALUTE (OZNAKA,NAZIV) VALUES ('EUR','euro')"));
        exec(QStringLiteral("INSERT INTO VALUTE (OZNAKA,NAZIV) VALUES ('HRK','kuna')"));
        // EUR converts to HRK at 7.5 on the orders' date.
        exec(QStringLiteral("INSERT INTO TECAJ (DATUM, VALUTA, KURS) VALUES ('2026-03-01', 'EUR', 7.5)"));
        exec(QStringLiteral("INSERT INTO DJELATNICI (IDDJ, IMEPREZIME, VOZAC, ZVANJE) VALUES (1, 'Horvat Ivan', 1, "
                            "'vozač')"));
        exec(QStringLiteral("INSERT INTO DJELATNICI (IDDJ, IMEPREZIME, VOZAC) VALUES (2, 'Kovač Marko', 1)"));
        exec(QStringLiteral("INSERT INTO DJELATNICI (IDDJ, IMEPREZIME, VOZAC) VALUES (3, 'Šimić Ana', 0)"));
        exec(QStringLiteral("INSERT INTO VOZILO (IDVOZ, MARKAITIP, OZNAKA, VRSTA) VALUES (1, 'MAN TGX', 'ZG-100-AA', 0)"));
        // Order 7 gets two drivers and one loader below: the three employees whose two-page
        // documents completeOrderAsPdf counts.
        exec(QStringLiteral("INSERT INTO NALOZI (IDNALOG, OZNAKA, MJIZRADE, DATUM, DATUMOBRADE, DATVRIODLASKA, "
                            "DATVRIPOVRATKA, DNEV1IZNOS, DNEV1VAL, VOZILOID, PRIKLJUCNOID, RELACIJA) VALUES (7, "
                            "'7/2026', 'Čakovec', '2026-03-01', '2026-03-10', '2026-03-01 08:00', "
                            "'2026-03-02 21:00', 60, 'EUR', 1, -1, 'Čakovec - München')"));
        exec(QStringLiteral("INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES (7, 1, 'Horvat Ivan', 0)"));
        exec(QStringLiteral("INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES (7, 2, 'Kovač Marko', 1)"));
        exec(QStringLiteral("INSERT INTO UTOVARIVACI (IDNALOG, DJELATNIKID, IMEPREZIME) VALUES (7, 3, 'Šimić Ana')"));
        exec(QStringLiteral("INSERT INTO DIONICE (IDNALOG, DATUM, STANJEKM, RELACIJA) VALUES (7, '2026-03-01', "
                            "100000, 'Čakovec')"));
        exec(QStringLiteral("INSERT INTO DIONICE (IDNALOG, DATUM, STANJEKM, RELACIJA) VALUES (7, '2026-03-02', "
                            "101250, 'München')"));
        exec(QStringLiteral("INSERT INTO AKONTACIJA (IDNALOG, IDDJELATNIK, DJELATNIKIME, DATUM, IZNOS, VALUTA) "
                            "VALUES (7, 1, 'Horvat Ivan', '2026-03-01', 200, 'EUR')"));
        exec(QStringLiteral("INSERT INTO RACUNI (IDNALOG, DATRAC, IZNOS, VALUTA, NACIN, BENZIN, BROJ) VALUES "
                            "(7, '2026-03-01', 300, 'HRK', 0, 2, 'R-77')"));
        // Two cash entries, 1234.56 HRK and 12.5 EUR; vouchersAsPdf looks for "1.234,56" and for
        // the EUR cash order.
        exec(QStringLiteral("INSERT INTO BLPROMET (IDNALOG, DATUM, IZNOS, TIP, RADNIK, VALUTA, OZNAKA, IDRADNIK) "
                            "VALUES (7, '2026-03-01', 1234.56, 1, 'Horvat Ivan', 'HRK', 'IS-1', 1)"));
        exec(QStringLiteral("INSERT INTO BLPROMET (IDNALOG, DATUM, IZNOS, TIP, RADNIK, VALUTA, OZNAKA, IDRADNIK) "
                            "VALUES (7, '2026-03-02', 12.5, 2, 'Horvat Ivan', 'EUR', 'IS-2', 1)"));
        insertLongOrder();
        // An order of a vehicle alone: no employee to print.
        exec(QStringLiteral("INSERT INTO NALOZI (IDNALOG, OZNAKA, MJIZRADE, DATUM, DATUMOBRADE, DATVRIODLASKA, "
                            "DATVRIPOVRATKA, VOZILOID, PRIKLJUCNOID) VALUES (9, '9/2026', 'Čakovec', '2026-03-01', "
                            "'2026-03-10', '2026-03-01 08:00', '2026-03-02 21:00', 1, -1)"));
        // Closed because the program opens the database file itself.
        m_fixture->close();
    }

    void completeOrderAsPdf()
    {
        const QString pdf = m_out.filePath(QStringLiteral("complete.pdf"));
        // NalogVozilaDodatak is set on the command line for this run; the long order's run is
        // given the same setting.
        const Run r = run(QStringList{QStringLiteral("--print-order"), QStringLiteral("7"), QStringLiteral("--what"),
                                      QStringLiteral("complete"), QStringLiteral("--pdf"), pdf}
                          + dbArgs() + QStringList{QStringLiteral("--set"), QStringLiteral("NalogVozilaDodatak=0")});
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        const QString text = pdfText(pdf);
        // The vehicle order with its receipts page, then three employees of
        // two pages each.
        QCOMPARE(text.count(QLatin1Char('\f')), 3 + 3 * 2);
        // Each phrase must appear somewhere in the text, in any order.
        for (const char *expected : {"PUTNI NALOG", "EVIDENCIJA KRETANJA VOZILA", "PREGLED RAČUNA VEZANIH UZ NALOG",
                                     "HLAD", "RAČUN PUTNIH TROŠKOVA", "ND-1", "ND-2", "ND-3", "Šimić Ana",
                                     "OSTAJE ZA ISPLATU - POVRAT", "Čakovec - München"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }

    // Nothing of a long order is left off: every section, every receipt,
    // each fuel row and the totals are in the text of the documents, on
    // continuation sheets where the forms end.
    void longOrderLosesNothing()
    {
        const QString pdf = m_out.filePath(QStringLiteral("long.pdf"));
        const Run r = run(QStringList{QStringLiteral("--print-order"), QStringLiteral("8"), QStringLiteral("--what"),
                                      QStringLiteral("complete"), QStringLiteral("--pdf"), pdf}
                          + dbArgs() + QStringList{QStringLiteral("--set"), QStringLiteral("NalogVozilaDodatak=0")});
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        // The text is read without -layout here, so each section's route ends its own line. The
        // trailing \n in the search keeps "Mjesto dionice 1" from also matching "Mjesto dionice
        // 10" to 19.
        QProcess raw;
        raw.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(raw.waitForFinished(30000));
        const QString text = QString::fromUtf8(raw.readAllStandardOutput());
        QVERIFY(!text.contains(QStringLiteral("i još")));
        const QStringList pages = text.split(QLatin1Char('\f'));
        // Counting page by page means a match can never run across a form feed.
        const auto countIn = [&](const QString &what) {
            int n = 0;
            for (const QString &page : pages)
                n += page.count(what);
            return n;
        };
        // A section's route on the vehicle order and on the expense account.
        for (int i = 1; i <= 40; ++i)
            QVERIFY2(countIn(QStringLiteral("Mjesto dionice %1\n").arg(i)) == 2, qPrintable(QString::number(i)));
        // Every receipt in the vehicle order's overview and the driver's;
        // the fuel receipts once more in the fuel record.
        for (int i = 1; i <= 30; ++i) {
            const QString number = QStringLiteral("RN-%1").arg(i, 2, 10, QLatin1Char('0'));
            // Odd receipt numbers are the fuel receipts, so RN-01 must occur 3 times and RN-02
            // twice.
            QCOMPARE(countIn(number), i % 2 == 1 ? 3 : 2);
        }
        // The amounts with their thousands, the litres with two decimals.
        QVERIFY(text.contains(QStringLiteral("12.000,00")));
        QVERIFY(text.contains(QStringLiteral("382,70")));
        // The totals: km of all sections, the receipts in the accounting
        // currency on both overviews, and the expense account's totals.
        QVERIFY(text.contains(QStringLiteral("Ukupno pređeno km: 3900,00")));
        // Exactly two: one on each receipt overview, the vehicle order's and the driver's.
        QCOMPARE(text.count(QStringLiteral("Ukupno gotovinski (HRK):")), 2);
        QCOMPARE(text.count(QStringLiteral("Ukupno ostala plaćanja (HRK):")), 2);
        for (const char *expected : {"PREGLED TROŠKOVA RAČUNA - PREMA VALUTAMA", "UKUPNO PRIJEVOZNIH TROŠKOVA",
                                     "SVEUKUPNO TROŠKOVI:", "OSTAJE ZA ISPLATU - POVRAT", "3900,00",
                                     "115.012,50"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // The relation whole, word by word, across the front and its
        // continuation.
        for (const QString &word : longRelation().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (word != u"-")
                QVERIFY2(countIn(word) >= 2, qPrintable(word));
        }
    }

    // Order 9 has no driver and no other employee, so both documents have nothing to print.
    void nothingToPrint_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("driver") << QStringLiteral("driver");
        QTest::newRow("employees") << QStringLiteral("employees");
    }
    void nothingToPrint()
    {
        QFETCH(QString, what);
        const QString pdf = m_out.filePath(QStringLiteral("none.pdf"));
        const Run r = run(QStringList{QStringLiteral("--print-order"), QStringLiteral("9"), QStringLiteral("--what"),
                                      what, QStringLiteral("--pdf"), pdf}
                          + dbArgs());
        // Both rows share none.pdf, since neither may create it.
        QCOMPARE(r.rc, 1);
        QVERIFY2(r.err.contains(QStringLiteral("nema se što ispisati")), qPrintable(r.err));
        QVERIFY(!QFile::exists(pdf));
    }

    void vouchersAsPdf()
    {
        const QString pdf = m_out.filePath(QStringLiteral("vouchers.pdf"));
        const Run r = run(QStringList{QStringLiteral("--print-order"), QStringLiteral("7"), QStringLiteral("--what"),
                                      QStringLiteral("vouchers-all"), QStringLiteral("--pdf"), pdf, QStringLiteral("--colour")}
                          + dbArgs());
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        const QString text = pdfText(pdf);
        // The vouchers PDF must extract to exactly two form feeds.
        QCOMPARE(text.count(QLatin1Char('\f')), 2);
        for (const char *expected : {"NALOG BLAGAJNI", "NALOG DEVIZNOJ BLAGAJNI (EUR)", "PUTNA AKONTACIJA",
                                     "ISPLATA DNEVNICA", "Prijevoz ČĆŽ d.o.o.", "1.234,56", "pedesetšest lipa"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("rc");
        // A valid command line; the last two rows each add one bad option to it. Its /tmp path is
        // not rewritten by refusals.
        const QStringList ok{"--print-order", "7", "--what", "vehicle", "--pdf", "/tmp/x.pdf"};
        // Exit 1 is for an order or database that isn't there and for a PDF aimed at the database;
        // exit 2 is for a malformed command line.
        QTest::newRow("unknown order") << QStringList{"--print-order", "99", "--what", "vehicle", "--pdf", "x.pdf"} << 1;
        QTest::newRow("missing database")
            << QStringList{"--print-order", "7", "--what", "vehicle", "--pdf", "x.pdf", "--db", "/nonexistent/x.fdb"}
            << 1;
        QTest::newRow("unknown document") << QStringList{"--print-order", "7", "--what", "all", "--pdf", "x.pdf"} << 2;
        QTest::newRow("no pdf") << QStringList{"--print-order", "7", "--what", "vehicle"} << 2;
        QTest::newRow("id not a number") << QStringList{"--print-order", "x", "--what", "vehicle", "--pdf", "x.pdf"} << 2;
        QTest::newRow("internal not 0 or 1") << ok + QStringList{"--internal", "2"} << 2;
        QTest::newRow("unknown option") << ok + QStringList{"--bogus", "1"} << 2;
        QTest::newRow("over the database") << QStringList{"--print-order", "7", "--what", "vehicle", "--pdf", "DB"} << 1;
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, rc);
        // The connection is appended unless the row brings its own --db, as the missing-database
        // row does.
        if (!args.contains(QStringLiteral("--db")))
            args += dbArgs();
        for (QString &a : args) {
            // Only the exact argument "x.pdf" is moved into m_out, and "DB" becomes the database
            // path.
            if (a == u"x.pdf")
                a = m_out.filePath(a);
            else if (a == u"DB")
                a = m_fixture->path();
        }
        const Run r = run(args);
        QCOMPARE(r.rc, rc);
        // Any non-blank message on stderr passes; its wording is not checked.
        QVERIFY(!r.err.trimmed().isEmpty());
        QVERIFY(!QFile::exists(m_out.filePath(QStringLiteral("x.pdf"))));
        // The "over the database" row must leave the database file still recognised as a Firebird
        // database.
        QVERIFY(IsFirebirdDatabaseFile(m_fixture->path()));
    }
};

// QTEST_MAIN creates a GUI application object, either QApplication or QGuiApplication depending on
// the modules linked.
QTEST_MAIN(TestPrintOrderCli)
#include "tst_printordercli.moc"
