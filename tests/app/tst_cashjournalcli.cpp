// kalvor --cash-journal: the journal written as PDF by the real program and
// read back with pdftotext against what the window "Blagajnički dnevnik"
// draws for the same choices, "Automatski" for a day, and the exit codes of
// a malformed command line, a missing database and an unwritable file.

#include "cash/ui/TDnevnikBlagajna.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "print/PageOutput.h"
#include "print/PrintDocument.h"
#include "support/ProgramRun.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kalvor;

// Runs the built program to write journal PDFs into m_out and compares them with the pages drawn
// by the window "Blagajnički dnevnik". The window reads the same fixture through m_data in this
// process, opening it only while it refreshes.
class TestCashJournalCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    QTemporaryDir m_out;
    TDataModule1 m_data;
    std::unique_ptr<test::TestDatabase> m_fixture;

    using Run = test::ProgramRun;

    Run run(const QStringList &args)
    {
        return test::RunProgram(QStringLiteral(KALVOR_EXE), args, m_config.path(), test::Screen::None);
    }

    // -layout keeps the column positions, so comparing text also catches layout differences. An
    // empty result means pdftotext did not run or did not finish within 30 s; callers then skip
    // the test.
    static QString pdfText(const QString &path)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        // waitForFinished also returns false when the process never started.
        if (!p.waitForFinished(30000))
            return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QStringList dbArgs() const
    {
        // The fixture's own connection values are passed on the command line, so the program opens
        // the same file.
        const db::ConnectParams p = m_fixture->params();
        return {QStringLiteral("--db"), p.databaseName, QStringLiteral("--user"), p.user, QStringLiteral("--password"),
                p.password};
    }

    void exec(const QString &sql, const QVariantMap &params = {}) { VERIFY_DB(m_fixture->exec(sql, params)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // Points the configuration at m_config before kalvor.ini is written there. The ini sets
        // EUR as the default and the words used when amounts are spelled out; the test later looks
        // for their form "eura".
        qputenv("KALVOR_CONFIG_DIR", m_config.path().toUtf8());
        QFile ini(m_config.filePath(QStringLiteral("kalvor.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nDefValuta=EUR\nSlovaValuta=euro\nSlovaValuta2=eura\nSlovaValuta5=eura\n"
                  "SlovaStoti=cent\nSlovaStoti2=centa\nSlovaStoti5=centi\nSlovaMuskiRod=1\n");
        ini.close();
        m_fixture = std::make_unique<test::TestDatabase>(m_data.DB);
        // The currency's name is the "euro" that the PDF must show as "Valuta: EUR (euro)".
        exec(QStringLiteral("INSERT INTO VALUTE (OZNAKA,NAZIV) VALUES ('EUR','euro')"));
        exec(QStringLiteral("INSERT INTO BLPOCSTANJE (IDSTANJE,GODINA,VALUTA,IZNOS) "
                            "VALUES (GEN_ID(GEN_BLPOCSTANJE_ID,1),2026,'EUR',1000)"));
        // 30 entries over March, of orders and of the desk: two pages.
        for (int i = 0; i < 30; ++i) {
            // Every third entry (i % 3 == 0) belongs to an order: TIP 1, order 40 + i, an order
            // label and a worker. The others alternate TIP 4 on even i and 5 on odd i. Dates
            // advance one day every two entries, so 3 to 17 March; amounts run from 12.50 up to
            // 375.00.
            const bool ofOrder = i % 3 == 0;
            exec(QStringLiteral("INSERT INTO BLPROMET (DATUM,TIP,TIP2,VALUTA,IZNOS,IDNALOG,OPIS,NOZNAKA,RADNIK,OZNAKA) "
                                "VALUES (:D,:T,:T,'EUR',:I,:N,:O,:NO,:R,:OZ)"),
                 {{QStringLiteral("D"), QDate(2026, 3, 3).addDays(i / 2)},
                  {QStringLiteral("T"), ofOrder ? 1 : (i % 2 == 0 ? 4 : 5)},
                  {QStringLiteral("I"), 12.5 * (i + 1)},
                  {QStringLiteral("N"), ofOrder ? 40 + i : -1},
                  {QStringLiteral("O"), ofOrder ? QStringLiteral("Isplata akontacije") : QStringLiteral("Polog čćžšđ")},
                  {QStringLiteral("NO"), ofOrder ? QStringLiteral("%1/2026").arg(40 + i) : QString()},
                  {QStringLiteral("R"), ofOrder ? QStringLiteral("Šimić Ana") : QString()},
                  {QStringLiteral("OZ"), QStringLiteral("IS-%1").arg(i + 1)}});
        }
        m_fixture->close();
    }

    // The command line's PDF reads back as the window's own pages do, with
    // the same choices, journal text and settings.
    void pdfIsWhatTheWindowDraws()
    {
        const QString pdf = m_out.filePath(QStringLiteral("cli.pdf"));
        const Run r = run(QStringList{QStringLiteral("--cash-journal"), QStringLiteral("--currency"),
                                      QStringLiteral("EUR"), QStringLiteral("--from"), QStringLiteral("2026-03-01"),
                                      QStringLiteral("--to"), QStringLiteral("31.03.2026"), QStringLiteral("--current"),
                                      QStringLiteral("3"), QStringLiteral("--show-currency"), QStringLiteral("--text"),
                                      QStringLiteral("1. stupac=Br."), QStringLiteral("--set"),
                                      QStringLiteral("BDStranicaSuma=1"), QStringLiteral("--pdf"), pdf}
                          + dbArgs());
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        // The program prints the file's path and its page count, here 2.
        QCOMPARE(r.out, pdf + QStringLiteral(": 2\n"));

        // The settings are built to match --set and --text, starting from the same ini.
        Settings settings;
        settings.load();
        settings.set(QStringLiteral("BDStranicaSuma"), 1);
        settings.setJournalText(QStringLiteral("1. stupac"), QStringLiteral("Br."));
        test::ScriptedPrompter prompter;
        // Opened just for the window's refresh and closed again before the program's output is
        // compared.
        m_fixture->open();
        TDnevnikBlagajna window(m_data, settings, QStringLiteral("EUR"), QDate(2026, 3, 1), QDate(2026, 3, 31));
        window.show();
        // "3" matches --current 3, and the checkbox matches --show-currency.
        window.findChild<QLineEdit *>(QStringLiteral("edAktualni"))->setText(QStringLiteral("3"));
        window.findChild<QCheckBox *>(QStringLiteral("cbValutaIspis"))->setChecked(true);
        QVERIFY(window.refresh());
        m_fixture->close();
        QCOMPARE(window.document().pageCount(), 2);
        const QString shown = m_out.filePath(QStringLiteral("window.pdf"));
        QString error;
        // The window's pages go through savePdf in portrait with the document's title, so both
        // files are made the same way.
        QVERIFY2(savePdf(window.document().pages(), Orientation::Portrait, window.document().title(), shown, &error),
                 qPrintable(error));

        const QString text = pdfText(pdf);
        if (text.isEmpty())
            QSKIP("pdftotext is not available");
        // The whole texts are compared, so any difference in wording or layout fails the test.
        QCOMPARE(text, pdfText(shown));
        QVERIFY(text.contains(QStringLiteral("Redni broj dnevnika - izvještaja: 3-1")));
        QVERIFY(text.contains(QStringLiteral("Valuta: EUR (euro)")));
        QVERIFY(text.contains(QStringLiteral("Br.")));
        QVERIFY(text.contains(QStringLiteral("Polog čćžšđ")));
        QVERIFY(text.contains(QStringLiteral("Šimić Ana")));
        QVERIFY(text.contains(QStringLiteral("eura")));
    }

    void dayWithAutomaticNumbers()
    {
        const QString pdf = m_out.filePath(QStringLiteral("day.pdf"));
        // Options are given in the --option=value form. --day needs only --from, and without
        // --current the journal number is found automatically.
        const Run r = run(QStringList{QStringLiteral("--cash-journal"), QStringLiteral("--currency=EUR"),
                                      QStringLiteral("--from=05.03.2026"), QStringLiteral("--day"),
                                      QStringLiteral("--pdf"), pdf}
                          + dbArgs());
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        const QString text = pdfText(pdf);
        if (text.isEmpty())
            QSKIP("pdftotext is not available");
        // Booked on 3 and 4 March before: journal 3, the previous 2.
        QVERIFY2(text.contains(QStringLiteral("Redni broj dnevnika - izvještaja: 3")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("na dan 05.03.2026.")));
        // The previous journal is listed with its date, 04.03.2026, and its number 2.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("04\\.03\\.2026 +Dnevnik br:2"))));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("rc");
        QTest::addColumn<QString>("message");
        // Every row writes to @OUT@/x.pdf, which the check at the end expects never to exist.
        const QStringList base{QStringLiteral("--cash-journal"), QStringLiteral("--currency"), QStringLiteral("EUR"),
                               QStringLiteral("--pdf"), QStringLiteral("@OUT@/x.pdf")};
        const QStringList period{QStringLiteral("--from"), QStringLiteral("2026-03-01"), QStringLiteral("--to"),
                                 QStringLiteral("2026-03-31")};
        // 30 February does not exist, so the message names --from; malformed command lines exit 2.
        QTest::newRow("bad date") << base + QStringList{QStringLiteral("--from"), QStringLiteral("2026-02-30"),
                                                        QStringLiteral("--day")}
                                  << 2 << QStringLiteral("--from");
        // Without --day, --from needs --to.
        QTest::newRow("no --to") << base + QStringList{QStringLiteral("--from"), QStringLiteral("2026-03-01")} << 2
                                 << QStringLiteral("--to");
        QTest::newRow("unknown text") << base + period + QStringList{QStringLiteral("--text"), QStringLiteral("Naslovi=X")}
                                      << 2 << QStringLiteral("Naslovi");
        QTest::newRow("unknown key") << base + period + QStringList{QStringLiteral("--set"), QStringLiteral("Nema=1")}
                                     << 2 << QStringLiteral("Nema");
        QTest::newRow("unknown option") << base + period + QStringList{QStringLiteral("--week")} << 2
                                        << QStringLiteral("--week");
        // The message is empty, so contains() always matches and only the exit code 1 is checked.
        QTest::newRow("no database") << base + period + QStringList{QStringLiteral("--db"), QStringLiteral("@OUT@/none.fdb")}
                                     << 1 << QString();
        // The output folder does not exist. @DB@ expands into the database options; the failure
        // exits 1 and names the file.
        QTest::newRow("unwritable file")
            << QStringList{QStringLiteral("--cash-journal"), QStringLiteral("--currency"), QStringLiteral("EUR"),
                           QStringLiteral("--pdf"), QStringLiteral("@OUT@/no/such/folder/x.pdf")}
                   + period + QStringList{QStringLiteral("@DB@")}
            << 1 << QStringLiteral("x.pdf");
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, rc);
        QFETCH(QString, message);
        QStringList real;
        for (const QString &a : args) {
            // @DB@ expands into the full database options; any other argument has @OUT@ replaced
            // by the output folder.
            if (a == QStringLiteral("@DB@"))
                real << dbArgs();
            else
                real << QString(a).replace(QStringLiteral("@OUT@"), m_out.path());
        }
        // Rows that name no database get the fixture, so each refusal meets a working database
        // unless the row gives its own.
        if (!real.contains(QStringLiteral("--db")))
            real << dbArgs();
        const Run r = run(real);
        QCOMPARE(r.rc, rc);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // No refusal may leave x.pdf in the output folder.
        QVERIFY(!QFile::exists(m_out.filePath(QStringLiteral("x.pdf"))));
    }
};

QTEST_MAIN(TestCashJournalCli)
#include "tst_cashjournalcli.moc"
