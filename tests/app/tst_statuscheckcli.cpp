// kalvor --status-check: the periodic status check printed by the real
// program, line for line what the status screen's list shows.

#include "core/TDataModule1.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"
#include "vehicles/StatusCheck.h"
#include "vehicles/StatusCheckModel.h"

#include <QFont>
#include <QTemporaryDir>
#include <QtTest>

using namespace kalvor;

// The tests run the built program as a separate process against one database, which initTestCase
// fills once. The fixture's own connection is closed except while the in-process check reads, so
// the program can open the file.
class TestStatusCheckCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    // The data module whose DB the fixture is built on; its IBTransaction1 feeds the in-process
    // check that each printed list is compared with.
    TDataModule1 m_data;
    std::unique_ptr<test::TestDatabase> m_fixture;
    // The fixed day every record is dated against. It goes to the program as --date 2026-06-10 and
    // to the in-process check as options.today, so both count days from the same day.
    const QDate m_today{2026, 6, 10};

    // One program run: its exit code, its standard output as non-empty lines (the shape
    // screenLines produces), and its standard error, which holds the failure messages.
    struct Run
    {
        int rc = -1;
        QStringList out;
        QString err;
    };

    Run run(QStringList args)
    {
        // The database path exists only once the fixture does, so argument lists carry the
        // placeholder @DB@ and it is swapped in here.
        for (QString &a : args)
            a.replace(QStringLiteral("@DB@"), m_fixture->path());
        // Runs the built program with the given arguments and the temporary directory m_config.
        const test::ProgramRun done = test::RunProgram(QStringLiteral(KALVOR_EXE), args, m_config.path());
        // SkipEmptyParts drops the empty piece after the last newline, so a run that prints
        // nothing gives an empty list, which failures() relies on.
        return {done.rc, done.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), done.err};
    }

    void exec(const QString &sql, const QVariantMap &params = {}) { VERIFY_DB(m_fixture->exec(sql, params)); }

    // Inserts one periodic record. DATUM and DOD are fixed at 5 January 2026 and STANJEKM at
    // 120000, which is why every expected line shows 05.01.2026 and 120000,00. DDO is the day
    // after the dash and the one compared with the days ahead. STANJEKM2 is shown in brackets.
    // ALERT 1 keeps the record out unless all records are asked for.
    void addRecord(int kind, int vehicle, int podtip, const QVariant &ddo, const QVariant &nextKm, const QString &opis2,
                   int alert = 0)
    {
        exec(QStringLiteral("INSERT INTO VEVID (TIP,PODTIP,DATUM,DOD,DDO,STANJEKM,STANJEKM2,OPIS2,VOZILOID,ALERT) "
                            "VALUES (:T,:P,'2026-01-05','2026-01-05 08:00',:DDO,120000,:KM2,:O,:V,:A)"),
             {{"T", kind}, {"P", podtip}, {"DDO", ddo}, {"KM2", nextKm}, {"O", opis2}, {"V", vehicle}, {"A", alert}});
    }
    // Midnight of the day that many days from m_today: in(5) is 15.06.2026 and in(-30) is
    // 11.05.2026, the end days in the expected lines.
    QVariant in(int days) const { return QDateTime(m_today.addDays(days), QTime(0, 0)); }

    // What the status screen's list shows for the same check, with the
    // bold flags of "Datum" and "Kilometri".
    QStringList screenLines(std::optional<PeriodicKind> kind, bool showAll, int days = 7)
    {
        // The options mirror the command line: no kind for -1, the --date day, and the days ahead
        // (7 unless BrojDanaDelta is set).
        StatusCheckOptions options;
        options.kind = kind;
        options.today = m_today;
        options.days = days;
        StatusCheckModel model;
        QString message;
        // Runs the same check the program runs, in process, on the data module's transaction.
        // VisibleDueItems keeps the ALERT-marked record only when showAll is set, as --all does. A
        // failure inside becomes a test failure carrying its message.
        if (!test::succeeds([&] { model.setRows(VisibleDueItems(RunStatusCheck(m_data.IBTransaction1, options), showAll)); },
                            message))
            QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        QStringList lines;
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList cells;
            // Every column up to DoneColumn, then two 0/1 bold flags for the date and the
            // readings, joined by tabs: the same shape as each printed line, e.g. a line ending in
            // NE, 0, 1.
            for (int column = 0; column <= StatusCheckModel::DoneColumn; ++column)
                cells << model.index(row, column).data().toString();
            for (const int column : {int(StatusCheckModel::DateColumn), int(StatusCheckModel::ReadingsColumn)})
                cells << (model.index(row, column).data(Qt::FontRole).value<QFont>().bold() ? "1" : "0");
            lines << cells.join(u'\t');
        }
        return lines;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // Built on m_data's DB, so the in-process check and the program read the same database
        // file.
        m_fixture = std::make_unique<test::TestDatabase>(m_data.DB);
        exec(QStringLiteral("INSERT INTO VOZILO (IDVOZ,MARKAITIP,OZNAKA,VRSTA) VALUES (1,'MAN TGX','ZG-1',0)"));
        exec(QStringLiteral("INSERT INTO VOZILO (IDVOZ,MARKAITIP,OZNAKA,VRSTA) VALUES (2,'Volvo FH','ST 123-AB',0)"));
        exec(QStringLiteral("INSERT INTO NALOZI (IDNALOG,OZNAKA,VOZILOID) VALUES (10,'1/2026',1)"));
        // Only vehicle 1 gets a reading, 149600, through the DIONICE row of its order 10. Vehicle
        // 2 has none, so its line shows 0,00.
        exec(QStringLiteral("INSERT INTO DIONICE (IDNALOG,DATUM,STANJEKM) VALUES (10,'2026-06-01',149600)"));
        // Two services of vehicle 1 by reading. Only the one at 150000, above the current 149600,
        // is among the expected lines of linesOfTheCheck.
        addRecord(0, 1, 0, QVariant(), 150000.0, QStringLiteral("Veliki servis"));
        addRecord(0, 1, 0, QVariant(), 148000.0, QStringLiteral("Passed long ago"));
        // Registrations ending in 5 and 10 days. The first falls within the default 7 days; the
        // second only within BrojDanaDelta=10, which is why that row counts 4 lines instead of 3.
        addRecord(2, 1, 0, in(5), QVariant(), {});
        addRecord(2, 2, 1, in(10), QVariant(), {});
        // Kind 1 records of vehicle 2. The one ended 30 days ago is listed. The one with ALERT 1
        // is listed only with --all, which gives 2 lines for that row.
        addRecord(1, 2, 2, in(-30), QVariant(), {});
        addRecord(1, 2, 0, in(2), QVariant(), {}, 1);
        m_fixture->close(); // the program opens the file itself
    }

    void printsWhatTheScreenLists_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("kind"); // -1 every kind
        QTest::addColumn<bool>("showAll");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("count");
        const QStringList base{"--db", "@DB@", "--date", "2026-06-10"};
        // 3 lines for every kind: the 150000 service, the registration in 5 days and the kind 1
        // record that ended 30 days ago.
        QTest::newRow("every kind") << (QStringList{"--status-check", "-1"} + base) << -1 << false << 7 << 3;
        QTest::newRow("registrations") << (QStringList{"--status-check", "2"} + base) << 2 << false << 7 << 1;
        QTest::newRow("services") << (QStringList{"--status-check", "0"} + base) << 0 << false << 7 << 1;
        QTest::newRow("done ones too") << (QStringList{"--status-check", "1", "--all"} + base) << 1 << true << 7 << 2;
        // BrojDanaDelta=10 given on the command line widens the window, so the in-process check
        // gets days 10 to match.
        QTest::newRow("days ahead from --set")
            << (QStringList{"--status-check", "-1", "--set", "BrojDanaDelta=10"} + base) << -1 << false << 10 << 4;
        // The day in DD.MM.YYYY form must give the same three lines as the ISO form.
        QTest::newRow("day as DD.MM.YYYY")
            << QStringList{"--status-check", "-1", "--db", "@DB@", "--date", "10.06.2026"} << -1 << false << 7 << 3;
    }
    void printsWhatTheScreenLists()
    {
        QFETCH(QStringList, args);
        QFETCH(int, kind);
        QFETCH(bool, showAll);
        QFETCH(int, days);
        const Run r = run(args);
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        QTEST(int(r.out.size()), "count");
        // The connection is opened only for the in-process read and closed again, so the next
        // program run can open the file.
        m_fixture->open();
        const QStringList expected =
            screenLines(kind < 0 ? std::nullopt : std::optional(PeriodicKind(kind)), showAll, days);
        m_fixture->close();
        QCOMPARE(r.out, expected);
    }

    void linesOfTheCheck()
    {
        const Run r = run({"--status-check", "-1", "--db", "@DB@", "--date", "2026-06-10"});
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        // Amounts use a decimal comma. The last two columns are the bold flags: the service's
        // readings on the first line and the registration's end day on the second.
        QCOMPARE(r.out, (QStringList{
                            "ZG-1 MAN TGX\t149600,00\tServis - Veliki servis\t05.01.2026-\t120000,00[150000,00]\tNE\t0\t1",
                            "ZG-1 MAN TGX\t149600,00\tRegistracija [Godišnja registracija]\t05.01.2026-15.06.2026"
                            "\t120000,00\tNE\t1\t0",
                            "ST 123-AB Volvo FH\t0,00\tOsiguranje [Obavezno+kasko]\t05.01.2026-11.05.2026"
                            "\t120000,00\tNE\t0\t0",
                        }));
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("rc");
        QTest::addColumn<QString>("message");
        // An unknown mode ends with the usage text and exit code 2.
        QTest::newRow("no such mode") << QStringList{"--status-check", "3", "--db", "@DB@"} << 2 << "Uporaba";
        // A well-formed but impossible date gets its own message naming --date, while a word that
        // is no date at all (next row) gets the usage text.
        QTest::newRow("no such day") << QStringList{"--status-check", "0", "--date", "2026-02-30", "--db", "@DB@"} << 2
                                     << "Neispravna vrijednost opcije --date";
        QTest::newRow("not a day") << QStringList{"--status-check", "0", "--date", "sutra", "--db", "@DB@"} << 2
                                   << "Uporaba";
        // A --set value that is not a number is refused with a message naming the setting.
        QTest::newRow("a setting that is no number")
            << QStringList{"--status-check", "0", "--set", "BrojKmDelta=puno", "--db", "@DB@"} << 2 << "BrojKmDelta";
        // A database that cannot be opened gives exit code 1, unlike the argument errors, which
        // give 2.
        QTest::newRow("no such database") << QStringList{"--status-check", "0", "--db", "/nonexistent/x.fdb"} << 1
                                          << "Greška - baza nije dobro konfigurirana!";
    }
    void failures()
    {
        QFETCH(QStringList, args);
        const Run r = run(args);
        QTEST(r.rc, "rc");
        // Whatever the failure, nothing goes to standard output; the message is on standard error.
        QVERIFY(r.out.isEmpty());
        QFETCH(QString, message);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }
};

QTEST_MAIN(TestStatusCheckCli)
#include "tst_statuscheckcli.moc"
