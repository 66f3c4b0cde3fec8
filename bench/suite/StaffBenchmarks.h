#pragma once

namespace kalvor::bench {

class BenchContext;

// The employee card ("Generiraj") of a random driver over the last year of
// the company and the kilometres per driver of a calendar year, held to
// their goals.
void benchEmployeeCard(BenchContext &c);

} // namespace kalvor::bench
