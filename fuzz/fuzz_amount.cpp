// Amount texts as every screen reads them (ParseAmount) and the numbers they
// give written back; eight bytes are also taken as a double of any value.
#include "core/Amounts.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace kalvor;

namespace {

void writeBack(double value)
{
    FormatAmount(value);
    FormatAmountZero(value);
    FormatRate(value);
    const double cents = RoundedToCents(value);
    if (std::isfinite(value) && !std::isfinite(cents))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const double value = ParseAmount(text);
    // A text that is no number gives 0, never infinity or NaN.
    if (!std::isfinite(value))
        std::abort();
    writeBack(value);
    FormatAmount(text);
    if (size == sizeof(double)) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        writeBack(raw);
    }
    return 0;
}
