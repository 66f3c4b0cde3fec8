#pragma once

#include "core/db/Query.h"

#include <QVariantMap>

namespace kalvor::db {

// A statement run with the plan it should take. The indexes of a database the
// program created carry no statistics, and then the engine may start from the
// wrong index; the plan names the right one. A database without that index
// refuses the plan, and the statement then runs as written, as the engine
// chooses (and keeps doing so for this object).
class PlannedQuery
{
public:
    PlannedQuery(Transaction &transaction, const QString &sql, const QString &plan);

    // Binds the values by parameter name and opens the cursor; read it with
    // query().
    void open(const QVariantMap &values);
    // Binds the values and returns the first value of the first row.
    QVariant scalar(const QVariantMap &values);

    Query &query() { return m_query; }

private:
    template<typename Run> auto run(const QVariantMap &values, Run run);
    void bindAll(const QVariantMap &values);

    Query m_query;
    QString m_plain;
    bool m_planned = true;
};

} // namespace kalvor::db
