// Backup and restore through the engine's services: a generated company
// backed up and restored into a new file holds every row of every table;
// a restore never goes over an existing database unless told to replace it;
// a stopped run leaves nothing half-written. The same through the server.

#include "core/db/DatabaseBackup.h"
#include "core/db/Database.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "support/FbServer.h"
#include "support/GeneratedCompanies.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace kalvor;
using kalvor::test::FbServer;

namespace {

// The SHA-256 of the whole file lets a test prove that a file is byte for byte unchanged. A file
// that cannot be opened hashes to an empty array.
QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class TestDatabaseBackup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    // Holds the company copies, backups and restored databases of every test. Tests reuse fixed
    // names, so they remove earlier files first.
    QTemporaryDir m_dir;
    QString m_company;

    // Every user table of the database with all of its rows.
    static QMap<QString, test::Rows> contents(const db::ConnectParams &params)
    {
        db::Database database;
        // Each call opens its own connection and reads all tables in one transaction.
        database.open(params);
        db::Transaction t(database);
        QMap<QString, test::Rows> tables;
        // RDB$SYSTEM_FLAG 0 or null leaves out the engine's system tables, and a null RDB$VIEW_BLR
        // leaves out views. TRIM drops the blank padding of the fixed-length name column.
        const test::Rows names = test::fetchRows(
            t, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                              "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
        for (const QVariantList &name : names) {
            const QString table = name.first().toString();
            // The name is quoted so that it is used exactly as stored.
            tables.insert(table, test::fetchRows(t, QStringLiteral("SELECT * FROM \"%1\"").arg(table)));
        }
        return tables;
    }

    // The same tables with the same rows in each.
    static void compareContents(const db::ConnectParams &restored, const db::ConnectParams &original)
    {
        const QMap<QString, test::Rows> got = contents(restored);
        const QMap<QString, test::Rows> expected = contents(original);
        // Both databases must have the same table names before their rows are compared.
        QCOMPARE(got.keys(), expected.keys());
        int rows = 0;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QString difference = test::rowDifference(got.value(it.key()), it.value());
            QVERIFY2(difference.isEmpty(), qPrintable(it.key() + QStringLiteral(": ") + difference));
            rows += int(it.value().size());
        }
        // More than 100 rows in total ensures that two empty databases cannot pass as equal.
        QVERIFY2(rows > 100, "the company has rows to compare");
    }

