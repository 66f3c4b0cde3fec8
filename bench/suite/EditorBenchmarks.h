#pragma once

namespace kalvor::bench {

class BenchContext;

// The order editor's window (offscreen) on stored orders: opening it on an
// order with every tab filled, "Proračun", and saving an order unchanged
// from it.
void benchEditor(BenchContext &c);

} // namespace kalvor::bench
