#pragma once

namespace kalvor::bench {

class BenchContext;

// The fleet's screens and checks: the status check of the program's start,
// a vehicle's every record tab filled on the vehicles screen, and
// "Potrošnja goriva zbirno" of a year, each held to its goal.
void benchVehicles(BenchContext &c);

} // namespace kalvor::bench
