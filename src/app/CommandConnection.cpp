/*
 * Holds the common start of every command-line mode and its database messages. `StartCommand`
 * loads the settings and applies the --set pairs with `LoadCommandSettings`, then builds the
 * connection with `CommandConnectParams`, turning the first failure into exit code 2 or 1. The
 * `CommandLine` overload only passes on that line's overrides, database, user and password.
 * `CommandDatabaseMessage` turns an engine error into the text the modes print.
 */
#include "CommandConnection.h"

#include "CommandLine.h"

#include "core/Settings.h"
#include "core/TDataModule1.h"

namespace kalvor {

bool LoadCommandSettings(Settings &settings, const QStringList &overrides, QTextStream &err)
{
    // The settings are loaded before the overrides so that each pair wins over the stored value.
    // The first pair that is refused stops the loop; the pairs before it stay applied.
    settings.load();
    for (const QString &pair : overrides) {
        QString error;
        if (!settings.applyOverride(pair, &error)) {
            err << error << '\n';
            err.flush();
            return false;
        }
    }
    return true;
}

std::optional<db::ConnectParams> CommandConnectParams(const Settings &settings, const QString &database,
                                                      const QString &user, const QString &password, QTextStream &err)
{
    // A --db file replaces the settings' database and also resets the user and password to the
    // defaults of the settings' table.
    db::ConnectParams params = connectParamsFromSettings(settings);
    if (!database.isEmpty()) {
        params.databaseName = database;
        // The defaults of the settings, not what the settings store holds.
        params.user = Settings::find(QStringLiteral("USER"))->defaultValue.toString();
        params.password = Settings::find(QStringLiteral("USER2"))->defaultValue.toString();
    }
    // --user and --password win in both cases: "--db x --user A" logs in as A with the default
    // password.
    if (!user.isEmpty())
        params.user = user;
    if (!password.isEmpty())
        params.password = password;
    params.withLogin = true;
    // A database name of only spaces counts as none.
    if (params.databaseName.trimmed().isEmpty()) {
        err << "Baza nije zadana: navedite --db ili postavku DB.\n";
        err.flush();
        return std::nullopt;
    }
    return params;
}

std::optional<db::ConnectParams> StartCommand(Settings &settings, const QStringList &overrides,
                                              const QString &database, const QString &user, const QString &password,
                                              QTextStream &err, int &exitCode)
{
    if (!LoadCommandSettings(settings, overrides, err)) {
        // An override that is refused gives 2; a missing database gives 1 (set below).
        exitCode = 2;
        return std::nullopt;
    }
    std::optional<db::ConnectParams> params = CommandConnectParams(settings, database, user, password, err);
    if (!params)
        exitCode = 1;
    return params;
}

std::optional<db::ConnectParams> StartCommand(Settings &settings, const CommandLine &line, QTextStream &err,
                                              int &exitCode)
{
    return StartCommand(settings, line.overrides(), line.database(), line.user(), line.password(), err, exitCode);
}

QString CommandDatabaseMessage(const db::DbError &e, const QString &database)
{
    const QString message = connectFailureMessage(e, database);
    // Only the general database failure message gets the engine's own text on a second line; a
    // message that already names what happened to the file is returned alone.
    if (message == databaseFailureMessage())
        return message + u'\n' + e.message();
    return message;
}

} // namespace kalvor