    // A copy of the generated company of its own.
    QString companyCopy(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
        QFile::remove(path);
        if (!QFile::copy(m_company, path))
            return {};
        // Owner read and write make the copy usable by the engine, whatever the permissions of the
        // generated file. An empty path is returned if the copy failed.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    // Uses the SYSDBA user and plain file paths with no host, so the backup runs against local
    // files.
    static db::DatabaseBackup embedded() { return db::DatabaseBackup(QStringLiteral("SYSDBA"), QStringLiteral("masterkey")); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        QVERIFY(m_dir.isValid());
        qputenv("KALVOR_CONFIG_DIR", QFile::encodeName(m_config.path()));
        // One generated company is used for the whole run. Each test works on its own copy so the
        // original stays unchanged.
        m_company = test::generatedCompany(1);
    }

    void backupAndRestoreKeepEveryRow()
    {
        const QString source = companyCopy(QStringLiteral("company.fdb"));
        const QString file = m_dir.filePath(QStringLiteral("company.fbk"));
        const QString restored = m_dir.filePath(QStringLiteral("restored.fdb"));
        QStringList backupLines, restoreLines;
        // The callback gets each progress line, and returning true lets the work go on. Empty
        // lines are not counted.
        VERIFY_DB(embedded().backup(source, file, [&](const QString &line) {
            if (!line.isEmpty())
                backupLines << line;
            return true;
        }));
        QVERIFY(QFileInfo(file).size() > 0);
        // The joined lines are printed if the check fails.
        QVERIFY2(backupLines.size() > 10, qPrintable(backupLines.join(u'\n')));
        VERIFY_DB(embedded().restore(file, restored, false, [&](const QString &line) {
            if (!line.isEmpty())
                restoreLines << line;
            return true;
        }));
        QVERIFY2(restoreLines.size() > 10, qPrintable(restoreLines.join(u'\n')));
        compareContents(test::TestDatabase::connectParams(restored), test::TestDatabase::connectParams(source));
    }

    void restoreKeepsAnExistingDatabaseUnlessReplacing()
    {
        const QString source = companyCopy(QStringLiteral("source.fdb"));
        const QString file = m_dir.filePath(QStringLiteral("source.fbk"));
        VERIFY_DB(embedded().backup(source, file));

        // Another database in the way, with a row the backup does not have.
        db::Database other;
        test::TestDatabase target(other);
        // The row with IDSTANJE 987654 is not in the backup, so it shows whether the old database
        // survived.
        VERIFY_DB(target.exec(QStringLiteral("INSERT INTO BLPOCSTANJE (IDSTANJE,GODINA,VALUTA,IZNOS) "
                                             "VALUES (987654,2001,'XYZ',1)")));
        // It is closed first so that the refusal can only come from the existing file, not from
        // the database being in use.
        target.close();
        const QByteArray before = fileHash(target.path());
        try {
            embedded().restore(file, target.path(), false);
            QFAIL("restored over an existing database");
        } catch (const db::DbError &e) {
            QCOMPARE(e.message(), db::DatabaseBackup::existsMessage(target.path()));
        }
        // The same hash proves that the refused restore did not write to the file at all.
        QCOMPARE(fileHash(target.path()), before);

        // Not while another program has it open: it keeps its row.
        target.open();
        try {
            embedded().restore(file, target.path(), true);
            QFAIL("replaced a database in use");
        } catch (const db::DbError &e) {
            QCOMPARE(e.message(), db::DatabaseBackup::inUseMessage(target.path()));
        }
        QCOMPARE(target.scalar(QStringLiteral("SELECT COUNT(*) FROM BLPOCSTANJE WHERE IDSTANJE = 987654")).toInt(), 1);
        // Once it is closed, the replacing restore succeeds, and the contents then equal the
        // source, without the extra row.
        target.close();

        VERIFY_DB(embedded().restore(file, target.path(), true));
        compareContents(test::TestDatabase::connectParams(target.path()), test::TestDatabase::connectParams(source));
    }

    void stoppingLeavesNothingBehind_data()
    {
        QTest::addColumn<bool>("backup");
        QTest::newRow("backup") << true;
        QTest::newRow("restore") << false;
    }
    void stoppingLeavesNothingBehind()
    {
        QFETCH(bool, backup);
        const QString source = companyCopy(QStringLiteral("stopped.fdb"));
        const QString file = m_dir.filePath(QStringLiteral("stopped.fbk"));
        const QString restored = m_dir.filePath(QStringLiteral("stopped-restored.fdb"));
        // Both rows use the same names, so files left by the other row are removed first.
        QFile::remove(file);
        QFile::remove(restored);
        // A restore needs a complete backup first, made without a stop.
        if (!backup)
            VERIFY_DB(embedded().backup(source, file));
        int lines = 0;
        const auto stopAtThird = [&lines](const QString &) { return ++lines < 3; };
        try {
            if (backup)
                embedded().backup(source, file, stopAtThird);
            else
                embedded().restore(file, restored, false, stopAtThird);
            QFAIL("the work went on after the stop");
        } catch (const db::DbError &e) {
            QCOMPARE(e.message(), db::DatabaseBackup::stoppedMessage());
        }
        // Exactly 3 shows that no line reached the callback after it asked to stop.
        QCOMPARE(lines, 3);
        QVERIFY(!QFileInfo::exists(backup ? file : restored));
        // The engine does not bring it back afterwards.
        QTest::qWait(1000);
        QVERIFY(!QFileInfo::exists(backup ? file : restored));
        // The source is untouched and still opens.
        db::Database again;
        VERIFY_DB(again.open(test::TestDatabase::connectParams(source)));
    }

    void failuresNameTheirCause()
    {
        // No test creates this path, so every operation that reads it must fail.
        const QString missing = m_dir.filePath(QStringLiteral("missing.fdb"));
        // An earlier backup of the name survives a backup that fails, and a
        // replacing restore that fails keeps the database it would replace.
        const QString earlier = m_dir.filePath(QStringLiteral("earlier.fbk"));
        const QString kept = companyCopy(QStringLiteral("kept.fdb"));
        VERIFY_DB(embedded().backup(kept, earlier));
        const QByteArray earlierHash = fileHash(earlier);
        // The failed backup must not truncate or replace the earlier backup file of the same name.
        QVERIFY_THROWS_EXCEPTION(db::DbError, embedded().backup(missing, earlier));
        QCOMPARE(fileHash(earlier), earlierHash);
        const QByteArray keptHash = fileHash(kept);
        const QString notBackup = m_dir.filePath(QStringLiteral("text.fbk"));
        QFile text(notBackup);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("no backup here\n");
        text.close();
        // A file of plain text is not a backup, and the replacing restore must fail before it
        // touches kept.
        QVERIFY_THROWS_EXCEPTION(db::DbError, embedded().restore(notBackup, kept, true));
        QCOMPARE(fileHash(kept), keptHash);
        QVERIFY_THROWS_EXCEPTION(db::DbError, embedded().backup(missing, m_dir.filePath(QStringLiteral("x.fbk"))));
        // A failed backup to a new name leaves no file behind.
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("x.fbk"))));
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 embedded().restore(m_dir.filePath(QStringLiteral("none.fbk")), missing, false));
        // A file that is not a backup.
        QVERIFY_THROWS_EXCEPTION(db::DbError, embedded().restore(notBackup, missing, false));
        QVERIFY(!QFileInfo::exists(missing));
    }

    void throughTheServer()
    {
        KALVOR_REQUIRE_FB_SERVER();
        const FbServer &server = FbServer::instance();
        // The copy is made in a folder the server can reach, and the backup file and restored
        // database go in that same folder.
        test::ServerDatabase place(QStringLiteral("company.fdb"));
        QVERIFY(QFile::copy(m_company, place.path()));
        ::chmod(QFile::encodeName(place.path()).constData(), 0666);
        const QString folder = QFileInfo(place.path()).absolutePath();
        const QString file = folder + QStringLiteral("/company.fbk");
        const QString restored = folder + QStringLiteral("/restored.fdb");

        db::DatabaseBackup backup(server.user(), server.password());
        int lines = 0;
        // Server databases are named as host:path, while the backup file is a plain path in the
        // same folder.
        VERIFY_DB(backup.backup(server.host() + u':' + place.path(), file, [&lines](const QString &) {
            ++lines;
            return true;
        }));
        QVERIFY(lines > 10);
        VERIFY_DB(backup.restore(file, server.host() + u':' + restored, false));
        compareContents(server.params(restored), server.params(place.path()));
        // The server refuses an existing database without replacing.
        QVERIFY_THROWS_EXCEPTION(db::DbError, backup.restore(file, server.host() + u':' + restored, false));
        VERIFY_DB(backup.restore(file, server.host() + u':' + restored, true));
        // A stopped restore leaves no database on the server.
        const QString stopped = folder + QStringLiteral("/stopped.fdb");
        // The callback returns false for the first line, so the restore stops at once.
        QVERIFY_THROWS_EXCEPTION(db::DbError, backup.restore(file, server.host() + u':' + stopped, false,
                                                             [](const QString &) { return false; }));
        QVERIFY(!QFileInfo::exists(stopped));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseBackup)
#include "tst_databasebackup.moc"
