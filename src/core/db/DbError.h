#pragma once

#include <QHash>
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

    // The message for the user. A refused character names the field by the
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
};

} // namespace kalvor::db
