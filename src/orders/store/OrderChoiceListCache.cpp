#include "orders/store/OrderChoiceListCache.h"

#include "core/db/Database.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"

#include <QHash>
#include <array>
#include <optional>

namespace kalvor {

namespace {

// What a group's tables looked like when it was read.
struct GroupStamp
{
    qint64 first = -1;
    qint64 second = -1;
    bool operator==(const GroupStamp &o) const { return first == o.first && second == o.second; }
};

using Stamps = std::array<GroupStamp, kChoiceListGroupCount>;

// The lists of one variant (active only or all) as last read on a connection.
struct Kept
{
    quint64 connection = 0;
    std::array<bool, kChoiceListGroupCount> read{};
    Stamps stamps;
    OrderChoiceLists lists;
};

struct CacheState
{
    // Per connection object: [0] all employees and vehicles, [1] active only.
    QHash<const db::Database *, std::array<Kept, 2>> kept;
    // Raised whenever this program may have changed the relations of its
    // stored orders.
    qint64 relationsEpoch = 0;
    int groupReads = 0;
};

CacheState &state()
{
    static CacheState s;
    return s;
}

// The count and the sum of the record versions of a table: a committed
// insert, change or delete of any of its rows changes the pair.
QString tableStamp(const char *table)
{
    return QStringLiteral("(SELECT COUNT(*) FROM %1), (SELECT SUM(RDB$RECORD_VERSION) FROM %1)")
        .arg(QLatin1String(table));
}

Stamps readStamps(db::Transaction &read)
{
    static const QString sql = QStringLiteral("SELECT ") + tableStamp("DJELATNICI") + QStringLiteral(", ")
        + tableStamp("VOZILO") + QStringLiteral(", ") + tableStamp("PARTNERI") + QStringLiteral(", ")
        + tableStamp("DRZAVE") + QStringLiteral(", ") + tableStamp("VALUTE")
        + QStringLiteral(", GEN_ID(GEN_NALOZI_ID,0) FROM RDB$DATABASE");
    Stamps stamps;
    db::Query q(read, sql);
    q.open();
    if (q.next()) {
        for (int g = 0; g < int(ChoiceListGroup::Relations); ++g)
            stamps[g] = {q.value(2 * g).toLongLong(), q.value(2 * g + 1).toLongLong()};
        stamps[int(ChoiceListGroup::Relations)] = {q.value(2 * int(ChoiceListGroup::Relations)).toLongLong(),
                                                   state().relationsEpoch};
    }
    q.close();
    return stamps;
}

} // namespace

OrderChoiceLists OrderChoiceListCache::lists(db::Transaction &read, bool activeOnly)
{
    return lists(read, read, activeOnly);
}

OrderChoiceLists OrderChoiceListCache::lists(db::Transaction &read, db::Transaction &stampIn, bool activeOnly)
{
    CacheState &s = state();
    const quint64 connection = read.database().connectionSerial();
    std::array<Kept, 2> &pair = s.kept[&read.database()];
    Kept &own = pair[activeOnly ? 1 : 0];
    const Kept &other = pair[activeOnly ? 0 : 1];

    // The stamp is read before the lists, so that a change committed while
    // they are read shows at the next opening.
    Stamps stamps;
    {
        db::TransactionGuard stampGuard(stampIn);
        stamps = readStamps(stampIn);
        stampGuard.commit();
    }
    if (own.connection != connection)
        own = Kept{connection, {}, {}, {}};
    // The read transaction is started only when a list is read.
    std::optional<db::TransactionGuard> guard;
    for (int g = 0; g < kChoiceListGroupCount; ++g) {
        const auto group = ChoiceListGroup(g);
        if (own.read[g] && own.stamps[g] == stamps[g])
            continue;
        if (!ChoiceListGroupIsActiveOnly(group) && other.connection == connection && other.read[g]
            && other.stamps[g] == stamps[g]) {
            switch (group) {
            case ChoiceListGroup::Partners:
                own.lists.partners = other.lists.partners;
                break;
            case ChoiceListGroup::Countries:
                own.lists.countries = other.lists.countries;
                break;
            case ChoiceListGroup::Currencies:
                own.lists.currencies = other.lists.currencies;
                break;
            case ChoiceListGroup::Relations:
                own.lists.relations = other.lists.relations;
                break;
            default:
                break;
            }
        } else {
            // Marked unread first: a failed read is tried again next time.
            own.read[g] = false;
            if (!guard)
                guard.emplace(read);
            LoadChoiceListGroup(read, activeOnly, group, own.lists);
            ++s.groupReads;
        }
        own.read[g] = true;
        own.stamps[g] = stamps[g];
    }
    if (guard)
        guard->commit();
    return own.lists;
}

void OrderChoiceListCache::noteRelationsChanged()
{
    ++state().relationsEpoch;
}

void OrderChoiceListCache::forget()
{
    state().kept.clear();
}

int OrderChoiceListCache::groupReads()
{
    return state().groupReads;
}

} // namespace kalvor
