#pragma once

namespace kalvor::bench {

class BenchContext;

// The employee card ("Generiraj") of a random driver over the last year of
// the company, held to its goal.
void benchEmployeeCard(BenchContext &c);

} // namespace kalvor::bench
