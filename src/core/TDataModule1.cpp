/*
 * Holds the program's single connection, built on first use by instance(), and runs statements on
 * it. OpenDatabase turns the settings into connect parameters, asks for a login in prompt mode,
 * opens the database, reads the user tables and runs the schema upgrade. Any DbError is caught
 * there and turned into a message by connectFailureMessage. execute() and scalar() each run one
 * statement under a guard on the write transaction.
 */
#include "core/TDataModule1.h"

#include "core/Prompter.h"
#include "core/SchemaUpgrade.h"
#include "core/Settings.h"

namespace kalvor {

// Members are built in declaration order: DB first, then both transactions bound to it, then IBS
// bound to the write transaction.
TDataModule1::TDataModule1()
    : IBTransaction1(DB)
    , Read(DB)
    , IBS(IBTransaction1)
{
}

TDataModule1::~TDataModule1() = default;

TDataModule1 &TDataModule1::instance()
{
    static TDataModule1 module;
    return module;
}

QString databaseFailureMessage()
{
    return QStringLiteral("Greška - baza nije dobro konfigurirana!\nRad nije moguć. Kontaktirajte autora!");
}

QString databaseInUseMessage(const QString &databaseName)
{
    return QStringLiteral("Bazu podataka koristi drugi program pa je ovaj program ne može otvoriti:\n%1\n"
                          "Zatvorite drugi program i pokušajte ponovno.")
        .arg(databaseName);
}

// A file held by another program is checked before the cause. Other, ReadOnly and ConnectionLost
// get the general message; any other cause is named with the engine's file, or the settings'
// database when the engine gave none.
QString connectFailureMessage(const db::DbError &e, const QString &databaseName)
{
    if (e.isDatabaseInUse())
        return databaseInUseMessage(databaseName);
    switch (e.cause()) {
    case db::DbError::Cause::Other:
    case db::DbError::Cause::ReadOnly:
    case db::DbError::Cause::ConnectionLost:
        return databaseFailureMessage();
    default:
        // The file's own trouble, named with the file the engine reported
        // (or the database the settings name).
        return db::DbError::causeMessage(e.cause(), e.fileName().isEmpty() ? databaseName : e.fileName());
    }
}

// Example: with Local off, Server "srv" and DB "/data/k.fdb", the name is "srv:/data/k.fdb".
// withLogin is the opposite of the Prompt flag.
db::ConnectParams connectParamsFromSettings(const Settings &settings)
{
    db::ConnectParams params;
    const QString path = settings.text(QStringLiteral("DB"));
    params.databaseName = settings.flag(QStringLiteral("Local"))
        ? path
        : settings.text(QStringLiteral("Server")) + QLatin1Char(':') + path;
    params.withLogin = !settings.flag(QStringLiteral("Prompt"));
    params.user = settings.text(QStringLiteral("USER"));
    params.password = settings.text(QStringLiteral("USER2"));
    return params;
}

bool TDataModule1::OpenDatabase(const Settings &settings, Prompter &prompter)
{
    // Clearing first means that after a failed attempt tableNames() is empty and lastError() comes
    // from this attempt only.
    m_tables.clear();
    m_lastError.clear();
    DB.close();
    db::ConnectParams params = connectParamsFromSettings(settings);
    try {
        if (!params.withLogin) {
            // The prompt mode: the user name and password come from the login
            // dialog at every connect and are sent as typed.
            QString user = params.user;
            QString password;
            // A cancelled login throws, so it goes through the same catch path as a failed
            // connect.
            if (!prompter.login(params.databaseName, user, password))
                throw db::DbError(QStringLiteral("Prijava u bazu je otkazana."));
            params.user = user;
            params.password = password;
            // Set so that DB.open sends the typed user and password.
            params.withLogin = true;
        }
        DB.open(params);
        m_tables = readUserTables(IBTransaction1);
        const SchemaUpgradeResult upgrade = UpgradeSchema(IBTransaction1, m_tables);
        // An upgrade that stopped leaves no open connection and no table list, and returns false.
        if (upgrade.stopped) {
            // A database half-way through its upgrade is not worked on.
            m_lastError = upgradeStoppedMessage();
            m_tables.clear();
            DB.close();
            prompter.message(m_lastError, Prompter::Kind::Warning);
            return false;
        }
        // A schema newer than the program stays open, but read-only, and the call still returns
        // true.
        if (upgrade.newerThanProgram) {
            DB.setReadOnly(true);
            prompter.message(newerSchemaMessage(upgrade.foundVersion), Prompter::Kind::Warning);
        }
        return true;
    } catch (const db::DbError &e) {
        m_lastError = e.message();
        IBTransaction1.rollback();
        prompter.message(connectFailureMessage(e, params.databaseName), Prompter::Kind::Error);
        return false;
    }
}

namespace {
void bindAll(db::Query &q, const QVariantMap &params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
}
} // namespace

int TDataModule1::execute(const QString &sql, const QVariantMap &params)
{
    // commit() is reached only when exec() returned; when it throws, the exception leaves the
    // statement to the guard.
    db::TransactionGuard guard(IBTransaction1);
    db::Query q(IBTransaction1, sql);
    bindAll(q, params);
    const int rows = q.exec();
    guard.commit();
    return rows;
}

QVariant TDataModule1::scalar(const QString &sql, const QVariantMap &params)
{
    db::TransactionGuard guard(IBTransaction1);
    db::Query q(IBTransaction1, sql);
    bindAll(q, params);
    const QVariant v = q.scalar();
    guard.commit();
    return v;
}

} // namespace kalvor
