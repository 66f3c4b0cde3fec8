/*
 * Implements the backup and restore modes of the command line. Each takes its database (and file)
 * from the mode's own values, logs in through `StartCommand` without any --set pairs or --db, then
 * hands the login's user and password to `db::DatabaseBackup`. A failed login returns its exit
 * code unchanged; an engine failure is printed to `err` and gives 1, success prints the written
 * file or restored database and gives 0.
 */
#include "BackupCommands.h"

#include "CommandConnection.h"
#include "CommandLine.h"

#include "core/Settings.h"
#include "core/db/DatabaseBackup.h"

using namespace kalvor;

namespace {

// The login of the mode: the defaults of --db's connection, or --user and
// --password.
std::optional<db::ConnectParams> login(const CommandLine &line, const QString &database, QTextStream &err,
                                       int &exitCode)
{
    // The override list is empty, so --set pairs never apply here. With a non-empty `database` the
    // user and password are the settings' defaults unless --user or --password replace them.
    return StartCommand(Settings::current(), {}, database, line.user(), line.password(), err, exitCode);
}

} // namespace

int backupCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    const QString database = line.modeValue();
    const QString file = line.modeSecondValue();
    int exitCode = 0;
    const std::optional<db::ConnectParams> params = login(line, database, err, exitCode);
    if (!params)
        return exitCode;
    try {
        db::DatabaseBackup(params->user, params->password).backup(database, file);
    } catch (const db::DbError &e) {
        err << "Sigurnosna kopija nije izrađena: " << e.message() << '\n';
        return 1;
    }
    out << "Sigurnosna kopija je zapisana: " << file << '\n';
    return 0;
}

int restoreCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    // The restore reads its values in the opposite order to the backup: the file first, the
    // database second.
    const QString file = line.modeValue();
    const QString database = line.modeSecondValue();
    const bool replace = line.isSet(QStringLiteral("replace"));
    int exitCode = 0;
    const std::optional<db::ConnectParams> params = login(line, database, err, exitCode);
    if (!params)
        return exitCode;
    try {
        db::DatabaseBackup(params->user, params->password).restore(file, database, replace);
    } catch (const db::DbError &e) {
        err << "Baza nije vraćena: " << e.message() << '\n';
        // The hint about --replace is added only when the message is exactly the one the backup
        // layer gives for an existing database.
        if (e.message() == db::DatabaseBackup::existsMessage(database))
            err << "Postojeću bazu zamjenjuje --replace.\n";
        return 1;
    }
    out << "Baza je vraćena: " << database << '\n';
    return 0;
}
