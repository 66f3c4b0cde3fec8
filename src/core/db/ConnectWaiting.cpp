/*
 * Holds the process-wide ConnectWaiting in an atomic pointer and builds the message shown while a
 * connect waits.
 */
#include "core/db/ConnectWaiting.h"

#include <atomic>

namespace kalvor::db {

namespace {
// Atomic because a connect may read it on its own thread while another thread installs.
std::atomic<ConnectWaiting *> g_waiting{nullptr};
} // namespace

void ConnectWaiting::install(ConnectWaiting *waiting)
{
    g_waiting = waiting;
}

ConnectWaiting *ConnectWaiting::current()
{
    return g_waiting;
}

QString connectWaitingMessage(const QString &databaseName)
{
    return QStringLiteral("Čekam na bazu podataka %1: drugi program drži zajedničke datoteke zaključavanja baze "
                          "(možda program koji se upravo zatvara). Kad ih otpusti, rad se nastavlja. Ako čekanje "
                          "potraje, zatvorite taj program ili zaustavite ovaj.")
        .arg(databaseName);
}

} // namespace kalvor::db
