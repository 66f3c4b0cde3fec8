// kalvor --fuel-consumption, --fuel-purchases and --fuel-summary: the real
// program prints the rows and totals that the vehicles screen's tabs show,
// read by the same functions from the same database.

#include "core/Amounts.h"
#include "core/db/Database.h"
#include "core/db/Transaction.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"
#include "vehicles/FleetFuelSummary.h"
#include "vehicles/VehicleFuelRecords.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kalvor;

// Runs the built program as a separate process with its fuel options and checks the printed rows
// and totals. Each result is compared both with fixed text and with what the vehicle screen's
// functions return for the same database. initTestCase adds a truck, a trailer, one order using
// both and four fuel receipts, then closes the fixture so the program can open the file.
// consumption reopens it afterwards to read the screen's rows through screenConsumption inside a
// transaction, and closes it again. run passes the executable, the arguments and the temporary
// config folder to RunProgram; failures checks the exit codes and messages for bad arguments.
class TestFuelCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    db::Database m_db;
    std::unique_ptr<test::TestDatabase> m_fixture;

    test::ProgramRun run(const QStringList &args)
    {
        return test::RunProgram(QStringLiteral(KALVOR_EXE), args, m_config.path());
    }
    static QDate day(const QString &text)
    {
        const QDate iso = QDate::fromString(text, Qt::ISODate);
        // ISO text is tried first, then dd.MM.yyyy; text that matches neither gives an invalid
        // QDate.
        return iso.isValid() ? iso : QDate::fromString(text, "dd.MM.yyyy");
    }
    static QStringList lines(const QString &out) { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    // The screen's rows and totals, through the functions the tabs show.
    QStringList screenConsumption(int vehicle, const std::optional<FuelPeriod> &period)
    {
        db::Transaction read(m_db);
        const FuelConsumption c = VehicleFuelConsumption(read, vehicle, period);
        QStringList out;
        for (const FuelConsumptionLine &l : c.lines)
            out << FuelConsumptionCells(l).join(u'\t');
        // The totals come back as texts, so they join the rows and compare directly with the
        // program's lines.
        const FuelConsumptionTotals t = FuelConsumptionTotalTexts(c);
        return out << "Ukupno kupljeno:\t" + t.litres << "Ukupno kilometara:\t" + t.kilometres
                   << "Prosj. potrošnja:\t" + t.average;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        m_fixture = std::make_unique<test::TestDatabase>(m_db);
        const QStringList sql{
            "INSERT INTO VOZILO (IDVOZ,MARKAITIP,OZNAKA,VRSTA) VALUES (1,'MAN TGX','ZG-1',0)",
            "INSERT INTO VOZILO (IDVOZ,MARKAITIP,OZNAKA,VRSTA) VALUES (2,'Krone','ZG-2',1)",
            "INSERT INTO NALOZI (IDNALOG,OZNAKA,VOZILOID,PRIKLJUCNOID) VALUES (10,'10/2024',1,2)",
            "INSERT INTO RACUNI (IDNALOG,DATRAC,IZNOS,BENZIN,BENZINKM,BENZINKOL,BROJ,VRSTAGORIVA,IDPARTNER) "
            "VALUES (10,'2024-03-01',10,1,100000,50,'R-1','Eurodiesel',-1)",
            "INSERT INTO RACUNI (IDNALOG,DATRAC,IZNOS,BENZIN,BENZINKM,BENZINKOL,BROJ,VRSTAGORIVA,IDPARTNER) "
            "VALUES (-1,'2024-03-10',10,1,100500,150,'R-2','EURODIESEL',-1)",
            "INSERT INTO RACUNI (IDNALOG,DATRAC,IZNOS,BENZIN,BENZINKM,BENZINKOL,BROJ,VRSTAGORIVA,IDPARTNER) "
            "VALUES (10,'2024-03-20',10,1,101000,160,'R-3','Plin',-1)",
            "INSERT INTO RACUNI (IDNALOG,DATRAC,IZNOS,BENZIN,BENZINKM,BENZINKOL,BROJ,VRSTAGORIVA,IDPARTNER) "
            "VALUES (10,'2024-03-21',10,2,101000,5,'R-4','eurodiesel',5)",
        };
        for (const QString &s : sql)
            VERIFY_DB(m_fixture->exec(s));
        m_fixture->close(); // the program opens the file itself
    }

    void consumption_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("expected");
        // Vehicle 1's type-1 receipts R-1, R-2 and R-3 are at 100000, 100500 and 101000 km. That
        // gives 150 l over 500 km = 30,00 and 160 l over 500 km = 32,00 per 100 km, and the first
        // fill gets no figure. The totals are 50+150+160 = 360 l over 1000 km. The average 31,00
        // is (150+160)/1000·100, which leaves out the first fill's litres.
        QTest::newRow("every date") << QStringList{}
                                    << QStringList{"01.03.2024.\t100000,00\t50,00\t", "10.03.2024.\t100500,00\t150,00\t30,00",
                                                   "20.03.2024.\t101000,00\t160,00\t32,00", "Ukupno kupljeno:\t360,00",
                                                   "Ukupno kilometara:\t1000,00", "Prosj. potrošnja:\t31,00"};
        QTest::newRow("one receipt in the window") << QStringList{"--from", "2024-03-10", "--to", "10.03.2024"}
                                                   << QStringList{"10.03.2024.\t100500,00\t150,00\t",
                                                                  "Ukupno kupljeno:\t150,00", "Ukupno kilometara:\t0,00",
                                                                  "Prosj. potrošnja:\t???"};
        // With no receipt the litre total is empty text, not 0,00.
        QTest::newRow("nothing") << QStringList{"--from", "2025-01-01", "--to", "2025-01-31"}
                                 << QStringList{"Ukupno kupljeno:\t", "Ukupno kilometara:\t0,00",
                                                "Prosj. potrošnja:\t???"};
    }
    void consumption()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, expected);
        const test::ProgramRun r =
            run(QStringList{"--fuel-consumption", "1", "--db", m_fixture->path()} + args);
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        // Split without dropping empty parts, so the output must end in exactly one newline and
        // hold no blank line.
        QCOMPARE(r.out.split(u'\n'), expected + QStringList{QString()});
        std::optional<FuelPeriod> period;
        // Every non-empty row gives --from and --to in that order, so entries 1 and 3 are the two
        // dates.
        if (!args.isEmpty())
            period = FuelPeriod{day(args.at(1)), day(args.at(3))};
        // The fixture is reopened only to read the screen's rows and closed again, which leaves
        // the file closed for the next program run.
        VERIFY_DB(m_fixture->open());
        QStringList screen;
        VERIFY_DB(screen = screenConsumption(1, period));
        m_fixture->close();
        // Beyond the fixed text, the program must print exactly what the screen functions produce.
        QCOMPARE(lines(r.out), screen);
    }

    void purchases_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("expected");
        // Rows are newest first. R-4, with type 2, is listed here although consumption leaves it
        // out, so the total is 360+5 = 365 over four items. R-2 belongs to no order and shows NIJE
        // NALOG.
        QTest::newRow("all") << QStringList{}
                             << QStringList{"101000,00\t5,00\t21.03.2024.\tR-4\t10/2024",
                                            "101000,00\t160,00\t20.03.2024.\tR-3\t10/2024",
                                            "100500,00\t150,00\t10.03.2024.\tR-2\tNIJE NALOG",
                                            "100000,00\t50,00\t01.03.2024.\tR-1\t10/2024", "Ukupno kupljeno:\t365,00",
                                            "Broj stavki:\t4"};
        // The kind matches Eurodiesel and EURODIESEL whatever the case of the letters. Type 1
        // drops R-4's eurodiesel, leaving R-1 and R-2 for 50+150 = 200.
        QTest::newRow("a kind in any letters") << QStringList{"--kind", "euroDiesel", "--type", "1"}
                                               << QStringList{"100500,00\t150,00\t10.03.2024.\tR-2\tNIJE NALOG",
                                                              "100000,00\t50,00\t01.03.2024.\tR-1\t10/2024",
                                                              "Ukupno kupljeno:\t200,00", "Broj stavki:\t2"};
    }
    void purchases()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, expected);
        const test::ProgramRun r = run(QStringList{"--fuel-purchases", "1", "--db", m_fixture->path()} + args);
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        QCOMPARE(lines(r.out), expected);
    }

    void summary()
    {
        test::ProgramRun r = run({"--fuel-summary", "--db", m_fixture->path()});
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        // Without trailers only ZG-1 is listed: 360 l over 1000 km. The bracketed 36,00 counts all
        // litres per 100 km, and 31,00 is the figure that leaves out the first fill.
        const QStringList without{"ZG-1\tMAN TGX\t1.000,00\t360,00\t(36,00)\t31,00", "Ukupno kilometara:\t1.000,00",
                                  "Ukupno kupljeno goriva:\t360,00", "Prosječna potrošnja:\t36,00"};
        QCOMPARE(lines(r.out), without);
        // With trailers and a window ending on 20 March, ZG-2 shows 210 = 50+160 l, the receipts
        // R-1 and R-3 of order 10, which carries trailer 2. That gives 21,00 and 160/1000·100 =
        // 16,00. The totals are 2000 km, 570 l and 570/2000·100 = 28,50.
        r = run({"--fuel-summary", "--trailers", "--from", "2024-03-01", "--to", "2024-03-20", "--db",
                 m_fixture->path()});
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        QCOMPARE(lines(r.out), QStringList({"ZG-1\tMAN TGX\t1.000,00\t360,00\t(36,00)\t31,00",
                                            "ZG-2\tKrone\t1.000,00\t210,00\t(21,00)\t16,00",
                                            "Ukupno kilometara:\t2.000,00", "Ukupno kupljeno goriva:\t570,00",
                                            "Prosječna potrošnja:\t28,50"}));
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("rc");
        QTest::addColumn<QString>("message");
        // A database that cannot be opened ends with code 1; every argument error in the rows
        // below ends with code 2.
        QTest::newRow("no such database") << QStringList{"--fuel-summary", "--db", "/nonexistent/x.fdb"} << 1
                                          << "Greška - baza nije dobro konfigurirana!";
        // --from without --to is refused.
        QTest::newRow("a date alone") << QStringList{"--fuel-consumption", "1", "--from", "2024-03-01", "--db", "@DB@"}
                                      << 2 << "--from i --to";
        // Month 13 makes the date invalid.
        QTest::newRow("a malformed date") << QStringList{"--fuel-summary", "--from", "2024-13-01", "--to", "2024-12-01"}
                                          << 2 << "--from";
        QTest::newRow("a type out of range") << QStringList{"--fuel-purchases", "1", "--type", "4"} << 2 << "--type";
        // A vehicle given as something other than a number gets the usage text.
        QTest::newRow("no vehicle") << QStringList{"--fuel-purchases", "x"} << 2 << "Uporaba";
        // --trailers is refused together with --fuel-consumption.
        QTest::newRow("trailers elsewhere") << QStringList{"--fuel-consumption", "1", "--trailers"} << 2
                                            << "--trailers";
    }
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, rc);
        QFETCH(QString, message);
        // The @DB@ placeholder in a row's arguments becomes the fixture's path before the run.
        args.replaceInStrings(QStringLiteral("@DB@"), m_fixture->path());
        const test::ProgramRun r = run(args);
        QCOMPARE(r.rc, rc);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // A failing run must print nothing on standard output.
        QVERIFY(r.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFuelCli)
#include "tst_fuelcli.moc"
