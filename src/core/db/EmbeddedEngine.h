#pragma once

#include <QString>

#include <firebird/Interface.h>

namespace kalvor::db {

// How the embedded database engine of this process is set up. The engine
// runs in a mode in which several processes open one local database file at
// once (several copies of the program, isql-fb beside them): each process
// opens the file shared and they coordinate through lock files in one
// folder. The engine reads its configuration once, when the client library
// first starts it, so the setup must happen before the first connect;
// Database does it on its first use.
struct EmbeddedEngineSetup
{
    // The folder of the engine's configuration (FIREBIRD) and of its lock
    // files (FIREBIRD_LOCK) as this process uses them.
    QString configFolder;
    QString lockFolder;
    // False when the program could not put its own configuration in place
    // (no writable folder) or the environment named another one: the engine
    // then runs as configured for the machine, where it may open a file for
    // one process only.
    bool ownConfiguration = false;
};

// Prepares the environment once for the whole process and returns what was
// decided. An engine configuration or lock folder already named in the
// environment is the administrator's choice and is kept.
const EmbeddedEngineSetup &prepareEmbeddedEngine();

// True when another program holds the init lock of the engine's lock folder
// (fb_init), which every engine takes to map or unmap its shared lock tables:
// a connect of this program then waits for it. Only probes the lock, never
// waits for it.
bool engineLockHeldElsewhere();

// Keeps the engine's plugin loaded until the process ends. At exit the
// client library shuts the engine down and unloads the plugin while the
// engine's own shutdown thread may still be returning through its code; on a
// busy machine that thread then runs in unmapped memory and the program ends
// with a segmentation fault after all its work was committed.
void keepEnginePluginLoaded(Firebird::IMaster *master);

// The engine configuration the program writes (firebird.conf): the machine's
// own configuration, with the engine mode that shares a file among processes.
QByteArray embeddedEngineConfiguration(const QString &machineConfiguration);

} // namespace kalvor::db
