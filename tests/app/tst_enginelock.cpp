// Programs and the engine's shared lock. The engine of every program takes
// the init lock (fb_init) of the lock folder whenever it maps or unmaps the
// shared lock tables; a program that hangs while it holds that lock (one
// stuck at its end, inside the engine) makes every other program's connect
// wait. This test holds the lock itself, as such a program would, in a lock
// folder and with an engine configuration of its own: a waiting connect
// says so after a few seconds, and a termination request ends a program
// whatever its engine does.

#include "core/Settings.h"
#include "core/db/ConnectWaiting.h"
#include "core/db/EmbeddedEngine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace kalvor;

namespace {

// The init lock of a lock folder, held as the engine holds it.
class InitLock
{
public:
    explicit InitLock(const QString &folder)
    {
        m_fd = ::open(QFile::encodeName(QDir(folder).filePath(QStringLiteral("fb_init"))).constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX) == 0;
    }
    ~InitLock() { release(); }
    bool held() const { return m_held; }
    void release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_held = false;
    }

private:
    int m_fd = -1;
    bool m_held = false;
};

bool writeFile(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
}

} // namespace

class TestEngineLock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void commandLineSaysItWaitsForAnotherProgram();
    void terminationEndsAProgramWhateverTheEngineDoes_data();
    void terminationEndsAProgramWhateverTheEngineDoes();

private:
    void start(QProcess &program, const QStringList &args) const;
    bool engineInUse() const;

    QTemporaryDir m_root;
    QString m_locks;
    QString m_engine;
    QString m_database;
    QString m_config;
};

void TestEngineLock::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY(QFile::exists(QStringLiteral(KALVOR_EXE)));
    m_locks = m_root.filePath(QStringLiteral("locks"));
    m_engine = m_root.filePath(QStringLiteral("engine"));
    m_config = m_root.filePath(QStringLiteral("config"));
    for (const QString &folder : {m_locks, m_engine, m_config})
        QVERIFY(QDir().mkpath(folder));
    // The program's own engine configuration, in a folder of the test's.
    const QString machine = QStringLiteral("/etc/firebird/3.0/");
    QVERIFY(writeFile(QDir(m_engine).filePath(QStringLiteral("firebird.conf")),
                      db::embeddedEngineConfiguration(machine + QStringLiteral("firebird.conf"))));
    for (const char *name : {"databases.conf", "plugins.conf"}) {
        const QString own = QString::fromLatin1(name);
        const QByteArray include = QFile::exists(machine + own) ? "include " + QFile::encodeName(machine + own) + '\n'
                                                                : QByteArray();
        QVERIFY(writeFile(QDir(m_engine).filePath(own), include));
    }

    m_database = m_root.filePath(QStringLiteral("k.fdb"));
    QProcess create;
    start(create, {QStringLiteral("--create-db"), m_database});
    QVERIFY(create.waitForFinished(120000));
    QVERIFY2(create.exitCode() == 0, create.readAllStandardError().constData());

    // The program with windows opens that database.
    qputenv("KALVOR_CONFIG_DIR", QFile::encodeName(m_config));
    Settings settings;
    settings.load();
    settings.set(QStringLiteral("DB"), m_database);
    settings.set(QStringLiteral("Local"), 1);
    settings.set(QStringLiteral("AutoStatus"), 0);
    QVERIFY(settings.write());
}

void TestEngineLock::start(QProcess &program, const QStringList &args) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), m_engine);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), m_locks);
    env.insert(QStringLiteral("KALVOR_CONFIG_DIR"), m_config);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(KALVOR_EXE), args);
}

// A program's engine has the database open: its lock table is in the folder.
bool TestEngineLock::engineInUse() const
{
    return !QDir(m_locks).entryList({QStringLiteral("fb_lock_*")}, QDir::Files).isEmpty();
}

void TestEngineLock::commandLineSaysItWaitsForAnotherProgram()
{
    InitLock lock(m_locks);
    QVERIFY(lock.held());
    QProcess upgrade;
    start(upgrade, {QStringLiteral("--upgrade-db"), m_database});
    QVERIFY(upgrade.waitForStarted());
    QByteArray err;
    QTest::qWait(1000);
    err += upgrade.readAllStandardError();
    QVERIFY2(err.isEmpty(), err.constData()); // nothing while the wait is short
    QTRY_VERIFY_WITH_TIMEOUT((err += upgrade.readAllStandardError()).contains("Ctrl+C"), 15000);
    const QString said = QString::fromUtf8(err);
    QVERIFY2(said.contains(db::connectWaitingMessage(m_database)), qPrintable(said));
    QCOMPARE(upgrade.state(), QProcess::Running);

    // Once the other program lets go, the work is done.
    lock.release();
    QVERIFY(upgrade.waitForFinished(60000));
    QCOMPARE(upgrade.exitCode(), 0);
    QVERIFY(upgrade.readAllStandardOutput().contains("Shema baze je a"));
}

void TestEngineLock::terminationEndsAProgramWhateverTheEngineDoes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("stuckAtTheEnd"); // otherwise stuck at its connect
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("withinMs");
    QTest::addColumn<int>("exitCode"); // 128 + SIGTERM: ended by the request
    // The grace time of 5 s, and what a busy machine adds to starting and
    // ending a process.
    const int grace = 5000 + 2500;
    const int atOnce = 2500;
    QTest::newRow("command line at its connect") << QStringList{"--upgrade-db", "DB"} << false << 1 << atOnce << 143;
    QTest::newRow("window at its connect") << QStringList{} << false << 1 << grace << 143;
    QTest::newRow("window at its connect, asked twice") << QStringList{} << false << 2 << atOnce << 143;
    QTest::newRow("window whose engine hangs at the end") << QStringList{} << true << 1 << grace << 143;
}

void TestEngineLock::terminationEndsAProgramWhateverTheEngineDoes()
{
    QFETCH(QStringList, args);
    QFETCH(bool, stuckAtTheEnd);
    QFETCH(int, requests);
    QFETCH(int, withinMs);
    QFETCH(int, exitCode);
    args.replaceInStrings(QStringLiteral("DB"), m_database);

    std::unique_ptr<InitLock> lock;
    if (!stuckAtTheEnd)
        lock = std::make_unique<InitLock>(m_locks);
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    start(program, args);
    QVERIFY(program.waitForStarted());
    if (stuckAtTheEnd) {
        // Connected and upgraded; then the engine's lock is taken, so that
        // closing the connection at the end waits for it.
        QTRY_VERIFY_WITH_TIMEOUT(engineInUse(), 60000);
        QTest::qWait(2000);
        lock = std::make_unique<InitLock>(m_locks);
    } else {
        // Well inside its wait (and past the notice).
        QTest::qWait(4000);
    }
    QVERIFY(lock->held());
    QCOMPARE(program.state(), QProcess::Running);

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < requests; ++i) {
        ::kill(pid_t(program.processId()), SIGTERM);
        QTest::qWait(200);
    }
    const bool ended = program.state() == QProcess::NotRunning || program.waitForFinished(withinMs);
    const qint64 took = clock.elapsed();
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    QVERIFY2(ended, qPrintable(QStringLiteral("still running %1 ms after the request").arg(took)));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    lock.reset();
}

QTEST_GUILESS_MAIN(TestEngineLock)
#include "tst_enginelock.moc"
