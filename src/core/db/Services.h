#pragma once

#include "core/db/DbError.h"

#include <QString>
#include <QStringList>

namespace Firebird {
class IService;
}

namespace kalvor::db {

// How to reach the services of a database server: locally ("service_mgr",
// the embedded engine) when `server` is empty, otherwise over TCP
// ("server:service_mgr"), with the server's login.
struct ServiceLogin
{
    QString server;
    QString user;
    QString password;
};

// An attachment to the service manager of the Firebird server. Every call
// throws DbError with the server's own message on failure.
class ServiceManager
{
public:
    explicit ServiceManager(const ServiceLogin &login);
    ~ServiceManager();
    ServiceManager(const ServiceManager &) = delete;
    ServiceManager &operator=(const ServiceManager &) = delete;

    static QString serviceName(const QString &server);

    // The names of the databases in use on the server
    // (isc_info_svc_svr_db_info).
    QStringList attachedDatabases();
    // The user names of the server's security database
    // (isc_action_svc_display_user).
    QStringList userNames();

    // Starts a backup of `database` (its path on the server) into `file`
    // (a path on the server too), or a restore of `file` into `database`:
    // creating it, or, with `replace`, replacing an existing one. Both
    // report their work line by line (nextLine()).
    void startBackup(const QString &database, const QString &file);
    void startRestore(const QString &file, const QString &database, bool replace);
    // The next line of the running action's report, waiting up to
    // `waitSeconds` for it: Line with `line` set, Waiting when none came in
    // that time, Ended when the action is over. An action that failed
    // throws its DbError here.
    enum class Output { Line, Waiting, Ended };
    Output nextLine(QString &line, int waitSeconds = 1);
    // Lets go of the service manager; an action still running is told to
    // end.
    void detach();

private:
    QByteArray query(const QByteArray &receiveItems, const QByteArray &sendItems = {});
    void start(const QByteArray &spb);

    Firebird::IService *m_service = nullptr;
};

} // namespace kalvor::db
