#pragma once

#include <QTextStream>

namespace kalvor {
class CommandLine;
}

// kalvor --backup DATABASE FILE [--user NAME] [--password PW]: writes a
// backup of the database into the file through the engine's services (the
// server's for "host:/path", where FILE is a path on the server).
// kalvor --restore FILE DATABASE [--replace] [--user NAME] [--password PW]:
// makes the database from the backup; an existing database is replaced only
// with --replace. The login is that of --db's connection. Both return the
// exit code: 0 done, 1 refused or failed.
int backupCommand(const kalvor::CommandLine &line, QTextStream &out, QTextStream &err);
int restoreCommand(const kalvor::CommandLine &line, QTextStream &out, QTextStream &err);
