// kalvor --import-rates: the central bank's rate list written into a database
// by the real program.

#include "core/db/Database.h"
#include "support/SourceFiles.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kalvor;

// Runs the built program as kalvor --import-rates on a reference rate list and checks what it
// writes into the TECAJ table. init builds a new test database with five currencies before each
// test and cleanup releases it, so each test starts on a new database. run closes the database
// around each program run and reopens it afterwards, so rates() and scalar queries see what the
// program wrote. importThenImportAgain imports the same list three times to check the report, the
// stored rates and --replace. failuresWriteNothing feeds broken files and bad command lines and
// checks that TECAJ stays empty.
class TestRateImportCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    db::Database m_db;
    std::unique_ptr<test::TestDatabase> m_fixture;

    using Run = test::ProgramRun;

    // The program opens the file itself: the fixture lets go of it meanwhile.
    Run run(const QStringList &args)
    {
        m_fixture->close();
        const Run r = test::RunProgram(QStringLiteral(KALVOR_EXE), args, m_config.path());
        m_fixture->open();
        return r;
    }

    // The reference list comes from the source tree; initTestCase fails if its path is empty.
    QString fixtureList() const { return test::SourcePath(QStringLiteral("tests/reference/data/tecajna-lista.json")); }

    QStringList rates()
    {
        QStringList list;
        for (const QVariantList &row :
             m_fixture->rows(QStringLiteral("SELECT VALUTA, KURS FROM TECAJ ORDER BY VALUTA")))
            list << row.at(0).toString() + u' ' + QString::number(row.at(1).toDouble(), 'f', 7);
        return list;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        QFile ini(m_config.filePath(QStringLiteral("kalvor.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nDefValuta=EUR\n");
        ini.close();
        QVERIFY(!fixtureList().isEmpty());
    }

    void init()
    {
        m_fixture = std::make_unique<test::TestDatabase>(m_db);
        // One named parameter fills both columns with the code. AUD is left out, so the first
        // import must skip it.
        for (const char *code : {"EUR", "USD", "CHF", "GBP", "HUF"})
            VERIFY_DB(m_fixture->exec(QStringLiteral("INSERT INTO VALUTE VALUES (:C,:C)"),
                                      {{QStringLiteral("C"), QString::fromLatin1(code)}}));
    }

    void cleanup() { m_fixture.reset(); }

    void importThenImportAgain()
    {
        const QStringList args{QStringLiteral("--import-rates"), fixtureList(), QStringLiteral("--db"),
                               m_fixture->path()};
        Run r = run(args);
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        // First run: four rates are written and AUD is skipped as not in the currency list.
        QCOMPARE(r.out, QStringLiteral("Tečajna lista: %1\nUpisano tečajeva: 4\nZamijenjeno: 0\nPreskočeno: 1\n"
                                       "  AUD 02.01.2024.: valuta nije u popisu valuta\n")
                            .arg(fixtureList()));
        const QStringList imported{"CHF 1.0756158", "GBP 1.1558956", "HUF 0.0026123", "USD 0.9127419"};
        QCOMPARE(rates(), imported);

        // A rate changed by hand stays unless --replace is given.
        VERIFY_DB(m_fixture->exec(QStringLiteral("UPDATE TECAJ SET KURS=0.9 WHERE VALUTA='USD'")));
        r = run(args);
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        // Second run: nothing is written. The four existing rates plus AUD make the 5 skipped, and
        // USD keeps 0.9.
        QVERIFY(r.out.contains(QStringLiteral("Upisano tečajeva: 0\nZamijenjeno: 0\nPreskočeno: 5\n")));
        QVERIFY(r.out.contains(QStringLiteral("USD 02.01.2024.: tečaj već postoji (0,9000000), nije zamijenjen")));
        QCOMPARE(rates().last(), QStringLiteral("USD 0.9000000"));

        // With --replace, only USD, the one rate that differs, is replaced; the three unchanged
        // rates and AUD make the 4 skipped.
        r = run(args + QStringList{QStringLiteral("--replace")});
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        QVERIFY(r.out.contains(QStringLiteral("Upisano tečajeva: 0\nZamijenjeno: 1\nPreskočeno: 4\n")));
        QCOMPARE(rates(), imported);
    }

    void failuresWriteNothing_data()
    {
        // @LIST is the fixture list, @BAD a list cut short, @DB the database.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("rc");
        QTest::addColumn<QString>("message");

        QTest::newRow("list cut short")
            << QStringList{"--import-rates", "@BAD", "--db", "@DB"} << 1
            << "Datoteka @BAD nije ispravna tečajna lista: datoteka je odrezana";
        QTest::newRow("no such list")
            << QStringList{"--import-rates", "@BAD.nema", "--db", "@DB"} << 1 << "datoteka ne postoji";
        QTest::newRow("no such database")
            << QStringList{"--import-rates", "@LIST", "--db", "@DB.nema"} << 1
            << "Uvoz tečajne liste nije proveden, u bazi se ništa nije promijenilo.";
        // A character device is refused as not a regular file, so the program never reads a stream
        // that has no end.
        QTest::newRow("a device that never ends")
            << QStringList{"--import-rates", "/dev/zero", "--db", "@DB"} << 1
            << "Datoteka /dev/zero nije ispravna tečajna lista: nije obična datoteka";
        // @HUGE and @PICTURE, like @BAD, are files that failuresWriteNothing creates in the
        // settings folder before each run.
        QTest::newRow("200 MB, refused unread")
            << QStringList{"--import-rates", "@HUGE", "--db", "@DB"} << 1
            << "Datoteka @HUGE nije ispravna tečajna lista: datoteka je veća od 10 MB";
        QTest::newRow("a picture")
            << QStringList{"--import-rates", "@PICTURE", "--db", "@DB"} << 1
            << "Datoteka @PICTURE nije ispravna tečajna lista: nije JSON";
        QTest::newRow("no list") << QStringList{"--import-rates"} << 2 << "Uporaba:";
        QTest::newRow("--db without a database") << QStringList{"--import-rates", "@LIST", "--db"} << 2 << "Uporaba:";
        QTest::newRow("unknown option")
            << QStringList{"--import-rates", "@LIST", "--db", "@DB", "--all"} << 2 << "Uporaba:";
        // The settings are read, with --set, before the list or the database.
        QTest::newRow("unknown setting")
            << QStringList{"--import-rates", "@LIST", "--db", "@DB", "--set", "Nema=1"} << 2
            << "Nepoznata postavka: Nema";
        QTest::newRow("two lists")
            << QStringList{"--import-rates", "@LIST", "--import-rates", "@LIST", "--db", "@DB"} << 2 << "Uporaba:";
    }

    void failuresWriteNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(int, rc);
        QFETCH(QString, message);
        QFile list(fixtureList());
        QVERIFY(list.open(QIODevice::ReadOnly));
        const QString bad = QDir(m_config.path()).filePath(QStringLiteral("odrezana.json"));
        QFile cut(bad);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // The first 700 bytes of the real list, which the program must report as a file cut short.
        cut.write(list.readAll().left(700));
        cut.close();
        const QString huge = QDir(m_config.path()).filePath(QStringLiteral("golema.json"));
        QFile hugeFile(huge);
        QVERIFY(hugeFile.open(QIODevice::WriteOnly));
        // 200 MB is past the 10 MB limit named in the expected message.
        QVERIFY(hugeFile.resize(200 * 1024 * 1024)); // sparse: no disk used
        hugeFile.close();
        const QString picture = QDir(m_config.path()).filePath(QStringLiteral("slika.json"));
        QFile pictureFile(picture);
        QVERIFY(pictureFile.open(QIODevice::WriteOnly));
        // The explicit length 16 is needed because the bytes contain zeros; without it, the array
        // would end at the first zero byte.
        pictureFile.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        pictureFile.close();
        // Applied to the arguments and to the expected message alike; "@BAD.nema" and "@DB.nema"
        // become real paths with ".nema" appended, which are files that do not exist.
        const auto place = [&](QString s) {
            return s.replace(QLatin1String("@HUGE"), huge)
                .replace(QLatin1String("@PICTURE"), picture)
                .replace(QLatin1String("@LIST"), fixtureList())
                .replace(QLatin1String("@BAD"), bad)
                .replace(QLatin1String("@DB"), m_fixture->path());
        };
        for (QString &arg : args)
            arg = place(arg);

        const Run r = run(args);
        QCOMPARE(r.rc, rc);
        QVERIFY2(r.err.contains(place(message)), qPrintable(r.err));
        QCOMPARE(r.out, QString());
        // TECAJ must still be empty: init gave this row a new database, so any row here would have
        // been written by the failed run.
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT COUNT(*) FROM TECAJ")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRateImportCli)
#include "tst_rateimportcli.moc"
