#pragma once

#include <QString>

namespace kalvor::db {

// Whom a connect tells that it waits. The engine of a local database meets
// the engines of the other programs in the shared lock files; while another
// program holds them (a program stuck at its end, an administrator's tool),
// a connect waits without a word. With a ConnectWaiting installed, the
// connect runs on a thread of its own while the thread that asked for it
// polls here, so that a window can show why it waits and the user can
// stop the program.
class ConnectWaiting
{
public:
    virtual ~ConnectWaiting() = default;

    // Every 100 ms while the connect runs, on the thread that asked for it.
    virtual void poll() {}
    // Once, when the connect has taken longer than noticeDelayMs() and
    // another program holds the engine's lock.
    virtual void waiting(const QString &databaseName) = 0;
    // When the connect has ended, either way; `waited` when waiting() was
    // called for it.
    virtual void connectEnded(bool waited) { (void)waited; }

    // How long a connect runs before waiting() is called.
    static int noticeDelayMs() { return 3000; }

    // Installs `waiting` (not owned) for every following connect of the
    // process; nullptr connects without a word, on the calling thread.
    static void install(ConnectWaiting *waiting);
    static ConnectWaiting *current();
};

// The text that says a connect waits for another program.
QString connectWaitingMessage(const QString &databaseName);

} // namespace kalvor::db
