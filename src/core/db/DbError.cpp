#include "core/db/DbError.h"

#include <ibase.h>

namespace kalvor::db {

DbError::DbError(const QString &message, QVector<long> codes, int sqlCode, QString statement)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_codes(std::move(codes))
    , m_sqlCode(sqlCode)
    , m_statement(std::move(statement))
{
}

bool DbError::isLockConflict() const
{
    return hasCode(isc_lock_conflict) || hasCode(isc_update_conflict) || hasCode(isc_deadlock);
}

bool DbError::isUniqueViolation() const
{
    return hasCode(isc_unique_key_violation) || hasCode(isc_no_dup);
}

bool DbError::isDatabaseInUse() const
{
    return hasCode(isc_already_opened);
}

namespace {

QString unencodableMessage(const QString &character, const QString &caption)
{
    const QList<uint> points = character.toUcs4();
    const QString code = QString::number(points.isEmpty() ? 0 : points.first(), 16)
                             .toUpper()
                             .rightJustified(4, QLatin1Char('0'));
    if (caption.isEmpty())
        return QStringLiteral("Znak \"%1\" (U+%2) ne može se zapisati u bazu: "
                              "kodna stranica Windows-1250 ga ne sadrži.")
            .arg(character, code);
    return QStringLiteral("Polje \"%1\" sadrži znak \"%2\" (U+%3) koji se ne može zapisati u bazu: "
                          "kodna stranica Windows-1250 ga ne sadrži. Zamijenite ga ili ga obrišite.")
        .arg(caption, character, code);
}

} // namespace

DbError DbError::unencodableText(const QString &character, const QString &field, const QString &statement)
{
    DbError e(unencodableMessage(character, field), {}, 0, statement);
    e.m_character = character;
    e.m_field = field;
    return e;
}

DbError DbError::forField(const QString &field, const QString &statement) const
{
    return unencodableText(m_character, field, statement);
}

QString DbError::userMessage(const QHash<QString, QString> &captions) const
{
    if (!isUnencodableText())
        return m_message;
    QString caption = captions.value(m_field.toUpper(), m_field);
    // Screens pass their captions as the user sees them, often with the
    // colon of the form; the message quotes the caption without it.
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return unencodableMessage(m_character, caption);
}

} // namespace kalvor::db
