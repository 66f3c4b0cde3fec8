#pragma once

namespace kalvor::bench {

class BenchTable;

// The list printout of 1000 rows laid out and written as PDF, per run;
// no database is involved.
void benchPrinting(BenchTable &table, int runs);

} // namespace kalvor::bench
