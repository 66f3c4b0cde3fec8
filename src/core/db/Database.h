#pragma once

#include "core/db/DbError.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <set>

namespace Firebird {
class IAttachment;
class IMaster;
class IUtil;
} // namespace Firebird

namespace kalvor::db {

class Transaction;
class Query;

// How to reach a database: the name as Firebird takes it ("/path/file.fdb"
// for the embedded engine, "host:/path/file.fdb" for a server) and the login.
struct ConnectParams
{
    QString databaseName;
    QString user;
    QString password;
    bool withLogin = true;     // false: no user_name/password in the parameters
    QString lcCtype = QStringLiteral("NONE");
};

// The one connection (attachment) of a program. Transactions and queries are
// created on it; closing the connection rolls back every active transaction
// and frees every statement, so objects that outlive a reconnect stay usable.
class Database
{
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void open(const ConnectParams &params);
    void close();
    // Deletes the open database (the engine's drop) and closes the
    // connection; throws DbError and stays open when the engine refuses.
    void drop();
    bool isOpen() const { return m_attachment != nullptr; }
    // A number that differs for every connection the program opened (0
    // before the first), so that what was read on one connection can tell
    // that it belongs to an earlier one.
    quint64 connectionSerial() const { return m_connectionSerial; }
    const QString &databaseName() const { return m_params.databaseName; }
    const ConnectParams &params() const { return m_params; }

    // Reading only: every transaction started from now on is read only, so
    // that each write is refused by the engine (DbError::Cause::ReadOnly).
    // Every open() starts writable again.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

    // True when the connection is open but no longer answers (the server was
    // stopped, the network broke, an administrator ended it).
    bool isConnectionLost() const;

    // Creates a new database file (SQL dialect 3, character set NONE) and
    // leaves it open. Fails when the file exists.
    void create(const ConnectParams &params, int pageSize = 8192);

    // Connection parameter buffer items in the order they are sent
    // (name, value), as the last open() built them.
    const QStringList &connectParameters() const { return m_dpbItems; }

    // Every SQL text sent to the database (prepared statements, each further
    // run of a prepared one, and script statements) is counted and, when a
    // sink is set, reported to it.
    void setStatementSink(std::function<void(const QString &)> sink) { m_sink = std::move(sink); }
    int statementsSent() const { return m_statementsSent; }

    Firebird::IAttachment *attachment() const { return m_attachment; }
    static Firebird::IMaster *master();
    static Firebird::IUtil *util();

    // Called by the layer before a statement text reaches the database and
    // when a prepared statement is run again. Throws the armed failure (see
    // failStatement) instead when its statement has come.
    void noteStatement(const QString &sql);

    // Fault injection for tests of what a failed write leaves behind: the
    // nth statement sent from now on any connection of the program (1: the
    // next one) fails with injectedFailureMessage() before it reaches the
    // database, as a refusal of the engine would; 0 disarms. The failure is
    // spent once thrown. Nothing in the program arms it: no setting, option
    // or input leads here.
    static void failStatement(int nth);
    static bool isFailureArmed();
    // Statements sent on every connection of the program so far.
    static qint64 statementsSentByProgram();
    static QString injectedFailureMessage();

private:
    friend class Transaction;
    friend class Query;
    void attachTransaction(Transaction *t) { m_transactions.insert(t); }
    void detachTransaction(Transaction *t) { m_transactions.erase(t); }
    void attachQuery(Query *q) { m_queries.insert(q); }
    void detachQuery(Query *q) { m_queries.erase(q); }
    void transactionEnded(Transaction *t);

    Firebird::IAttachment *m_attachment = nullptr;
    ConnectParams m_params;
    QStringList m_dpbItems;
    std::set<Transaction *> m_transactions;
    std::set<Query *> m_queries;
    std::function<void(const QString &)> m_sink;
    int m_statementsSent = 0;
    quint64 m_connectionSerial = 0;
    bool m_readOnly = false;
};

} // namespace kalvor::db
