/*
 * Turns the engine's raw 32-bit draws into ranges, reals, chances and steps by plain arithmetic,
 * and seeds child sources from the parent's next draw, so each call advances the parent.
 */
#include "demo/CompanyRandom.h"

#include <cmath>

namespace kalvor::companygen {

int CompanyRandom::between(int lo, int hi)
{
    if (hi <= lo)
        return lo;
    // The span is taken in 64 bits so that a range as wide as all of int does not overflow.
    const std::uint64_t span = std::uint64_t(std::int64_t(hi) - std::int64_t(lo)) + 1;
    return int(std::int64_t(lo) + std::int64_t(next() % span));
}

double CompanyRandom::real(double lo, double hi)
{
    // 53 random bits: two draws, as a double in [0, 1).
    const std::uint64_t bits = (std::uint64_t(next()) << 21) ^ std::uint64_t(next());
    // Only the low 53 bits are kept, which a double holds exactly.
    const double unit = double(bits & ((std::uint64_t(1) << 53) - 1)) / double(std::uint64_t(1) << 53);
    return lo + (hi - lo) * unit;
}

bool CompanyRandom::chance(double p)
{
    return real(0, 1) < p;
}

double CompanyRandom::stepped(double lo, double hi, double step)
{
    const int steps = int(std::floor((hi - lo) / step));
    // For lo 1, hi 2 and step 0.05 there are 20 steps, so 21 possible values from 1 to 2.
    return lo + step * between(0, steps);
}

CompanyRandom CompanyRandom::derive(std::uint32_t salt)
{
    // Each derive consumes one draw of the parent, mixed with the salt.
    return CompanyRandom(next() ^ (salt * 2654435761u));
}

} // namespace kalvor::companygen
