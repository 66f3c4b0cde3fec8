#include "core/db/DatabaseBackup.h"

#include "core/db/Database.h"
#include "core/db/Services.h"

#include <QFile>
#include <QFileInfo>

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

void DatabaseBackup::restore(const QString &file, const QString &database, bool replace, const Progress &progress)
{
    const bool local = serverOf(database).isEmpty();
    // The engine refuses too, but in its own words; a local file that is
    // not a database at all is kept as well.
    if (!replace && local && QFileInfo::exists(database))
        throw DbError(existsMessage(database));
    if (local && !QFileInfo::exists(file))
        throw DbError(QStringLiteral("Datoteka sigurnosne kopije ne postoji: %1").arg(file));
    run(false, database, file, replace, progress);
}

// A backup ends when its service is let go of: what it still writes goes to
// a file that is removed. A restore goes on to its end even then, and
// would leave a database behind after the stop, so it is waited for and
// the database it made is dropped.
void DatabaseBackup::stop(ServiceManager &service, bool isBackup, const QString &database)
{
    if (isBackup) {
        service.detach();
        return;
    }
    try {
        QString line;
        while (service.nextLine(line) != ServiceManager::Output::Ended) {
        }
    } catch (const DbError &) {
        return; // the restore failed on its own: nothing was made
    }
    if (serverOf(database).isEmpty())
        return; // the caller removes the local file
    try {
        Database made;
        made.open(ConnectParams{database, m_user, m_password});
        made.drop();
    } catch (const DbError &) {
    }
}

void DatabaseBackup::run(bool isBackup, const QString &database, const QString &file, bool replace,
                         const Progress &progress)
{
    const QString server = serverOf(database);
    const QString path = pathOf(database);
    // What this run writes locally and must not leave half-written.
    const QString written = server.isEmpty() ? (isBackup ? file : path) : QString();
    const auto dropPartial = [&written] {
        if (!written.isEmpty())
            QFile::remove(written);
    };

    ServiceManager service({server, m_user, m_password});
    if (isBackup)
        service.startBackup(path, file);
    else
        service.startRestore(file, path, replace);
    try {
        QString line;
        for (;;) {
            const ServiceManager::Output got = service.nextLine(line);
            if (got == ServiceManager::Output::Ended)
                break;
            if (progress && !progress(line)) {
                stop(service, isBackup, database);
                dropPartial();
                throw DbError(stoppedMessage());
            }
        }
    } catch (const DbError &e) {
        if (e.message() != stoppedMessage())
            dropPartial();
        throw;
    }
}

} // namespace kalvor::db
