#pragma once

#include <QHash>
#include <QStringList>
#include <QString>
#include <QVector>
#include <stdexcept>

namespace kalvor::db {

// A failure reported by the database or by the layer itself. It carries the
// database's own message text, the Firebird status codes (first one is the
// main error) and the SQLCODE, so that callers can tell a lock conflict or a
// unique-key violation from any other failure.
class DbError : public std::runtime_error
{
public:
    DbError(const QString &message, QVector<long> codes = {}, int sqlCode = 0,
            QString statement = {});

    const QString &message() const { return m_message; }
    long errorCode() const { return m_codes.isEmpty() ? 0 : m_codes.first(); }
    const QVector<long> &codes() const { return m_codes; }
    int sqlCode() const { return m_sqlCode; }
    const QString &statement() const { return m_statement; }

    bool hasCode(long code) const { return m_codes.contains(code); }

    // What went wrong, where the engine's codes tell it apart: the causes a
    // user can act on get a Croatian message of their own (message()), the
    // engine's own text stays in engineMessage().
    enum class Cause {
        Other,
        ConnectionLost,  // the server went away or the connection was shut down
        FileNotWritable, // the database file (or its folder) cannot be written
        DiskFull,        // no space left for the database file
        FileDamaged,     // the file is not a database or its pages are damaged
        ReadOnly,        // a write on a database opened for reading only
    };
    Cause cause() const { return m_cause; }
    bool isConnectionLost() const { return m_cause == Cause::ConnectionLost; }
    // The engine's own text (message() unless a cause replaced it).
    const QString &engineMessage() const { return m_engineMessage; }
    // The operating system's error number that the engine reported (0 when none).
    int osError() const { return m_osError; }
    // The file an I/O error or a damaged file was reported for.
    const QString &fileName() const { return m_fileName; }

    // Built by the layer from an engine status: the codes, the operating
    // system's error and the file decide the cause, and a cause the user can
    // act on replaces the message with its own.
    // `texts` holds the text arguments of each code, in order.
    static DbError fromEngine(const QString &engineMessage, QVector<long> codes, int sqlCode, int osError,
                              const QHash<long, QStringList> &texts, const QString &statement);
    // The message for `cause` (empty for Cause::Other); `file` names the
    // database where the message shows it.
    static QString causeMessage(Cause cause, const QString &file);
    // The cause the codes, their text arguments and the operating system's
    // error give.
    static Cause causeOf(const QVector<long> &codes, int osError, const QHash<long, QStringList> &texts = {});
    // "lock conflict on no wait transaction" / "update conflicts with
    // concurrent update": another client holds the row in an open transaction.
    bool isLockConflict() const;
    bool isUniqueViolation() const;
    // Another program holds the local database file in a way that excludes
    // this one (an engine of another mode, or of another lock folder).
    bool isDatabaseInUse() const;

    // A text refused before it reached the database because Windows-1250
    // cannot hold one of its characters. `field` names where the text was to
    // go: the column of the statement (or the parameter's name where the
    // statement names no column), or a name the layer gives ("USER").
    static DbError unencodableText(const QString &character, const QString &field = {},
                                   const QString &statement = {});
    bool isUnencodableText() const { return !m_character.isEmpty(); }
    const QString &character() const { return m_character; }
    const QString &field() const { return m_field; }
    // The same refusal for the text of `field`.
    DbError forField(const QString &field, const QString &statement) const;

    // A text refused before it reached the database because it is longer
    // than its column (or the parameter's declared text) can hold: `length`
    // characters where `maxLength` fit. `field` as for unencodableText().
    static DbError textTooLong(const QString &field, int maxLength, qsizetype length, const QString &statement = {});
    bool isTextTooLong() const { return m_maxLength > 0; }
    int maxLength() const { return m_maxLength; }

    // The message for the user. A refused character or a text too long names the field by the
    // caption that `captions` gives for its column (a screen passes its own
    // field captions, "MARKAITIP" -> "Marka i tip"); without one, by the
    // column's name. Any other error gives message().
    QString userMessage(const QHash<QString, QString> &captions = {}) const;

private:
    QString m_message;
    QVector<long> m_codes;
    int m_sqlCode;
    QString m_statement;
    QString m_character;
    QString m_field;
    int m_maxLength = 0;
    qsizetype m_length = 0;
    Cause m_cause = Cause::Other;
    QString m_engineMessage;
    int m_osError = 0;
    QString m_fileName;
};

} // namespace kalvor::db
