#pragma once

#include "core/db/Database.h"

#include <QStringList>
#include <QTextStream>

#include <optional>

namespace kalvor {

class Settings;

// Loads the settings as the program does and applies each --set KEY=VALUE for
// this run only. A pair that does not suit its setting is written to `err`
// and gives false (the command then exits with 2).
bool LoadCommandSettings(Settings &settings, const QStringList &overrides, QTextStream &err);

// The connection of a command-line mode: the database of the settings, or the
// file of --db with the default user; --user and --password override either.
// Without any database the message is written to `err` and nothing is
// returned (the command then exits with 1).
std::optional<db::ConnectParams> CommandConnectParams(const Settings &settings, const QString &database,
                                                      const QString &user, const QString &password, QTextStream &err);

} // namespace kalvor
