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

class TestPrintOrderCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    QTemporaryDir m_out;
    db::Database m_db;
    std::unique_ptr<test::TestDatabase> m_fixture;

    using Run = test::ProgramRun;

    // No display: writing a PDF needs none.
    Run run(const QStringList &args)
    {
        return test::RunProgram(QStringLiteral(KALVOR_EXE), args, m_config.path(), test::Screen::None);
    }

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
        const db::ConnectParams p = m_fixture->params();
        return {QStringLiteral("--db"), p.databaseName, QStringLiteral("--user"), p.user, QStringLiteral("--password"),
                p.password};
    }

    void exec(const QString &sql) { VERIFY_DB(m_fixture->exec(sql)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        m_fixture = std::make_unique<test::TestDatabase>(m_db);
        QFile ini(m_config.filePath(QStringLiteral("kalvor.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nDefValuta=HRK\nSlovaValuta=HRK\nTvrtka=Prijevoz \xc4\x8c\xc4\x86\xc5\xbd d.o.o.\n");
        ini.close();

        exec(QStringLiteral("INSERT INTO VALUTE (OZNAKA,NAZIV) VALUES ('EUR','euro')"));
        exec(QStringLiteral("INSERT INTO VALUTE (OZNAKA,NAZIV) VALUES ('HRK','kuna')"));
        exec(QStringLiteral("INSERT INTO TECAJ (DATUM, VALUTA, KURS) VALUES ('2026-03-01', 'EUR', 7.5)"));
        exec(QStringLiteral("INSERT INTO DJELATNICI (IDDJ, IMEPREZIME, VOZAC, ZVANJE) VALUES (1, 'Horvat Ivan', 1, "
                            "'vozač')"));
        exec(QStringLiteral("INSERT INTO DJELATNICI (IDDJ, IMEPREZIME, VOZAC) VALUES (2, 'Kovač Marko', 1)"));
        exec(QStringLiteral("INSERT INTO DJELATNICI (IDDJ, IMEPREZIME, VOZAC) VALUES (3, 'Šimić Ana', 0)"));
        exec(QStringLiteral("INSERT INTO VOZILO (IDVOZ, MARKAITIP, OZNAKA, VRSTA) VALUES (1, 'MAN TGX', 'ZG-100-AA', 0)"));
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
        exec(QStringLiteral("INSERT INTO BLPROMET (IDNALOG, DATUM, IZNOS, TIP, RADNIK, VALUTA, OZNAKA, IDRADNIK) "
                            "VALUES (7, '2026-03-01', 1234.56, 1, 'Horvat Ivan', 'HRK', 'IS-1', 1)"));
        exec(QStringLiteral("INSERT INTO BLPROMET (IDNALOG, DATUM, IZNOS, TIP, RADNIK, VALUTA, OZNAKA, IDRADNIK) "
                            "VALUES (7, '2026-03-02', 12.5, 2, 'Horvat Ivan', 'EUR', 'IS-2', 1)"));
        m_fixture->close();
    }

    void completeOrderAsPdf()
    {
        const QString pdf = m_out.filePath(QStringLiteral("complete.pdf"));
        const Run r = run(QStringList{QStringLiteral("--print-order"), QStringLiteral("7"), QStringLiteral("--what"),
                                      QStringLiteral("complete"), QStringLiteral("--pdf"), pdf}
                          + dbArgs() + QStringList{QStringLiteral("--set"), QStringLiteral("NalogVozilaDodatak=0")});
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        const QString text = pdfText(pdf);
        // The vehicle order with its receipts page, then three employees of
        // two pages each.
        QCOMPARE(text.count(QLatin1Char('\f')), 3 + 3 * 2);
        for (const char *expected : {"PUTNI NALOG", "EVIDENCIJA KRETANJA VOZILA", "PREGLED RAČUNA VEZANIH UZ NALOG",
                                     "HLAD", "RAČUN PUTNIH TROŠKOVA", "ND-1", "ND-2", "ND-3", "Šimić Ana",
                                     "OSTAJE ZA ISPLATU - POVRAT", "Čakovec - München"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }

    void vouchersAsPdf()
    {
        const QString pdf = m_out.filePath(QStringLiteral("vouchers.pdf"));
        const Run r = run(QStringList{QStringLiteral("--print-order"), QStringLiteral("7"), QStringLiteral("--what"),
                                      QStringLiteral("vouchers-all"), QStringLiteral("--pdf"), pdf, QStringLiteral("--colour")}
                          + dbArgs());
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        const QString text = pdfText(pdf);
        QCOMPARE(text.count(QLatin1Char('\f')), 2);
        for (const char *expected : {"NALOG BLAGAJNI", "NALOG DEVIZNOJ BLAGAJNI (EUR)", "PUTNA AKONTACIJA",
                                     "ISPLATA DNEVNICA", "Prijevoz ČĆŽ d.o.o.", "1.234,56", "pedesetšest lipa"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("rc");
        const QStringList ok{"--print-order", "7", "--what", "vehicle", "--pdf", "/tmp/x.pdf"};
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
        if (!args.contains(QStringLiteral("--db")))
            args += dbArgs();
        for (QString &a : args) {
            if (a == u"x.pdf")
                a = m_out.filePath(a);
            else if (a == u"DB")
                a = m_fixture->path();
        }
        const Run r = run(args);
        QCOMPARE(r.rc, rc);
        QVERIFY(!r.err.trimmed().isEmpty());
        QVERIFY(!QFile::exists(m_out.filePath(QStringLiteral("x.pdf"))));
        QVERIFY(IsFirebirdDatabaseFile(m_fixture->path()));
    }
};

QTEST_MAIN(TestPrintOrderCli)
#include "tst_printordercli.moc"
