#include "core/db/DatabaseBackup.h"

#include "core/db/Database.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "core/db/Services.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kalvor::db {

namespace {

// The colon that ends the host of "host:/path"; -1 for a local path (a
// one-letter drive is not a host).
int hostColon(const QString &database)
{
    const int colon = int(database.indexOf(QLatin1Char(':')));
    return colon <= 1 ? -1 : colon;
}

} // namespace

DatabaseBackup::DatabaseBackup(QString user, QString password)
    : m_user(std::move(user))
    , m_password(std::move(password))
{
}

QString DatabaseBackup::serverOf(const QString &database)
{
    const int colon = hostColon(database);
    return colon < 0 ? QString() : database.left(colon);
}

QString DatabaseBackup::pathOf(const QString &database)
{
    const int colon = hostColon(database);
    return colon < 0 ? database : database.mid(colon + 1);
}

QString DatabaseBackup::stoppedMessage()
{
    return QStringLiteral("Rad je prekinut.");
}

QString DatabaseBackup::existsMessage(const QString &database)
{
    return QStringLiteral("Baza %1 već postoji; vraćanje preko nje traži zamjenu postojeće baze.").arg(database);
}

void DatabaseBackup::backup(const QString &database, const QString &file, const Progress &progress)
{
    run(true, database, file, false, progress);
}

bool DatabaseBackup::databaseExists(const QString &database) const
{
    if (serverOf(database).isEmpty())
        return QFileInfo::exists(database);
    try {
        Database existing;
        existing.open(ConnectParams{database, m_user, m_password});
        return true;
    } catch (const DbError &) {
        return false;
    }
}

void DatabaseBackup::restore(const QString &file, const QString &database, bool replace, const Progress &progress)
{
    // The engine refuses too, but in its own words; a local file that is
    // not a database at all is kept as well.
    if (!replace && databaseExists(database))
        throw DbError(existsMessage(database));
    if (serverOf(database).isEmpty() && !QFileInfo::exists(file))
        throw DbError(QStringLiteral("Datoteka sigurnosne kopije ne postoji: %1").arg(file));
    run(false, database, file, replace, progress);
}

void DatabaseBackup::dropDatabase(const QString &database) const
{
    if (serverOf(database).isEmpty()) {
        QFile::remove(database);
        return;
    }
    try {
        Database made;
        made.open(ConnectParams{database, m_user, m_password});
        made.drop();
    } catch (const DbError &) {
        // Nothing there that could be opened: nothing to drop.
    }
}

namespace {

// Replaces `target` with `part` in one step; false with the reason when the
// system refuses.
bool moveInto(const QString &part, const QString &target, QString &reason)
{
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    reason = QString::fromLocal8Bit(std::strerror(errno));
    QFile::remove(part);
    return false;
}

} // namespace

bool DatabaseBackup::inUse(const QString &database) const
{
    Database existing;
    existing.open(ConnectParams{database, m_user, m_password});
    Transaction t(existing);
    t.start();
    Query q(t, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS "
                              "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"));
    const bool used = q.scalar().toInt() > 0;
    t.commit();
    return used;
}

void DatabaseBackup::run(bool isBackup, const QString &database, const QString &file, bool replace,
                         const Progress &progress)
{
    const QString server = serverOf(database);
    const QString path = pathOf(database);
    const bool local = server.isEmpty();
    const bool existedBefore = !isBackup && replace && databaseExists(database);
    // Locally the work is written beside its file under a name of its own
    // and takes the file's name only when whole: a failure or a stop never
    // costs an earlier backup of that name, nor the database a restore
    // would replace (the engine drops that before it reads the backup).
    // Through a server the engine replaces the database itself.
    const bool ownName = local && (isBackup || existedBefore);
    const QString written = isBackup ? file : path;
    const QString part =
        ownName ? written + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid()) : written;
    const auto dropPartial = [&] {
        if (ownName)
            QFile::remove(part);
        else if (!isBackup && !existedBefore)
            dropDatabase(database);
    };

    ServiceManager service({server, m_user, m_password});
    if (isBackup)
        service.startBackup(path, part);
    else
        service.startRestore(file, part, replace && !ownName);
    bool stopped = false;
    try {
        QString line;
        for (;;) {
            const ServiceManager::Output got = service.nextLine(line);
            if (got == ServiceManager::Output::Ended)
                break;
            if (!stopped && progress && !progress(line)) {
                stopped = true;
                // A backup ends when its service is let go of: what it
                // still writes goes to a file that is removed. A restore
                // runs on to its end even then, so it is waited for and
                // the database it made is dropped.
                if (isBackup) {
                    service.detach();
                    break;
                }
            }
        }
    } catch (const DbError &) {
        dropPartial();
        if (stopped)
            throw DbError(stoppedMessage());
        throw;
    }
    if (stopped) {
        if (existedBefore && !ownName)
            throw DbError(replacedBeforeStopMessage());
        dropPartial();
        throw DbError(stoppedMessage());
    }
    if (!ownName)
        return;
    // A database that another program has open is not replaced under it.
    if (!isBackup) {
        bool used = true;
        try {
            used = inUse(database);
        } catch (const DbError &) {
            used = false; // not a database that opens: nobody uses it
        }
        if (used) {
            dropPartial();
            throw DbError(inUseMessage(database));
        }
    }
    QString reason;
    if (!moveInto(part, written, reason))
        throw DbError(isBackup ? QStringLiteral("Sigurnosna kopija nije zapisana u %1: %2").arg(file, reason)
                               : QStringLiteral("Baza %1 nije zamijenjena: %2").arg(path, reason));
}

QString DatabaseBackup::inUseMessage(const QString &database)
{
    return QStringLiteral("Baza %1 je otvorena u drugom programu; zamjenjuje se tek kad je nitko ne koristi.")
        .arg(database);
}

QString DatabaseBackup::replacedBeforeStopMessage()
{
    return QStringLiteral("Rad je prekinut nakon što je postojeća baza već bila zamijenjena; "
                          "baza je vraćena iz sigurnosne kopije u cijelosti.");
}

} // namespace kalvor::db
