/*
 * Wraps one engine status object: the constructor takes a fresh status from the master interface
 * and the destructor disposes it. failed() reads its error state, and error() turns the status
 * vector into a DbError carrying the codes, the first operating-system error and each code's text
 * arguments, for DbError::fromEngine to judge. check() throws that error and resets the wrapper
 * first, so the same Status can serve further calls.
 */
#include "core/db/FbStatus.h"

#include "core/db/Database.h"
#include "core/db/Win1250.h"

namespace kalvor::db::detail {

Status::Status()
    : m_status(Database::master()->getStatus())
    , m_wrapper(m_status)
{
}

Status::~Status()
{
    m_status->dispose();
}

bool Status::failed() const
{
    return (m_wrapper.getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

DbError Status::error(const QString &statement) const
{
    Firebird::CheckStatusWrapper &w = const_cast<Firebird::CheckStatusWrapper &>(m_wrapper);
    char buffer[2048];
    Database::util()->formatStatus(buffer, sizeof buffer, &w);
    // The engine's texts are plain ASCII except for object names and values,
    // which travel as the database's own bytes.
    QString message = fromWin1250(QByteArray(buffer)).trimmed();

    QVector<long> codes;
    int osError = 0;
    QHash<long, QStringList> texts;
    long lastCode = 0;
    const ISC_STATUS *vector = w.getErrors();
    // The vector holds kind/value pairs ended by isc_arg_end; a cstring argument holds a length
    // and then a pointer, so one more slot is skipped.
    for (const ISC_STATUS *p = vector; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        const ISC_STATUS value = *p++;
        if (kind == isc_arg_gds) {
            codes << long(value);
            lastCode = long(value);
        } else if (kind == isc_arg_cstring) {
            ++p;
        } else if (kind == isc_arg_unix && osError == 0) {
            osError = int(value);
        } else if (kind == isc_arg_string && value) {
            // Each text is filed under the code read just before it; texts ahead of any code go
            // under 0.
            texts[lastCode] << QString::fromLocal8Bit(reinterpret_cast<const char *>(value));
        }
    }
    const int sqlCode = int(isc_sqlcode(vector));
    return DbError::fromEngine(message, codes, sqlCode, osError, texts, statement);
}

void Status::check(const QString &statement)
{
    if (!failed())
        return;
    DbError e = error(statement);
    // Cleared before the throw, so a later failed() on this object reports only new failures.
    m_wrapper.init();
    throw e;
}

} // namespace kalvor::db::detail
