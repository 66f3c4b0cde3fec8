#pragma once

namespace kalvor::bench {

class BenchContext;

// The main window on the company, with its real widgets (offscreen): from
// its creation to its lists filled (the show step: connect, upgrade check,
// country filter, side lists, order list), moving to another person of the
// side list, "Svi nalozi" with every year, and deleting an order (copies of
// stored orders made for it) with the lists reloaded afterwards. The window
// has a connection of its own; its settings live in a folder of the run's.
void benchMainWindow(BenchContext &c);

} // namespace kalvor::bench
