#pragma once

namespace kalvor::bench {

class BenchContext;

// The cash journal of the accounting currency read, laid out and saved as
// PDF: one year of it, and every year of the company at once.
void benchCashJournal(BenchContext &c);

} // namespace kalvor::bench
