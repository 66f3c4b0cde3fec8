/*
 * Times the order store directly, without windows: connecting with the schema check, opening
 * orders as the editor does, and saving them. openAndSettle is the shared step. It loads an order
 * with a fresh TravelOrderStore and settles it, timing each part separately, and benchOpenOrders
 * and measureOrderMemory both call it. deleteOrders removes an order's rows table by table; it
 * clears away the copies benchSaveOrders creates, including those a stopped run left behind.
 */
#include "suite/OrderBenchmarks.h"

#include "core/SchemaUpgrade.h"
#include "core/db/Query.h"
#include "orders/settlement/OrderOpening.h"
#include "orders/store/TravelOrderStore.h"
#include "suite/BenchContext.h"
#include "suite/ProcessMemory.h"

namespace kalvor::bench {

namespace {

// What the editor does with a stored order before it shows it: the
// milliseconds of the load and of the computations.
struct OpenTimes
{
    double load = 0, settle = 0;
};

// The store works on the context's write transaction. The settlement's kilometres plus the chosen
// method's employee count go to keep, so the result is used.
OpenTimes openAndSettle(BenchContext &c, int id)
{
    OpenTimes t;
    TravelOrderStore store(c.write(), c.settings());
    TravelOrder order;
    t.load = timeMs([&] { store.load(id, order, c.lists()); });
    t.settle = timeMs([&] {
        const SettlementResult result = SettleOnOpening(order, c.write(), c.settings());
        keep(result.kilometres + result.chosen(order.settlement.method).employees.size());
    });
    return t;
}

// The order's rows as the main window deletes them.
void deleteOrders(BenchContext &c, const QVector<int> &ids)
{
    // All ids are deleted in one transaction that is committed once; an empty list only commits.
    db::TransactionGuard guard(c.write());
    for (int id : ids) {
        for (const char *table : {"NALOZI", "OBRACUN", "RACUNI", "UTOVARIVACI", "VOZACI", "AKONTACIJA", "BLPROMET",
                                  "DIONICE", "NALOGVALUTA", "OMD"}) {
            db::Query q(c.write(), QStringLiteral("DELETE FROM %1 WHERE IDNALOG=:ID").arg(QLatin1String(table)));
            q.bind(QStringLiteral("ID"), id);
            q.exec();
        }
    }
    guard.commit();
}

} // namespace

void benchConnect(BenchContext &c)
{
    Sample connect, check;
    BenchRow both = c.measure(QStringLiteral("connect + upgrade check"), c.options().runs, [&](int) {
        // Each run has its own database and transaction, so no connection is reused. The check
        // runs on the tables read over that new connection.
        db::Database database;
        db::Transaction write(database);
        connect.add(timeMs([&] { database.open(c.params()); }));
        check.add(timeMs([&] { UpgradeSchema(write, readUserTables(write)); }));
        database.close();
    });
    // The split rows copy the combined one; only the upgrade check is held to 50 ms.
    BenchRow connectRow = both, checkRow = both;
    connectRow.name = QStringLiteral("connect (embedded)");
    connectRow.ours = connect;
    checkRow.name = QStringLiteral("upgrade check, up-to-date database");
    checkRow.ours = check;
    checkRow.goal = QStringLiteral("< 50 ms");
    checkRow.goalMs = 50;
    c.add(both);
    c.add(connectRow);
    c.add(checkRow);
}

void benchOpenOrders(BenchContext &c)
{
    // Takes twice the runs. After the warm pass, each measured run opens one id.
    const QVector<int> ids = c.someOrders(c.options().runs * 2);
    // One pass to warm the page cache, as a user who has worked a while has.
    for (int id : ids)
        openAndSettle(c, id);
    Sample load, settle;
    BenchRow open = c.measure(QStringLiteral("open an order: load + allowances + settlement"), int(ids.size()),
                              [&](int r) {
                                  const OpenTimes t = openAndSettle(c, ids.at(r));
                                  load.add(t.load);
                                  settle.add(t.settle);
                              });
    open.goal = QStringLiteral("< 5 ms");
    open.goalMs = 5;
    c.add(open);
    BenchRow part = open;
    part.goal.clear();
    part.goalMs = 0;
    part.name = QStringLiteral("… of that: load (TravelOrderStore::load)");
    part.ours = load;
    c.add(part);
    part.name = QStringLiteral("… of that: allowances + settlement (SettleOnOpening)");
    part.ours = settle;
    c.add(part);
}

void benchSaveOrders(BenchContext &c)
{
    const QVector<int> ids = c.someOrders(c.options().runs);
    BenchRow unchanged = c.measurePart(QStringLiteral("save an existing order unchanged"), int(ids.size()), [&](int r) {
        TravelOrderStore store(c.write(), c.settings());
        TravelOrder order;
        store.load(ids.at(r), order, c.lists());
        // The load is outside the returned time, so only save is measured against the 20 ms goal.
        return timeMs([&] {
            if (!store.save(order).saved)
                throw std::runtime_error(store.lastError().toStdString());
        });
    });
    unchanged.goal = QStringLiteral("< 20 ms");
    unchanged.goalMs = 20;
    c.add(unchanged);

    // Orders a benchmark that was stopped half-way left behind.
    QVector<int> created;
    {
        db::TransactionGuard guard(c.write());
        // STARTING WITH 'BENCH-' also matches the BENCH-D copies left by the main window
        // benchmark.
        db::Query left(c.write(), QStringLiteral("SELECT IDNALOG FROM NALOZI WHERE OZNAKA STARTING WITH 'BENCH-'"));
        left.open();
        while (left.next())
            created << left.value(0).toInt();
        guard.commit();
    }
    deleteOrders(c, created);
    created.clear();
    BenchRow fresh = c.measurePart(QStringLiteral("save a new order (a copy of a stored one)"), int(ids.size()), [&](int r) {
        TravelOrderStore store(c.write(), c.settings());
        TravelOrder order;
        store.loadCopy(ids.at(r), order, c.lists(), c.lastDay());
        // Labels the copies BENCH-1, BENCH-2, and so on, so the cleanup query above finds them if
        // a run stops. order.id is read only after save.
        order.label = QStringLiteral("BENCH-%1").arg(r + 1);
        const double ms = timeMs([&] {
            if (!store.save(order).saved)
                throw std::runtime_error(store.lastError().toStdString());
        });
        created << order.id;
        return ms;
    });
    c.add(fresh);
    deleteOrders(c, created);
}

OrderMemory measureOrderMemory(BenchContext &c, int orders)
{
    // With orders = 1000, 2001 ids are taken: ids[0] is the warm-up, ids[1..1000] the first batch
    // and ids[1001..2000] the second.
    const QVector<int> ids = c.someOrders(2 * orders + 1);
    const QVector<int> first = ids.mid(1, orders);
    OrderMemory m;
    // The first order brings in what every order needs once (the engine's
    // metadata, the statements' first use); the growth is measured after it.
    openAndSettle(c, ids.first());
    // The peak is reset after the warm-up order, so it covers only the measured batches.
    ProcessMemory::resetPeak();
    const double start = ProcessMemory::residentMb();
    for (int id : first)
        openAndSettle(c, id);
    const double afterFirst = ProcessMemory::residentMb();
    QElapsedTimer t;
    t.start();
    for (int id : ids.mid(1 + orders))
        openAndSettle(c, id);
    m.secondMs = elapsedMs(t);
    const double afterSecond = ProcessMemory::residentMb();
    // Opening the first batch again shows whether orders already opened grow the process further.
    for (int id : first)
        openAndSettle(c, id);
    m.firstGrowthMb = afterFirst - start;
    m.secondGrowthMb = afterSecond - afterFirst;
    m.againGrowthMb = ProcessMemory::residentMb() - afterSecond;
    m.peakMb = ProcessMemory::peakMb();
    return m;
}

} // namespace kalvor::bench
