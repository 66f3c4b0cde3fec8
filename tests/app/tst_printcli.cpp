// kalvor --print-employees: the printed list of employees written as PDF by
// the real program, read back with pdftotext.

#include "core/OutputFile.h"
#include "core/db/Database.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kalvor;

// Runs the built program without a display as kalvor --print-employees and checks both the PDF it
// writes and the runs it refuses. initTestCase fills a test database with two employees and then
// closes it, because the program opens the database file itself. writesTheListAsPdf turns the PDF
// back into text with pdftotext and looks for the expected strings one after another. failures
// takes its rows from failures_data and puts real paths in place of the DIR and DB placeholders.
// It then checks the exit code, the stderr message, an empty stdout, that no target PDF exists and
// that the database file is still a Firebird database.
class TestPrintCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    db::Database m_db;
    std::unique_ptr<test::TestDatabase> m_fixture;

    using Run = test::ProgramRun;

    // No display: writing a PDF needs none.
    Run run(const QStringList &args)
    {
        // The program's configuration goes to a "config" folder inside the temporary directory, so
        // the run's settings stay within it.
        return test::RunProgram(QStringLiteral(KALVOR_EXE), args, m_dir.filePath(QStringLiteral("config")),
                                test::Screen::None);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_fixture = std::make_unique<test::TestDatabase>(m_db);
        // Employee 1 fills every column the list prints, so MBR 17, the title, the ID number and
        // the address can all be looked for in the PDF; employee 2 has only a name, a workplace
        // and MBR 0.
        VERIFY_DB(m_fixture->exec(QStringLiteral(
            "INSERT INTO DJELATNICI (IDDJ, IMEPREZIME, RADNOMJESTO, ZVANJE, OSOBNA, ADRESA, MBR, TIP, TIPS) "
            "VALUES (1, 'Šimić Đuro', 'vozač', 'KV vozač', '11223344', 'Ilica 1, Zagreb', 17, 3, 'C+E')")));
        VERIFY_DB(m_fixture->exec(QStringLiteral(
            "INSERT INTO DJELATNICI (IDDJ, IMEPREZIME, RADNOMJESTO, MBR) VALUES (2, 'Babić Ivo', 'skladištar', 0)")));
        m_fixture->close(); // the program opens the file itself
    }

    void writesTheListAsPdf()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed (poppler-utils)");
        const QString pdf = m_dir.filePath(QStringLiteral("djelatnici.pdf"));
        // The --set value is the heading that must come first in the extracted text.
        const Run r = run({QStringLiteral("--print-employees"), QStringLiteral("--pdf"), pdf, QStringLiteral("--db"),
                           m_fixture->path(), QStringLiteral("--set"), QStringLiteral("THead=Prijevoz d.o.o.")});
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        // Two employees fit on one page: the success line must name 1 page and the exact path, and
        // the footer must read "Str. 1 od 1".
        QCOMPARE(r.out, QStringLiteral("PDF je zapisan (1 stranica): %1\n").arg(pdf));
        QProcess p;
        // -layout keeps each printed row's columns on one line; "-" sends the text to pdftotext's
        // stdout instead of a file.
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(60000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        // In order: heading, title, columns, the employees by name, the total, the footer.
        const QStringList expected{QStringLiteral("Prijevoz d.o.o."), QStringLiteral("Popis aktivnih djelatnika"),
                                   QStringLiteral("na dan ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")),
                                   QStringLiteral("Ime i prezime/adresa"), QStringLiteral("Babić Ivo"),
                                   QStringLiteral("17"), QStringLiteral("vozač"), QStringLiteral("11223344"),
                                   QStringLiteral("Šimić Đuro"), QStringLiteral("KV vozač"),
                                   QStringLiteral("Ilica 1, Zagreb"), QStringLiteral("Ukupno djelatnika: 2"),
                                   QStringLiteral("Str. 1 od 1")};
        // from moves past each match, so every string must be found after the previous one; the
        // check fails if, for example, "Šimić Đuro" is printed before "Babić Ivo".
        qsizetype from = 0;
        for (const QString &part : expected) {
            const qsizetype at = text.indexOf(part, from);
            QVERIFY2(at >= 0, qPrintable(part + QStringLiteral(" not found in order in:\n") + text));
            from = at + part.size();
        }
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("rc");
        QTest::addColumn<QString>("message");
        // DIR and DB are placeholders that failures() replaces with the temporary directory and
        // the database path; the "nema" folder is never created.
        QTest::newRow("folder that does not exist")
            << QStringList{"--print-employees", "--pdf", "DIR/nema/popis.pdf", "--db", "DB"} << 1
            << "PDF datoteku DIR/nema/popis.pdf nije moguće zapisati";
        // The database the run reads, and any other thing that is no PDF,
        // stays as it is.
        QTest::newRow("over the database read")
            << QStringList{"--print-employees", "--pdf", "DB", "--db", "DB"} << 1
            << "PDF datoteku DB nije moguće zapisati: to je baza podataka s kojom program radi.";
        QTest::newRow("over a device") << QStringList{"--print-employees", "--pdf", "/dev/full", "--db", "DB"} << 1
                                       << "PDF datoteku /dev/full nije moguće zapisati: to nije obična datoteka.";
        QTest::newRow("over a folder") << QStringList{"--print-employees", "--pdf", "DIR", "--db", "DB"} << 1
                                       << "PDF datoteku DIR nije moguće zapisati: to je mapa.";
        QTest::newRow("missing database") << QStringList{"--print-employees", "--pdf", "DIR/x.pdf", "--db", "DIR/nema.fdb"}
                                          << 1 << "DIR/nema.fdb";
        // Command-line errors exit with 2 and the usage text, while problems found during the run
        // exit with 1.
        QTest::newRow("--pdf without a file") << QStringList{"--print-employees", "--pdf"} << 2 << "Uporaba:";
        QTest::newRow("unknown option") << QStringList{"--print-employees", "--pdf", "DIR/x.pdf", "--verbose", "1"}
                                        << 2 << "Uporaba:";
        QTest::newRow("unknown setting") << QStringList{"--print-employees", "--pdf", "DIR/x.pdf", "--set", "Nema=1"}
                                         << 2 << "Nepoznata postavka: Nema";
    }

    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, rc);
        QFETCH(QString, message);
        // The expected message gets the same substitution as the arguments, so messages that name
        // a path compare against the real one.
        for (QString &arg : args)
            arg.replace(QLatin1String("DIR"), m_dir.path()).replace(QLatin1String("DB"), m_fixture->path());
        message.replace(QLatin1String("DIR"), m_dir.path()).replace(QLatin1String("DB"), m_fixture->path());
        const Run r = run(args);
        QCOMPARE(r.rc, rc);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(r.out, QString());
        // Nothing half-written is left behind.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("x.pdf"))));
        // These are the two target paths the rows could create, and neither may exist after a
        // refused run.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("nema/popis.pdf"))));
        // Rows that aim --pdf at the database must leave the file still recognised as a Firebird
        // database.
        QVERIFY(IsFirebirdDatabaseFile(m_fixture->path()));
    }
};

QTEST_GUILESS_MAIN(TestPrintCli)
#include "tst_printcli.moc"
