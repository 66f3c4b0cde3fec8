/*
 * Runs a statement first with its plan appended and, on its first DbError, falls back to the plain
 * text for the rest of this object's life. The values are cleared and bound again after the
 * switch. A failure of the plain text, or of the planned one retried, reaches the caller.
 */
#include "core/db/PlannedQuery.h"

#include "core/db/DbError.h"

namespace kalvor::db {

PlannedQuery::PlannedQuery(Transaction &transaction, const QString &sql, const QString &plan)
    : m_query(transaction, sql + plan), m_plain(sql)
{
}

void PlannedQuery::bindAll(const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_query.bind(it.key(), it.value());
}

template<typename Run> auto PlannedQuery::run(const QVariantMap &values, Run run)
{
    bindAll(values);
    if (m_planned) {
        try {
            return run();
        } catch (const DbError &) {
            // Once cleared, later calls skip the try and run the plain text directly.
            m_planned = false;
            m_query.setSql(m_plain);
            m_query.clearBindings();
            bindAll(values);
        }
    }
    return run();
}

void PlannedQuery::open(const QVariantMap &values)
{
    run(values, [this] { m_query.open(); });
}

QVariant PlannedQuery::scalar(const QVariantMap &values)
{
    return run(values, [this] { return m_query.scalar(); });
}

} // namespace kalvor::db
