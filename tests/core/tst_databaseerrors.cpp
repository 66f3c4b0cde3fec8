// A database error in a user's action, as the program reports it: what
// happened to the file (cannot be written, disk full, damaged) in Croatian,
// the connection that went away (offered to be opened again), and an
// exception that leaves an event handler, which ends the action and not the
// program.

#include "core/DatabaseErrors.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/ui/GuardedApplication.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace kalvor;
using kalvor::test::ScriptedPrompter;
using kalvor::test::TestDatabase;

namespace {

// Ends the connection of `victim` from another connection to the same file,
// as an administrator (or a server going down) would: every later call of
// the victim fails with "connection shutdown".
void endConnection(db::Database &victim)
{
    db::Transaction own(victim);
    own.start();
    const qint64 id = db::Query(own, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).scalar().toLongLong();
    own.commit();

    db::Database admin;
    admin.open(victim.params());
    db::Transaction t(admin);
    t.start();
    db::Query kill(t, QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"));
    kill.bind(QStringLiteral("ID"), id);
    kill.exec();
    t.commit();
}

// Sets or clears the immutable flag of a file (which even the superuser
// cannot write); false where the file system or the user's rights refuse.
bool setImmutable(const QString &path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// A file system of `bytes` in `folder` for as long as the object lives.
class SmallDisk
{
public:
    SmallDisk(const QString &folder, qint64 bytes) : m_folder(QFile::encodeName(folder))
    {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

} // namespace

class TestDatabaseErrors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void troubleWithTheFileIsNamed_data();
    void troubleWithTheFileIsNamed();
    void fullDiskIsNamed();
    void lostConnectionIsRecognised();
    void reconnectIsOfferedAndOpensAgain_data();
    void reconnectIsOfferedAndOpensAgain();
    void exceptionLeavingAnActionEndsOnlyTheAction_data();
    void exceptionLeavingAnActionEndsOnlyTheAction();

private:
    // A data module connected to a fresh database through the settings.
    void connect(TDataModule1 &data, TestDatabase &file, ScriptedPrompter &prompter);

    QTemporaryDir m_config;
    Settings m_settings;
};

void TestDatabaseErrors::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("KALVOR_CONFIG_DIR", QFile::encodeName(m_config.path()));
}

void TestDatabaseErrors::connect(TDataModule1 &data, TestDatabase &file, ScriptedPrompter &prompter)
{
    file.close();
    m_settings.set(QStringLiteral("DB"), file.path());
    m_settings.set(QStringLiteral("Local"), 1);
    QVERIFY2(data.OpenDatabase(m_settings, prompter), qPrintable(data.lastError()));
}

void TestDatabaseErrors::troubleWithTheFileIsNamed_data()
{
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<int>("cause");
    QTest::newRow("file that cannot be written") << "read-only" << int(db::DbError::Cause::FileNotWritable);
    QTest::newRow("damaged header") << "header" << int(db::DbError::Cause::FileDamaged);
    QTest::newRow("file cut short") << "short" << int(db::DbError::Cause::FileDamaged);
}

// The connect at start (or after the settings) says what is wrong with the
// file, names it and what to do, instead of "baza nije dobro konfigurirana".
void TestDatabaseErrors::troubleWithTheFileIsNamed()
{
    QFETCH(QString, trouble);
    QFETCH(int, cause);
    db::Database scratch;
    TestDatabase file(scratch);
    file.close();
    const QString path = file.path();
    bool immutable = false;
    if (trouble == u"read-only") {
        immutable = setImmutable(path, true);
        if (!immutable) {
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
            if (::access(QFile::encodeName(path).constData(), W_OK) == 0)
                QSKIP("this user writes any file; a read-only file cannot be made");
        }
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        if (trouble == u"header")
            f.write(QByteArray(512, '\x5a'));
        else
            QVERIFY(f.resize(100000));
    }

    m_settings.set(QStringLiteral("DB"), path);
    m_settings.set(QStringLiteral("Local"), 1);
    ScriptedPrompter prompter;
    TDataModule1 data;
    const bool opened = data.OpenDatabase(m_settings, prompter);

    if (immutable)
        setImmutable(path, false);
    QVERIFY(!opened);
    const QString expected = db::DbError::causeMessage(db::DbError::Cause(cause), path);
    QCOMPARE(prompter.messages, QStringList{expected});
    QVERIFY(expected.contains(path));
    if (cause == int(db::DbError::Cause::FileDamaged))
        QVERIFY(expected.contains(QStringLiteral("sigurnosne kopije")));
}

// A write that finds the disk full says so, with the file; nothing of it is
// kept.
void TestDatabaseErrors::fullDiskIsNamed()
{
    db::Database scratch;
    TestDatabase file(scratch);
    file.close();
    const QString folder = file.folder().filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(folder));
    const qint64 size = QFileInfo(file.path()).size();
    SmallDisk disk(folder, size + 256 * 1024);
    if (!disk.mounted())
        QSKIP("a small file system cannot be mounted by this user");
    const QString path = QDir(folder).filePath(QStringLiteral("kalvor.fdb"));
    QVERIFY(QFile::copy(file.path(), path));

    m_settings.set(QStringLiteral("DB"), path);
    m_settings.set(QStringLiteral("Local"), 1);
    ScriptedPrompter prompter;
    TDataModule1 data;
    QVERIFY2(data.OpenDatabase(m_settings, prompter), qPrintable(data.lastError()));
    db::DbError full{QString()};
    try {
        // Text that the engine cannot pack small, a page after another.
        for (int i = 0; i < 100000; ++i)
            data.execute(QStringLiteral("INSERT INTO PARTNERI (IDPARTNER, NAZIV, ADRESA) VALUES (:I, :N, :A)"),
                         {{QStringLiteral("I"), i},
                          {QStringLiteral("N"), QString::number(i * 7919)},
                          {QStringLiteral("A"), QString::number(double(i) / 7.0, 'f', 12).repeated(10).left(150)}});
        QFAIL("the disk never filled");
    } catch (const db::DbError &e) {
        full = e;
    }
    QCOMPARE(full.cause(), db::DbError::Cause::DiskFull);
    QCOMPARE(full.message(), db::DbError::causeMessage(db::DbError::Cause::DiskFull, path));
    QVERIFY(full.message().contains(QStringLiteral("Disk je pun")));
    QVERIFY(!data.IBTransaction1.isActive());
    data.DB.close();
}

void TestDatabaseErrors::lostConnectionIsRecognised()
{
    db::Database scratch;
    TestDatabase file(scratch);
    ScriptedPrompter prompter;
    TDataModule1 data;
    connect(data, file, prompter);
    QVERIFY(!data.DB.isConnectionLost());

    endConnection(data.DB);
    QVERIFY(data.DB.isConnectionLost());
    try {
        data.scalar(QStringLiteral("SELECT COUNT(*) FROM VALUTE"));
        QFAIL("a statement ran on an ended connection");
    } catch (const db::DbError &e) {
        QVERIFY2(e.isConnectionLost(), qPrintable(e.engineMessage()));
        QCOMPARE(e.message(), db::DbError::causeMessage(db::DbError::Cause::ConnectionLost, QString()));
    }
    // The write transaction of the failed statement is gone, not left half.
    QVERIFY(!data.IBTransaction1.isActive());
}

void TestDatabaseErrors::reconnectIsOfferedAndOpensAgain_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("Da: connected again") << true;
    QTest::newRow("Ne: stays without a connection") << false;
}

