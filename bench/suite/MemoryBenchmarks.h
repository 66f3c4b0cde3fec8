#pragma once

#include <QString>
#include <QStringList>

namespace kalvor::bench {

class BenchTable;
struct BenchOptions;

// The child process of the memory benchmark (--memory PATH --orders N):
// opens and settles orders one after another and prints its figures.
int memoryChild(const QStringList &args);

// Opening and settling orders one after another, each run in a process of
// its own so that nothing before it has grown the process: the growth from
// the `memoryOrders`th to the twice as many-th order (the engine's page
// cache warm by then), over the first ones, over the first ones opened
// again, and the peak. With `cacheSizes`, the same on copies of the database
// whose page cache is set to other sizes, to show how the first growth
// follows the cache.
void benchMemory(const QString &size, const QString &path, const BenchOptions &options, BenchTable &table,
                 bool cacheSizes);

} // namespace kalvor::bench
