#pragma once

#include "core/db/Database.h"
#include "core/db/DbError.h"

#include <QStringList>
#include <QTextStream>

#include <optional>

namespace kalvor {

class CommandLine;
class Settings;

// Loads the settings as the program does and applies each --set KEY=VALUE for
// this run only. A pair that does not suit its setting is written to `err`
// and gives false (the command then exits with 2).
bool LoadCommandSettings(Settings &settings, const QStringList &overrides, QTextStream &err);

// The connection of a command-line mode: the database of the settings, or the
// file of --db with the default user and password of the settings' table;
// --user and --password override either.
// Without any database the message is written to `err` and nothing is
// returned (the command then exits with 1).
std::optional<db::ConnectParams> CommandConnectParams(const Settings &settings, const QString &database,
                                                      const QString &user, const QString &password, QTextStream &err);

// What every command-line mode does before its work: the settings with the
// --set overrides, then the connection. Nothing when either fails, the
// message written to `err` and the mode's exit code in `exitCode` (2 for an
// override that does not suit its setting, 1 for no database).
std::optional<db::ConnectParams> StartCommand(Settings &settings, const QStringList &overrides,
                                              const QString &database, const QString &user, const QString &password,
                                              QTextStream &err, int &exitCode);
// The same with the --set pairs, --db, --user and --password of the command line.
std::optional<db::ConnectParams> StartCommand(Settings &settings, const CommandLine &line, QTextStream &err,
                                              int &exitCode);

// The message of a database error in a command-line mode, as the program
// gives it at its start: what happened to the file of `database` where the
// engine names it (cannot be written, disk full, damaged), otherwise the
// configuration message with the engine's text under it.
QString CommandDatabaseMessage(const db::DbError &e, const QString &database);

} // namespace kalvor
