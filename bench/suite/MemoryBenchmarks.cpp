/*
 * Measures how much opening and settling orders grows a separate process, one that earlier
 * benchmarks have not already grown. benchMemory starts this same executable with --memory and
 * --orders. memoryChild, in that process, reads the engine's page-cache size, runs
 * measureOrderMemory and prints seven space-separated numbers, which runChild parses back into a
 * ChildResult. growthRow and the peak row turn these into table rows, and a failed child shows as
 * an unmet row. With cacheSizes, copies of the database get other page-buffer counts through gfix
 * and are measured the same way.
 */
#include "suite/MemoryBenchmarks.h"

#include "core/db/Query.h"
#include "suite/BenchContext.h"
#include "suite/BenchTable.h"
#include "suite/OrderBenchmarks.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace kalvor::bench {

namespace {

// Only the growth from the nth to the 2nth order and the peak are held to goals. The other growth
// rows pass 0 and get no goal.
const double kGrowthGoalMb = 2;
const double kPeakGoalMb = 250;

// Returns the argument after name, or fallback when name is missing or comes last.
// {"--orders","500"} gives "500"; {"--orders"} gives the fallback.
QString option(const QStringList &args, const QString &name, const QString &fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : fallback;
}

struct ChildResult
{
    OrderMemory memory;
    int cachePages = 0; // the engine's page cache the child ran with
    int pageSize = 0;
    QString error; // empty when it ran
};

// Waits with no timeout. The seven fields come in memoryChild's print order, which is also
// OrderMemory's member order, so the brace initialisation maps them one to one.
ChildResult runChild(const QString &path, int orders)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--memory"), path, QStringLiteral("--orders"), QString::number(orders)});
    child.waitForFinished(-1);
    const QStringList parts = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    ChildResult result;
    // A crash, a nonzero exit or fewer than seven fields leaves the figures at zero and keeps the
    // child's stderr as the error.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || parts.size() < 7) {
        result.error = QStringLiteral("failed: ") + QString::fromLocal8Bit(child.readAllStandardError()).trimmed();
        return result;
    }
    result.memory = {parts.at(0).toDouble(), parts.at(1).toDouble(), parts.at(2).toDouble(), parts.at(3).toDouble(),
                     parts.at(4).toDouble()};
    result.cachePages = parts.at(5).toInt();
    result.pageSize = parts.at(6).toInt();
    return result;
}

// Formats with one decimal and an explicit plus sign for growth: 1.26 gives "+1.3 MB", -0.4 gives
// "-0.4 MB", and 0 gives "+0.0 MB". With goalMb 0 no goal is set and resultMet is left as the row
// had it.
BenchRow growthRow(const QString &size, const QString &name, double mb, const ChildResult &child, double goalMb)
{
    BenchRow row;
    row.name = name;
    row.database = size;
    row.peakMb = child.memory.peakMb;
    // peakMb is set even on failure, where it reads 0.
    if (!child.error.isEmpty()) {
        row.result = child.error;
        row.resultMet = false;
        return row;
    }
    row.value = mb;
    row.result = QStringLiteral("%1%2 MB").arg(mb >= 0 ? QStringLiteral("+") : QString()).arg(mb, 0, 'f', 1);
    if (goalMb > 0) {
        row.goal = QStringLiteral("RSS growth < %1 MB").arg(goalMb);
        row.resultMet = mb < goalMb;
    }
    return row;
}

// The engine's page cache of a database is the number of pages its header
// names (gfix -buffers) or, where that is 0, the configuration's
// DefaultDbCachePages.
bool setPageBuffers(const QString &path, int pages, const BenchContext &c, QString *error)
{
    // The credentials come from the context's connection parameters, and the copy's path is the
    // last argument.
    QProcess gfix;
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-buffers"), QString::number(pages), QStringLiteral("-user"),
                                        c.params().user, QStringLiteral("-password"), c.params().password, path});
    gfix.waitForFinished(-1);
    if (gfix.exitStatus() == QProcess::NormalExit && gfix.exitCode() == 0)
        return true;
    *error = gfix.errorString() + u' ' + QString::fromLocal8Bit(gfix.readAllStandardError()).trimmed();
    return false;
}

} // namespace

