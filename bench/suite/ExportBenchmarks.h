#pragma once

namespace kalvor::bench {

class BenchContext;

// "Izvezi tablicu..." of "Svi nalozi" with every order listed, to .xlsx and
// to .csv, held to their goals.
void benchListExport(BenchContext &c);

} // namespace kalvor::bench