void TestDatabaseErrors::reconnectIsOfferedAndOpensAgain()
{
    QFETCH(bool, answer);
    db::Database scratch;
    TestDatabase file(scratch);
    ScriptedPrompter prompter;
    TDataModule1 data;
    connect(data, file, prompter);

    // A connection that answers is left alone.
    QVERIFY(!OfferReconnect(data, m_settings, prompter));
    QVERIFY(prompter.questions.isEmpty());

    endConnection(data.DB);
    db::DbError lost{QString()};
    try {
        data.execute(QStringLiteral("INSERT INTO VALUTE (OZNAKA, NAZIV) VALUES ('EUR', 'euro')"));
        QFAIL("a statement ran on an ended connection");
    } catch (const db::DbError &e) {
        lost = e;
    }
    prompter.answers.enqueue(answer);
    ShowDatabaseError(lost, data, m_settings, prompter);
    QCOMPARE(prompter.questions, QStringList{reconnectQuestion()});
    QVERIFY(prompter.messages.isEmpty());
    QCOMPARE(data.DB.isConnectionLost(), !answer);
    if (answer) {
        data.execute(QStringLiteral("INSERT INTO VALUTE (OZNAKA, NAZIV) VALUES ('EUR', 'euro')"));
        QCOMPARE(data.scalar(QStringLiteral("SELECT COUNT(*) FROM VALUTE")).toInt(), 1);
    }
}