int memoryChild(const QStringList &args)
{
    BenchOptions options;
    // Orders default to 1000 when --orders is absent.
    const int orders = option(args, QStringLiteral("--orders"), QStringLiteral("1000")).toInt();
    BenchTable table;
    BenchContext c(QStringLiteral("child"), option(args, QStringLiteral("--memory"), QString()), options, table);
    c.open();
    QVariantList cache;
    {
        // The cache size is read in a transaction committed before the measurement starts. When no
        // row comes back, both values print as 0.
        db::TransactionGuard guard(c.read());
        db::Query q(c.read(), QStringLiteral("SELECT MON$PAGE_BUFFERS,MON$PAGE_SIZE FROM MON$DATABASE"));
        q.open();
        if (q.next())
            cache = {q.value(0), q.value(1)};
        q.close();
        guard.commit();
    }
    const OrderMemory m = measureOrderMemory(c, orders);
    c.close();
    // Prints one line, which runChild reads after trimming.
    QTextStream(stdout) << m.firstGrowthMb << ' ' << m.secondGrowthMb << ' ' << m.againGrowthMb << ' ' << m.secondMs
                        << ' ' << m.peakMb << ' ' << cache.value(0).toInt() << ' ' << cache.value(1).toInt() << '\n';
    return 0;
}

void benchMemory(const QString &size, const QString &path, const BenchOptions &options, BenchTable &table,
                 bool cacheSizes)
{
    // With n = 500, the rows report growth from the 500th to the 1000th order and over the first
    // 500.
    const int n = options.memoryOrders;
    const ChildResult child = runChild(path, n);
    BenchRow second = growthRow(size,
                                QStringLiteral("open and settle orders one after another (own process): RSS growth "
                                               "from the %1th to the %2th order")
                                    .arg(n)
                                    .arg(2 * n),
                                child.memory.secondGrowthMb, child, kGrowthGoalMb);
    // The time of the second batch of n orders goes into the row's sample, alongside its growth
    // result.
    second.ours.add(child.memory.secondMs);
    table.add(second);
    table.add(growthRow(size, QStringLiteral("… RSS growth over the first %1 orders").arg(n),
                        child.memory.firstGrowthMb, child, 0));
    table.add(growthRow(size, QStringLiteral("… RSS growth over the same first %1 orders opened again").arg(n),
                        child.memory.againGrowthMb, child, 0));
    BenchRow peak;
    peak.name = QStringLiteral("… peak RSS of that process");
    peak.database = size;
    peak.peakMb = child.memory.peakMb;
    peak.goal = QStringLiteral("peak < %1 MB").arg(kPeakGoalMb);
    peak.value = child.memory.peakMb;
    peak.result = QStringLiteral("%1 MB").arg(child.memory.peakMb, 0, 'f', 1);
    // A failed child fails the peak row even though its peak reads 0.
    peak.resultMet = child.error.isEmpty() && child.memory.peakMb < kPeakGoalMb;
    table.add(peak);
    // Megabytes are pages × page size / 1048576: 2048 pages of 8192 bytes are 16 MB.
    if (child.error.isEmpty())
        table.note(QStringLiteral("Memory on %1: the engine's page cache held %2 pages of %3 bytes (%4 MB).")
                       .arg(size)
                       .arg(child.cachePages)
                       .arg(child.pageSize)
                       .arg(double(child.cachePages) * child.pageSize / 1048576.0, 0, 'f', 0));
    if (!cacheSizes)
        return;

    // The same on copies whose page cache is smaller and larger than the
    // configured one: a growth that follows the cache's size and stops is the
    // cache filling, not a leak.
    QTemporaryDir dir;
    // For example, 256 pages of 8192 bytes are 2 MB. Each copy lives in a temporary folder and is
    // removed after its child has run.
    for (int pages : {256, 8192}) {
        const QString copy = dir.filePath(QStringLiteral("cache%1.fdb").arg(pages));
        QString error;
        // Built only to hand setPageBuffers the connection parameters.
        BenchContext context(size, path, options, table);
        if (!QFile::copy(path, copy) || !setPageBuffers(copy, pages, context, &error)) {
            table.note(QStringLiteral("No copy of %1 with a page cache of %2 pages: %3").arg(size).arg(pages).arg(error));
            continue;
        }
        const ChildResult sized = runChild(copy, n);
        // A mismatch between the pages asked for and the pages the child reports is noted, not
        // failed.
        if (sized.error.isEmpty() && sized.cachePages != pages)
            table.note(QStringLiteral("The copy of %1 set to %2 pages ran with %3.").arg(size).arg(pages).arg(sized.cachePages));
        const QString cache = QStringLiteral("page cache of %1 pages (%2 MB)")
                                  .arg(sized.cachePages)
                                  .arg(double(sized.cachePages) * sized.pageSize / 1048576.0, 0, 'f', 0);
        table.add(growthRow(size, QStringLiteral("… %1: RSS growth over the first %2 orders").arg(cache).arg(n),
                            sized.memory.firstGrowthMb, sized, 0));
        table.add(growthRow(size, QStringLiteral("… %1: RSS growth from the %2th to the %3th order").arg(cache).arg(n).arg(2 * n),
                            sized.memory.secondGrowthMb, sized, 0));
        QFile::remove(copy);
    }
}

} // namespace kalvor::bench
