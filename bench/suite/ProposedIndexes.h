#pragma once

#include "suite/BenchContext.h"
#include "suite/StatementBenchmarks.h"

namespace kalvor::bench {

// The company as it was before the schema upgrade's speed step, on a copy
// of its file: the step's indexes dropped and the first body of TECAJSVE.
// Opening and saving orders there, the rate list with the values it ran
// with on the file (the row of the rate list compares the two), and the
// time the step then takes to bring the copy up to date.
void benchBeforeSpeedStep(const QString &size, const QString &path, const BenchOptions &options, BenchTable &table,
                          const RateListTimes &rates);

} // namespace kalvor::bench
