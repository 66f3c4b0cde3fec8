#include "vehicles/LastOdometer.h"

#include "core/db/Query.h"
#include "core/db/Transaction.h"

namespace kalvor {

namespace {

// The highest reading of the sections of the vehicle's orders of its latest
// order date: a reading that the vehicle's highest one cannot be below. The
// latest date is the first key of the vehicle in the descending NALOZI_FAST5
// (VOZILOID, DATUM), so that no order of the vehicle is read for it.
const QString kLatestDayReading = QStringLiteral(
    "SELECT MAX(D.STANJEKM) FROM NALOZI N JOIN DIONICE D ON D.IDNALOG=N.IDNALOG+0 "
    "WHERE N.VOZILOID=:IDV AND N.DATUM=(SELECT MAX(N2.DATUM) FROM NALOZI N2 WHERE N2.VOZILOID=:IDV)");

// The highest section of the vehicle's orders among those from a reading up:
// each order is looked at in DIONICE_FAST1 (IDNALOG, STANJEKM) from that
// reading on, so that only the few sections at the top are read. "+0" keeps
// the engine from walking every section first, as it would with the index
// statistics that an empty new database leaves. Of two sections with the
// highest reading, the later order's.
const QString kHighestFrom = QStringLiteral(
    "SELECT FIRST 1 D.STANJEKM,D.IDNALOG FROM NALOZI N JOIN DIONICE D ON D.IDNALOG=N.IDNALOG+0 AND D.STANJEKM>=:KM "
    "WHERE N.VOZILOID=:IDV ORDER BY D.STANJEKM DESC,D.IDNALOG DESC");

// Every section of the vehicle's orders, for a vehicle whose latest orders
// have no reading.
const QString kHighest = QStringLiteral(
    "SELECT FIRST 1 D.STANJEKM,D.IDNALOG FROM NALOZI N JOIN DIONICE D ON D.IDNALOG=N.IDNALOG+0 "
    "WHERE N.VOZILOID=:IDV ORDER BY D.STANJEKM DESC,D.IDNALOG DESC");

} // namespace

// The sections of every order of the vehicle ("SELECT FIRST 1 STANJEKM,IDNALOG
// FROM DIONICE WHERE IDNALOG IN (SELECT IDNALOG FROM NALOZI WHERE
// VOZILOID=:IDV) ORDER BY STANJEKM DESC" gives the same row), reached from
// the vehicle's orders instead of testing every section of the database.
OdometerReading LastOdometerReading(db::Transaction &transaction, int vehicleId)
{
    db::TransactionGuard guard(transaction);
    OdometerReading reading;
    QVariant floor;
    {
        db::Query q(transaction, kLatestDayReading);
        q.bind(QStringLiteral("IDV"), vehicleId);
        floor = q.scalar();
    }
    {
        db::Query q(transaction, floor.isNull() ? kHighest : kHighestFrom);
        q.bind(QStringLiteral("IDV"), vehicleId);
        if (!floor.isNull())
            q.bind(QStringLiteral("KM"), floor);
        q.open();
        if (q.next()) {
            reading.km = q.value(0).toDouble();
            reading.orderId = q.value(1).toInt();
        }
    }
    guard.commit();
    return reading;
}

} // namespace kalvor
