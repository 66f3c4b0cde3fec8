// kalvor --backup and --restore: the real program backs a database up and
// restores it into a new file, refuses to restore over an existing one
// without --replace, and exits 0, 1 or 2 as the other modes do.

#include "core/db/Database.h"
#include "core/db/DatabaseBackup.h"
#include "support/FbServer.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace kalvor;

// Runs the built program as a child process against a seeded fixture database. The fixture is
// closed after seeding, so the program opens the file on its own, and every run gets m_config's
// path as its config folder.
class TestBackupCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    db::Database m_db;
    // Created in initTestCase on top of m_db, and kept for its folder and path after its
    // connection is closed.
    std::unique_ptr<test::TestDatabase> m_fixture;

    test::ProgramRun run(const QStringList &args)
    {
        return test::RunProgram(QStringLiteral(KALVOR_EXE), args, m_config.path());
    }
    QString inFolder(const QString &name) const { return m_fixture->folder().filePath(name); }

    static QByteArray fileHash(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened hashes to an empty array. Comparing the hashes before and
        // after shows that a refused restore left the file unchanged byte for byte.
        return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                              : QByteArray();
    }

    // The opening balance that the fixture holds, read from `params`.
    static QVariant marker(const db::ConnectParams &params)
    {
        // Opens a connection of its own to the given file, so the restored copy is checked without
        // m_db. The row 4711 comes from initTestCase; "EUR" comes back only if that row survived
        // the backup and the restore.
        db::Database database;
        database.open(params);
        db::Transaction t(database);
        t.start();
        db::Query q(t, QStringLiteral("SELECT VALUTA FROM BLPOCSTANJE WHERE IDSTANJE = 4711"));
        const QVariant value = q.scalar();
        t.commit();
        return value;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        m_fixture = std::make_unique<test::TestDatabase>(m_db);
        // Row 4711 is the marker that marker() later looks for in every restored copy.
        VERIFY_DB(m_fixture->exec(QStringLiteral(
            "INSERT INTO BLPOCSTANJE (IDSTANJE,GODINA,VALUTA,IZNOS) VALUES (4711,2024,'EUR',12.5)")));
        m_fixture->close(); // the program opens the file itself
    }

    void backsUpAndRestores()
    {
        const QString file = inFolder(QStringLiteral("b.fbk"));
        const QString restored = inFolder(QStringLiteral("restored.fdb"));
        // The outputs are compared whole, trailing newline included.
        test::ProgramRun r = run({"--backup", m_fixture->path(), file});
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        QCOMPARE(r.out, QStringLiteral("Sigurnosna kopija je zapisana: %1\n").arg(file));
        // The restore is given the login explicitly.
        r = run({"--restore", file, restored, "--user", "SYSDBA", "--password", "masterkey"});
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        QCOMPARE(r.out, QStringLiteral("Baza je vraćena: %1\n").arg(restored));
        QCOMPARE(marker(test::TestDatabase::connectParams(restored)), QVariant(QStringLiteral("EUR")));
    }

    void restoresOverAnExistingDatabaseOnlyWithReplace()
    {
        const QString file = inFolder(QStringLiteral("r.fbk"));
        QCOMPARE(run({"--backup", m_fixture->path(), file}).rc, 0);
        // A full-schema copy of the template stands in as the existing target. Its hash taken now
        // is compared after the refusal.
        const QString existing = m_fixture->copyOfTemplate(test::TestDatabase::Schema::Full, QStringLiteral("other.fdb"));
        const QByteArray before = fileHash(existing);
        test::ProgramRun r = run({"--restore", file, existing});
        // Refusal exits 1, and the message names both the file and the --replace option.
        QCOMPARE(r.rc, 1);
        QVERIFY2(r.err.contains(db::DatabaseBackup::existsMessage(existing)), qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("--replace")), qPrintable(r.err));
        QCOMPARE(fileHash(existing), before);
        // With --replace the same command succeeds, and the file then holds the fixture's marker.
        r = run({"--restore", file, existing, "--replace"});
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        QCOMPARE(marker(test::TestDatabase::connectParams(existing)), QVariant(QStringLiteral("EUR")));
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("rc");
        QTest::addColumn<QString>("message");
        // Rows that reach a missing file exit 1; malformed command lines, such as a missing second
        // path or --replace with --backup, exit 2.
        QTest::newRow("no such database") << QStringList{"--backup", "@DIR@/none.fdb", "@DIR@/none.fbk"} << 1
                                          << QStringLiteral("Sigurnosna kopija nije izrađena: ");
        QTest::newRow("no such backup") << QStringList{"--restore", "@DIR@/none.fbk", "@DIR@/new.fdb"} << 1
                                        << QStringLiteral("Baza nije vraćena: ");
        QTest::newRow("the file missing") << QStringList{"--backup", "@DIR@/none.fdb"} << 2
                                          << QStringLiteral("Nedostaje vrijednost opcije --backup.");
        QTest::newRow("replace is not for a backup") << QStringList{"--backup", "a.fdb", "b.fbk", "--replace"} << 2
                                                     << QStringLiteral("Opcija --replace ne ide uz --backup.");
    }
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, rc);
        QFETCH(QString, message);
        // The @DIR@ placeholder becomes the fixture's folder when the row is run.
        args.replaceInStrings(QStringLiteral("@DIR@"), m_fixture->folder().path());
        const test::ProgramRun r = run(args);
        QCOMPARE(r.rc, rc);
        QVERIFY2(r.err.startsWith(message), qPrintable(r.err));
        // No failing row may leave a backup or a restored file behind.
        QVERIFY(!QFileInfo::exists(inFolder(QStringLiteral("none.fbk"))));
        QVERIFY(!QFileInfo::exists(inFolder(QStringLiteral("new.fdb"))));
    }

    void throughTheServer()
    {
        KALVOR_REQUIRE_FB_SERVER();
        const test::FbServer &server = test::FbServer::instance();
        test::ServerDatabase place(QStringLiteral("source.fdb"));
        // The copy is made readable and writable by everyone right after, so the server process
        // can open it whatever user it runs as.
        QVERIFY(QFile::copy(m_fixture->path(), place.path()));
        ::chmod(QFile::encodeName(place.path()).constData(), 0666);
        const QString folder = QFileInfo(place.path()).absolutePath();
        const QString file = folder + QStringLiteral("/s.fbk");
        const QString restored = folder + QStringLiteral("/restored.fdb");
        const QStringList login{"--user", server.user(), "--password", server.password()};
        // The database is named as host:path, so backup and restore go through the server, with
        // the server's login appended.
        test::ProgramRun r = run(QStringList{"--backup", server.host() + u':' + place.path(), file} + login);
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        r = run(QStringList{"--restore", file, server.host() + u':' + restored} + login);
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        QCOMPARE(marker(server.params(restored)), QVariant(QStringLiteral("EUR")));
        // The server's own refusal of an existing database.
        r = run(QStringList{"--restore", file, server.host() + u':' + restored} + login);
        // The server's refusal exits 1, as the local refusal does.
        QCOMPARE(r.rc, 1);
    }
};

QTEST_GUILESS_MAIN(TestBackupCli)
#include "tst_backupcli.moc"
