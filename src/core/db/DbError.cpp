#include "core/db/DbError.h"

#include <cerrno>
#include <ibase.h>

namespace kalvor::db {

DbError::DbError(const QString &message, QVector<long> codes, int sqlCode, QString statement)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_codes(std::move(codes))
    , m_sqlCode(sqlCode)
    , m_statement(std::move(statement))
    , m_engineMessage(message)
{
}

// The one place where the engine's codes are turned into what happened.
namespace {

// "no permission for read-write access to database <file>": the engine
// could open the file for reading only.
bool fileReadOnly(const QHash<long, QStringList> &texts)
{
    const QStringList args = texts.value(isc_no_priv);
    return args.size() >= 2 && args.at(0) == QLatin1String("read-write") && args.at(1) == QLatin1String("database");
}

// The file an error names: the second argument of an I/O error (after the
// operation), the first of a damaged database, the third of a file opened
// for reading only.
QString fileOf(const QHash<long, QStringList> &texts)
{
    if (texts.value(isc_io_error).size() >= 2)
        return texts.value(isc_io_error).at(1);
    for (const long code : {isc_bad_db_format, isc_db_corrupt})
        if (!texts.value(code).isEmpty())
            return texts.value(code).first();
    if (fileReadOnly(texts) && texts.value(isc_no_priv).size() >= 3)
        return texts.value(isc_no_priv).at(2);
    return {};
}

} // namespace

DbError::Cause DbError::causeOf(const QVector<long> &codes, int osError, const QHash<long, QStringList> &texts)
{
    const auto has = [&codes](long code) { return codes.contains(code); };
    // A connection that the server or an administrator ended, or a network
    // that went away under it (after the first failure the engine no longer
    // knows the connection: "invalid database handle").
    if (has(isc_network_error) || has(isc_net_read_err) || has(isc_net_write_err) || has(isc_lost_db_connection)
        || has(isc_conn_lost) || has(isc_att_shutdown) || has(isc_shutdown) || has(isc_bad_db_handle))
        return Cause::ConnectionLost;
    if (fileReadOnly(texts))
        return Cause::FileNotWritable;
    if (has(isc_io_error)) {
        switch (osError) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return Cause::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
            return Cause::FileNotWritable;
        default:
            break;
        }
    }
    // A file too short for its pages (a read without an error of the
    // system), pages of the wrong kind, and pages that look encrypted in a
    // database that is never encrypted.
    const bool shortRead = has(isc_io_error) && osError == 0
        && texts.value(isc_io_error).value(0) == QLatin1String("read");
    if (shortRead || has(isc_bad_db_format)
        || has(isc_db_corrupt) || has(isc_badpage) || has(isc_wrong_ods) || has(isc_bug_check)
        || has(isc_decrypt_error))
        return Cause::FileDamaged;
    if (has(isc_read_only_trans))
        return Cause::ReadOnly;
    // A database file the engine could open only for reading.
    if (has(isc_read_only_database))
        return Cause::FileNotWritable;
    return Cause::Other;
}

QString DbError::causeMessage(Cause cause, const QString &file)
{
    const QString where = file.isEmpty() ? QString() : QStringLiteral("\n%1").arg(file);
    switch (cause) {
    case Cause::ConnectionLost:
        return QStringLiteral("Veza s bazom podataka je prekinuta (poslužitelj baze je zaustavljen ili ponovno "
                              "pokrenut, ili je mreža prekinuta). Ono što niste spremili nije spremljeno.");
    case Cause::FileNotWritable:
        return QStringLiteral("U datoteku baze podataka nije moguće pisati:%1\nDatoteka ili njezina mapa je samo "
                              "za čitanje ili nemate pravo pisanja u nju. Dopustite pisanje (ili se obratite "
                              "administratoru) i pokušajte ponovno.")
            .arg(where);
    case Cause::DiskFull:
        return QStringLiteral("Disk je pun: baza podataka ne može spremiti podatke.%1\nOslobodite prostor na disku "
                              "i pokušajte ponovno.")
            .arg(where);
    case Cause::FileDamaged:
        return QStringLiteral("Datoteka baze podataka je oštećena ili nije baza podataka:%1\nVratite bazu iz "
                              "sigurnosne kopije (ili se obratite administratoru).")
            .arg(where);
    case Cause::ReadOnly:
        return QStringLiteral("Baza podataka je otvorena samo za čitanje jer ju je nadogradila novija inačica "
                              "programa: promjena nije spremljena. Za rad s ovom bazom koristite noviju inačicu "
                              "programa.");
    case Cause::Other:
        break;
    }
    return {};
}

DbError DbError::fromEngine(const QString &engineMessage, QVector<long> codes, int sqlCode, int osError,
                            const QHash<long, QStringList> &texts, const QString &statement)
{
    const Cause cause = causeOf(codes, osError, texts);
    const QString fileName = fileOf(texts);
    const QString own = causeMessage(cause, fileName);
    DbError e(own.isEmpty() ? engineMessage : own, std::move(codes), sqlCode, statement);
    e.m_cause = cause;
    e.m_engineMessage = engineMessage;
    e.m_osError = osError;
    e.m_fileName = fileName;
    return e;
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

QString tooLongMessage(const QString &caption, int maxLength, qsizetype length)
{
    if (caption.isEmpty())
        return QStringLiteral("Tekst od %1 znakova ne može se zapisati u bazu: polje prima najviše %2 znakova.")
            .arg(length)
            .arg(maxLength);
    return QStringLiteral("Polje \"%1\" ima %2 znakova, a može ih imati najviše %3. Skratite tekst.")
        .arg(caption)
        .arg(length)
        .arg(maxLength);
}

} // namespace

DbError DbError::textTooLong(const QString &field, int maxLength, qsizetype length, const QString &statement)
{
    DbError e(tooLongMessage(field, maxLength, length), {}, 0, statement);
    e.m_field = field;
    e.m_maxLength = maxLength;
    e.m_length = length;
    return e;
}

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
    if (!isUnencodableText() && !isTextTooLong())
        return m_message;
    QString caption = captions.value(m_field.toUpper(), m_field);
    // Screens pass their captions as the user sees them, often with the
    // colon of the form; the message quotes the caption without it.
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    if (isTextTooLong())
        return tooLongMessage(caption, m_maxLength, m_length);
    return unencodableMessage(m_character, caption);
}

} // namespace kalvor::db