void TestDatabaseErrors::exceptionLeavingAnActionEndsOnlyTheAction_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("database error") << "database";
    QTest::newRow("lost connection") << "lost";
    QTest::newRow("other error") << "other";
}

void TestDatabaseErrors::exceptionLeavingAnActionEndsOnlyTheAction()
{
    QFETCH(QString, kind);
    db::Database scratch;
    TestDatabase file(scratch);
    ScriptedPrompter prompter;
    TDataModule1 data;
    connect(data, file, prompter);
    auto *app = qobject_cast<GuardedApplication *>(QCoreApplication::instance());
    QVERIFY(app);
    app->setDatabase(&data, &m_settings);

    // The exception passes through Qt's event handling, which is built
    // without unwinding cleanups: what Qt holds in those frames (the event's
    // points, its guards of the window's widgets) is lost, a few hundred bytes
    // per unexpected error, and is not ours to free.
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler qtFramesLeak;
#endif
    // A window whose button's action fails half-way through a write.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *typed = new QLineEdit(&window);
    auto *button = new QPushButton(QStringLiteral("Snimi"), &window);
    layout->addWidget(typed);
    layout->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, &window, [&] {
        data.IBTransaction1.ensureStarted();
        db::Query(data.IBTransaction1, QStringLiteral("INSERT INTO VALUTE (OZNAKA, NAZIV) VALUES ('CHF', 'franak')"))
            .exec();
        if (kind == u"database")
            db::Query(data.IBTransaction1, QStringLiteral("INSERT INTO NEPOSTOJI (A) VALUES (1)")).exec();
        if (kind == u"lost") {
            endConnection(data.DB);
            db::Query(data.IBTransaction1, QStringLiteral("SELECT COUNT(*) FROM VALUTE")).scalar();
        }
        throw std::runtime_error("neočekivano stanje");
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    typed->setText(QStringLiteral("upisano"));
    prompter.answers.enqueue(true);
    QTest::mouseClick(button, Qt::LeftButton);

    QVERIFY(window.isVisible());
    QCOMPARE(typed->text(), QStringLiteral("upisano"));
    if (kind == u"lost") {
        QCOMPARE(prompter.questions, QStringList{reconnectQuestion()});
        QVERIFY(prompter.messages.isEmpty());
    } else {
        QCOMPARE(prompter.messages.size(), 1);
        if (kind == u"other")
            QCOMPARE(prompter.messages.first(),
                     GuardedApplication::unexpectedErrorMessage(QStringLiteral("neočekivano stanje")));
        else
            QVERIFY2(prompter.messages.first().contains(QStringLiteral("NEPOSTOJI")), qPrintable(prompter.messages.first()));
    }
    // What the failed action wrote is undone.
    QVERIFY(!data.IBTransaction1.isActive());
    QCOMPARE(data.scalar(QStringLiteral("SELECT COUNT(*) FROM VALUTE WHERE OZNAKA = 'CHF'")).toInt(), 0);
    app->setDatabase(nullptr, nullptr);
}

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    TestDatabaseErrors test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_databaseerrors.moc"
