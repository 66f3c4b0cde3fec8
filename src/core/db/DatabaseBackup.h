#pragma once

#include "core/db/DbError.h"

#include <QString>
#include <functional>

namespace kalvor::db {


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
    // replaced. Throws DbError on failure; when stopped, DbError with
    // stoppedMessage(). A local file is replaced only by a whole backup, so a
    // failure or a stop leaves it as it was; through a server the server
    // writes the file itself.
    void backup(const QString &database, const QString &file, const Progress &progress = {});

    // Makes `database` from the backup `file`. Without `replace` an
    // existing database is never touched: the restore is refused. A local
    // database is replaced only by a whole restore and only while no other
    // program has it open (inUseMessage()); a failure or a stop keeps it.
    // Through a server the engine replaces it itself, dropping it first. A
    // restore that fails or is stopped leaves no database behind that was
    // not there before. The engine runs a stopped restore on to its end, so
    // the stop takes effect then. Throws DbError.
    void restore(const QString &file, const QString &database, bool replace, const Progress &progress = {});

    // "host" and "/path" of "host:/path"; the host is empty for a local path.
    static QString serverOf(const QString &database);
    static QString pathOf(const QString &database);

    static QString stoppedMessage();
    // A replacing restore stopped after the engine had dropped the old
    // database: it is run to its end and the whole restored one is kept.
    static QString replacedBeforeStopMessage();
    static QString existsMessage(const QString &database);
    static QString inUseMessage(const QString &database);

private:
    bool databaseExists(const QString &database) const;
    bool inUse(const QString &database) const;
    void dropDatabase(const QString &database) const;
    void run(bool isBackup, const QString &database, const QString &file, bool replace, const Progress &progress);

    QString m_user;
    QString m_password;
};

} // namespace kalvor::db
