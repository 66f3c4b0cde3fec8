#pragma once

namespace kalvor::bench {

class BenchContext;

// Connect plus the schema check on the (up-to-date) database; runs with the
// context's connection closed.
void benchConnect(BenchContext &c);
// Opening an order as the editor does: loading it, then its allowances and
// its settlement under every method.
void benchOpenOrders(BenchContext &c);
// Saving a stored order unchanged, and a new order (a copy of a stored one);
// the new orders are deleted again afterwards.
void benchSaveOrders(BenchContext &c);
// Opening and settling orders one after another, as the editor opens them:
// how much the process grows over the first `orders`, over as many
// different ones after them, and over the first ones opened again, in MB.
struct OrderMemory
{
    double firstGrowthMb = 0;
    double secondGrowthMb = 0;
    double againGrowthMb = 0;
    double secondMs = 0; // the time of the second `orders`
    double peakMb = 0;
};
OrderMemory measureOrderMemory(BenchContext &c, int orders);

} // namespace kalvor::bench
