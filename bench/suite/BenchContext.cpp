/*
 * Holds one benchmark database's connection and the state its benchmarks share, and times work on
 * it. The constructor fills the connection parameters and reads the company's settings. open()
 * connects and, on the first call only, loads the employee lists, every order id and the orders'
 * date range. measure() and measurePart() run a callback once per run into a BenchRow, and add()
 * and addTimed() stamp the row with the database size before it goes to the shared table.
 * addTimed() and notePlans() run isql-fb on the same file.
 */
#include "suite/BenchContext.h"

#include "demo/CompanyGenerator.h"
#include "core/db/Query.h"
#include "orders/store/OrderChoiceLists.h"
#include "suite/ProcessMemory.h"

#include <QTextStream>

#include <algorithm>
#include <ctime>

namespace kalvor::bench {

// Because it is volatile, writes to it cannot be removed by the optimiser, so any value passed to
// keep() counts as used.
volatile double g_kept = 0;

void keep(double value)
{
    g_kept = g_kept + value;
}

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double processCpuMs()
{
    timespec t{};
    // A failed read of the clock gives 0 rather than an error.
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0)
        return 0;
    // Example: 2 s and 500000 ns give 2000 + 0.5 = 2000.5 ms.
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

BenchContext::BenchContext(const QString &size, const QString &path, const BenchOptions &options, BenchTable &table)
    : m_size(size)
    , m_options(options)
    , m_table(table)
    , m_write(m_database)
    , m_read(m_database)
    , m_settings(companygen::CompanyGenerator::companySettings())
{
    m_params.databaseName = path;
    m_params.user = QStringLiteral("SYSDBA");
    m_params.password = QStringLiteral("korimatno");
    m_accounting = m_settings.text(QStringLiteral("DefValuta"));
}

void BenchContext::open()
{
    m_database.open(m_params);
    // The lists, ids and dates are loaded only on the first open. addTimed() closes and reopens
    // the connection, and this return keeps that from appending every id a second time.
    if (!m_orders.isEmpty())
        return;
    // The editor's lists for a stored order.
    m_lists = LoadEmployeeLists(m_read, false);
    db::TransactionGuard guard(m_write);
    // Ascending ids, so that someOrders() with the fixed seed draws the same ids from the same
    // database each time.
    db::Query ids(m_write, QStringLiteral("SELECT IDNALOG FROM NALOZI ORDER BY IDNALOG"));
    ids.open();
    while (ids.next())
        m_orders << ids.value(0).toInt();
    db::Query days(m_write, QStringLiteral("SELECT MIN(DATUM),MAX(DATUM) FROM NALOZI"));
    days.open();
    // An aggregate without GROUP BY yields exactly one row, so one next() is enough even when the
    // table is empty.
    days.next();
    m_firstDay = days.value(0).toDate();
    m_lastDay = days.value(1).toDate();
    guard.commit();
}

void BenchContext::close()
{
    m_database.close();
}

QVector<int> BenchContext::someOrders(int n)
{
    QVector<int> list;
    // With no orders loaded the list stays empty instead of calling pick(0), whose modulo would be
    // by zero.
    for (int i = 0; i < n && !m_orders.isEmpty(); ++i)
        list << m_orders.at(pick(int(m_orders.size())));
    return list;
}

BenchRow BenchContext::measure(const QString &name, int runs, const std::function<void(int run)> &work)
{
    Sample cpu;
    // The CPU clock is read just around the timed call, so the CPU sample covers the same span as
    // the wall time the lambda returns.
    BenchRow row = measurePart(name, runs, [&](int r) {
        const double cpuBefore = processCpuMs();
        const double ms = timeMs([&] { work(r); });
        cpu.add(processCpuMs() - cpuBefore);
        return ms;
    });
    row.cpu = cpu;
    return row;
}

BenchRow BenchContext::measurePart(const QString &name, int runs, const std::function<double(int run)> &work)
{
    BenchRow row;
    row.name = name;
    row.database = m_size;
    // What runs now, so that a run that stops says where.
    QTextStream(stderr) << "  " << m_size << ": " << name << '\n';
    // The peak is reset before the first run, so peakMb reflects only this row's runs.
    ProcessMemory::resetPeak();
    for (int r = 0; r < runs; ++r)
        row.ours.add(work(r));
    row.peakMb = ProcessMemory::peakMb();
    return row;
}

void BenchContext::add(BenchRow row)
{
    row.database = m_size;
    m_table.add(row);
}

void BenchContext::addTimed(BenchRow row, const QVector<IsqlUnit> &units)
{
    row.database = m_size;
    row.timedStatement = true;
    // isql-fb runs right after our runs, so that both see the machine as
    // alike as a shared machine allows; the file is ours again afterwards.
    const bool wasOpen = m_database.isOpen();
    // The connection is reopened at the end only if it was open here, which leaves it as the
    // caller had it.
    if (wasOpen)
        close();
    IsqlTimer timer(m_params.databaseName, m_params.user, m_params.password);
    const int handle = timer.add(units);
    // A timer that could not start and statements that reported errors give separate notes. The
    // row is added either way, with whatever times the timer holds for the handle.
    if (!timer.run())
        m_table.note(QStringLiteral("isql-fb could not run on %1: %2").arg(m_size, timer.errors()));
    else if (!timer.errors().isEmpty())
        m_table.note(QStringLiteral("isql-fb on %1, %2: %3").arg(m_size, row.name, timer.errors().trimmed()));
    row.isql = timer.times(handle);
    m_table.add(row);
    if (wasOpen)
        open();
}

void BenchContext::wantPlan(const QString &name, const QString &sql, const QVariantMap &params)
{
    m_planNames << name;
    // The values are written into the statement as literals, because isql-fb gets plain text.
    // Names and statements are kept in two lists matched by index.
    m_planStatements << IsqlTimer::withLiterals(sql, params);
}

void BenchContext::notePlans()
{
    IsqlTimer timer(m_params.databaseName, m_params.user, m_params.password);
    // The plans come back in the order the statements were given, so index i pairs each plan with
    // its name. Both lists are cleared afterwards, so the next batch starts empty.
    const QStringList plans = timer.plans(m_planStatements);
    for (qsizetype i = 0; i < plans.size(); ++i)
        m_table.note(QStringLiteral("Plan on %1, %2: `%3`").arg(m_size, m_planNames.at(i), plans.at(i)));
    m_planNames.clear();
    m_planStatements.clear();
}

} // namespace kalvor::bench
