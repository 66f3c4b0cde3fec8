// One local database file opened by several programs at once through the
// embedded engine: a second copy of the program (this test executable run
// again as a child process) and isql-fb save and read while this process
// holds the file; an engine that cannot share the file gives the message
// that the database is in use.

#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/EmbeddedEngine.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kalvor;
using kalvor::test::ScriptedPrompter;
using kalvor::test::TestDatabase;

namespace {

// The child process's part is named by this variable: the database file.
const char *const sharedFileVariable = "KALVOR_TEST_SHARED_FILE";

QStringList currencyCodes(TestDatabase &tdb)
{
    QStringList codes;
    for (const QVariantList &row : tdb.rows(QStringLiteral("SELECT OZNAKA FROM VALUTE ORDER BY OZNAKA")))
        codes << row.value(0).toString();
    return codes;
}

} // namespace

class TestEmbeddedEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void twoProgramsSaveOnOneFile();
    void isqlReadsAndWritesBesideTheProgram();
    void fileHeldByAnEngineThatCannotShareIsInUse();

    // The second program's part; run only as a child of twoProgramsSaveOnOneFile.
    void secondProgramSaves();

private:
    QTemporaryDir m_config;
};

void TestEmbeddedEngine::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("KALVOR_CONFIG_DIR", QFile::encodeName(m_config.path()));
    // The engine configuration is the program's own (a child process takes
    // over its parent's).
    const db::EmbeddedEngineSetup &setup = db::prepareEmbeddedEngine();
    QFile conf(QDir(setup.configFolder).filePath(QStringLiteral("firebird.conf")));
    QVERIFY2(conf.open(QIODevice::ReadOnly), "the program's engine configuration is not in place");
    QVERIFY(conf.readAll().contains("ServerMode = SuperClassic"));
    QVERIFY(QFileInfo(setup.lockFolder).isDir());
}

void TestEmbeddedEngine::twoProgramsSaveOnOneFile()
{
    db::Database database;
    TestDatabase tdb(database);
    VERIFY_DB(tdb.exec(QStringLiteral("INSERT INTO VALUTE (OZNAKA, NAZIV) VALUES ('EUR', 'euro')")));

    // The second program runs while this one keeps the file open.
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(sharedFileVariable), tdb.path());
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QCoreApplication::applicationFilePath(), {QStringLiteral("secondProgramSaves")});
    QVERIFY(second.waitForFinished(60000));
    QVERIFY2(second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0,
             second.readAll().constData());
    QVERIFY(database.isOpen());

    // Its row is here, and this program still saves.
    QCOMPARE(currencyCodes(tdb), (QStringList{QStringLiteral("EUR"), QStringLiteral("USD")}));
    VERIFY_DB(tdb.exec(QStringLiteral("UPDATE VALUTE SET NAZIV = 'američki dolar' WHERE OZNAKA = 'USD'")));
    QCOMPARE(tdb.scalar(QStringLiteral("SELECT NAZIV FROM VALUTE WHERE OZNAKA = 'USD'")).toString(),
             QStringLiteral("američki dolar"));
}

void TestEmbeddedEngine::secondProgramSaves()
{
    const QString path = qEnvironmentVariable(sharedFileVariable);
    if (path.isEmpty())
        QSKIP("the second program's part of twoProgramsSaveOnOneFile");
    // A program as it starts: the data module opens the local file.
    Settings settings;
    settings.set(QStringLiteral("DB"), path);
    settings.set(QStringLiteral("Local"), 1);
    ScriptedPrompter prompter;
    TDataModule1 data;
    QVERIFY2(data.OpenDatabase(settings, prompter), qPrintable(data.lastError()));
    QCOMPARE(data.scalar(QStringLiteral("SELECT NAZIV FROM VALUTE WHERE OZNAKA = 'EUR'")).toString(),
             QStringLiteral("euro"));
    data.execute(QStringLiteral("INSERT INTO VALUTE (OZNAKA, NAZIV) VALUES (:O, :N)"),
                 {{QStringLiteral("O"), QStringLiteral("USD")}, {QStringLiteral("N"), QStringLiteral("dolar")}});
    data.DB.close();
}

void TestEmbeddedEngine::isqlReadsAndWritesBesideTheProgram()
{
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        QSKIP("isql-fb is not installed");
    db::Database database;
    TestDatabase tdb(database);
    VERIFY_DB(tdb.exec(QStringLiteral("INSERT INTO VALUTE (OZNAKA, NAZIV) VALUES ('EUR', 'euro')")));

    // isql-fb started from the program's environment uses its engine setup.
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(isql, {QStringLiteral("-q"), tdb.path()});
    QVERIFY(tool.waitForStarted());
    tool.write("INSERT INTO VALUTE (OZNAKA, NAZIV) VALUES ('CHF', 'franak'); COMMIT;\n"
               "SELECT COUNT(*) FROM VALUTE;\n");
    tool.closeWriteChannel();
    QVERIFY(tool.waitForFinished(60000));
    const QByteArray output = tool.readAll();
    QVERIFY2(tool.exitCode() == 0 && !output.contains("Statement failed"), output.constData());
    QVERIFY2(output.contains(" 2"), output.constData());
    QCOMPARE(currencyCodes(tdb), (QStringList{QStringLiteral("CHF"), QStringLiteral("EUR")}));
}

void TestEmbeddedEngine::fileHeldByAnEngineThatCannotShareIsInUse()
{
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        QSKIP("isql-fb is not installed");
    db::Database database;
    TestDatabase tdb(database);
    const QString path = tdb.path();
    tdb.close();

    // isql-fb with the machine's engine configuration, which opens a file
    // for one process only, keeps the file open.
    QTemporaryDir locks;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("FIREBIRD"));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), locks.path());
    QProcess other;
    other.setProcessEnvironment(env);
    other.setProcessChannelMode(QProcess::MergedChannels);
    other.start(isql, {QStringLiteral("-q"), path});
    QVERIFY(other.waitForStarted());
    other.write("SELECT 'otvoreno' FROM RDB$DATABASE;\n");
    QTRY_VERIFY_WITH_TIMEOUT((other.waitForReadyRead(100), other.peek(4096).contains("otvoreno")), 30000);

    Settings settings;
    settings.set(QStringLiteral("DB"), path);
    settings.set(QStringLiteral("Local"), 1);
    ScriptedPrompter prompter;
    TDataModule1 data;
    QVERIFY(!data.OpenDatabase(settings, prompter));
    QCOMPARE(prompter.messages, QStringList{databaseInUseMessage(path)});

    other.closeWriteChannel();
    QVERIFY(other.waitForFinished(30000));
    // Once the other program has let go, the file opens.
    prompter.messages.clear();
    QVERIFY2(data.OpenDatabase(settings, prompter), qPrintable(data.lastError()));
    QVERIFY(prompter.messages.isEmpty());
    data.DB.close();
}

QTEST_GUILESS_MAIN(TestEmbeddedEngine)
#include "tst_embeddedengine.moc"
