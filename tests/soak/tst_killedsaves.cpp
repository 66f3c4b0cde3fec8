// A program killed at any moment of a save, again and again: the next
// program starts at once (nothing in the engine's lock folder holds it), the
// engine's validation finds nothing wrong with the file, and every order is
// either wholly there or not at all, each as its last committed save left it.

#include "SoakWork.h"

#include "core/db/EmbeddedEngine.h"
#include "core/db/Transaction.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace kalvor;

namespace {

// The kills, each after a different time into the saving (ms): the delays
// step through the length of a few saves, so that the kills fall on every
// statement of the new order's save, of a change and of a deletion.
constexpr int kKills = 40;
int delayOf(int kill)
{
    return (kill * 37) % 450;
}

// An action of the saving program: "new", "change" or "delete", the order
// (0 for a new one) and the generation it writes.
struct Action
{
    QString what;
    int id = 0;
    int generation = 0;
};

Action actionOf(const QString &line)
{
    const QStringList parts = line.split(QLatin1Char(' '));
    return {parts.value(1), parts.value(2).toInt(), parts.value(3).toInt()};
}

QMap<int, int> stateOf(const QString &readyLine)
{
    QMap<int, int> state;
    for (const QString &pair : readyLine.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(1))
        state[pair.section(QLatin1Char(':'), 0, 0).toInt()] = pair.section(QLatin1Char(':'), 1).toInt();
    return state;
}

QString text(const QMap<int, int> &state)
{
    QStringList parts;
    for (auto it = state.cbegin(); it != state.cend(); ++it)
        parts << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestKilledSaves : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedAtEveryStepOfASave();

private:
    // Starts the saving program and waits for it to say what is stored.
    bool startSaving(QProcess &program, int run, QString &ready, qint64 &tookMs);

    QTemporaryDir m_root;
    QString m_database;
};

void TestKilledSaves::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY(QFile::exists(QStringLiteral(KALVOR_SOAK_EXE)));
    // A lock folder of the test's own, which the programs it starts inherit.
    const QString locks = m_root.filePath(QStringLiteral("locks"));
    QVERIFY(QDir().mkpath(locks));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(locks));
    qputenv("KALVOR_CONFIG_DIR", QFile::encodeName(m_root.path()));
    QCOMPARE(db::prepareEmbeddedEngine().lockFolder, locks);
    m_database = m_root.filePath(QStringLiteral("k.fdb"));
    QProcess create;
    create.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    create.start(QStringLiteral(KALVOR_SOAK_EXE), {QStringLiteral("--create"), m_database});
    QVERIFY(create.waitForFinished(120000));
    QCOMPARE(create.exitCode(), 0);
}

bool TestKilledSaves::startSaving(QProcess &program, int run, QString &ready, qint64 &tookMs)
{
    QElapsedTimer clock;
    clock.start();
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(KALVOR_SOAK_EXE),
                  {QStringLiteral("--save-loop"), m_database, QString::number(run)});
    while (!program.canReadLine() && program.waitForReadyRead(30000)) {
    }
    tookMs = clock.elapsed();
    ready = QString::fromUtf8(program.readLine()).trimmed();
    return ready.startsWith(QLatin1String("ready"));
}

void TestKilledSaves::killedAtEveryStepOfASave()
{
    QMap<int, int> expected; // the committed generation of every stored order
    std::optional<Action> unfinished; // begun by the killed program, not said to be committed
    int killedInTheMiddle = 0;
    qint64 slowestStart = 0;
    for (int run = 1; run <= kKills + 1; ++run) {
        QProcess program;
        QString ready;
        qint64 took = 0;
        const bool started = startSaving(program, run, ready, took);
        if (!started) {
            program.kill();
            program.waitForFinished();
        }
        QVERIFY2(started, qPrintable(QStringLiteral("run %1: %2").arg(run).arg(ready)));
        slowestStart = std::max(slowestStart, took);
        // A start that waited for what a killed program left would take the
        // engine's lock timeouts.
        QVERIFY2(took < 10000, qPrintable(QStringLiteral("run %1 started after %2 ms").arg(run).arg(took)));

        // What the last killed program was doing is done or not done at all.
        const QMap<int, int> stored = stateOf(ready);
        if (unfinished) {
            const Action &a = *unfinished;
            if (a.what == u"new") {
                for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
                    if (!expected.contains(it.key()) && it.value() == a.generation)
                        expected[it.key()] = a.generation;
                }
            } else if (a.what == u"change") {
                if (stored.value(a.id) == a.generation)
                    expected[a.id] = a.generation;
            } else if (!stored.contains(a.id)) {
                expected.remove(a.id);
            }
        }
        QCOMPARE(text(stored), text(expected));
        if (run > kKills) {
            program.kill();
            program.waitForFinished();
            break;
        }

        QTest::qWait(delayOf(run));
        program.kill(); // SIGKILL
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        // Nothing of the killed program holds the engine's lock folder.
        QVERIFY(!db::engineLockHeldElsewhere());
        unfinished.reset();
        const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split(QLatin1Char('\n'),
                                                                                           Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            const Action a = actionOf(line);
            if (line.startsWith(QLatin1Char('B'))) {
                unfinished = a;
            } else if (line.startsWith(QLatin1Char('C'))) {
                unfinished.reset();
                if (a.what == u"delete")
                    expected.remove(a.id);
                else
                    expected[a.id] = a.generation;
            }
        }
        if (unfinished)
            ++killedInTheMiddle;
    }
    QVERIFY2(killedInTheMiddle >= kKills / 2,
             qPrintable(QStringLiteral("only %1 kills fell inside a save").arg(killedInTheMiddle)));

    // The engine's own validation of every page, record and index. The
    // killed programs left the record versions of their unfinished
    // transactions behind, which the next reader clears; the sweep clears
    // them all first, since this engine's validation takes some of those
    // chains of dead versions for index entries gone missing. Pages a killed
    // program had allocated but not yet linked, and pointer pages that do not
    // list them yet, are warnings, which the validation puts right.
    const auto gfix = [this](const QStringList &args, QString &said) {
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(QStringLiteral("gfix"), args + QStringList{QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                                              QStringLiteral("-password"), QStringLiteral("masterkey"),
                                                              m_database});
        const bool ended = tool.waitForFinished(120000);
        said = QString::fromUtf8(tool.readAll()).trimmed();
        return ended && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    };
    QString said;
    QVERIFY2(gfix({QStringLiteral("-sweep")}, said), qPrintable(said));
    QVERIFY2(gfix({QStringLiteral("-v"), QStringLiteral("-full")}, said), qPrintable(said));
    said.remove(QRegularExpression(QStringLiteral("Summary of validation errors|"
                                                  "Number of (database|pointer|data) page warnings\\s*:\\s*\\d+")));
    QVERIFY2(said.trimmed().isEmpty(), qPrintable(said));

    db::Database database;
    VERIFY_DB(database.open(test::TestDatabase::connectParams(m_database)));
    db::Transaction write(database);
    soak::Integrity found;
    VERIFY_DB(found = soak::CheckIntegrity(write));
    QVERIFY2(found.problems.isEmpty(), qPrintable(found.problems.join(QLatin1Char('\n'))));
    QCOMPARE(text(found.generations), text(expected));
    VERIFY_DB(database.close());
    qInfo("%d kills, %d inside a save; %d orders stored; the slowest start took %lld ms", kKills, killedInTheMiddle,
          int(expected.size()), slowestStart);
}

QTEST_GUILESS_MAIN(TestKilledSaves)
#include "tst_killedsaves.moc"
