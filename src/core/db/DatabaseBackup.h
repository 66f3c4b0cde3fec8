#pragma once

#include "core/db/DbError.h"

#include <QString>
#include <functional>

namespace kalvor::db {

class ServiceManager;

// Backup and restore of a whole database through the services of the
// database engine: the embedded engine for a local path ("/path/file.fdb"),
// the server for "host:/path/file.fdb". A backup is taken in one snapshot
// of the database, so work committed by other programs meanwhile is either
// wholly in it or not at all. Through a server both the database and the
// backup file are paths on the server's machine.
class DatabaseBackup
{
public:
    // Told each line of the engine's report as it comes (an empty line when
    // none came for a while); returning false stops the work.
    using Progress = std::function<bool(const QString &line)>;

    DatabaseBackup(QString user, QString password);

    // Writes a backup of `database` into `file`; an existing file is
    // overwritten. Throws DbError on failure; when stopped, a partial local
    // file is removed and DbError with stoppedMessage() is thrown.
    void backup(const QString &database, const QString &file, const Progress &progress = {});

    // Makes `database` from the backup `file`. A stopped restore runs on
    // in the engine to its end and the database it made is then dropped, so
    // the stop takes effect when the engine is done. Without `replace` an existing
    // database is never touched: the restore is refused. A restore that
    // fails or is stopped leaves no partial local database behind (a
    // replaced one is gone then, as the engine drops it first). Throws
    // DbError.
    void restore(const QString &file, const QString &database, bool replace, const Progress &progress = {});

    // "host" and "/path" of "host:/path"; the host is empty for a local path.
    static QString serverOf(const QString &database);
    static QString pathOf(const QString &database);

    static QString stoppedMessage();
    static QString existsMessage(const QString &database);

private:
    void stop(ServiceManager &service, bool isBackup, const QString &database);
    void run(bool isBackup, const QString &database, const QString &file, bool replace, const Progress &progress);

    QString m_user;
    QString m_password;
};

} // namespace kalvor::db
