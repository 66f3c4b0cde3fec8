// The central bank's exchange rate list (JSON) as the rate import reads it:
// taken whole with rates above 0, or refused with a message.
#include "reference/BankRateList.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace kalvor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    BankRateList list;
    const bool read = list.parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)),
                                 QStringLiteral("tecajna-lista.json"));
    if (read != list.error().isEmpty())
        std::abort();
    if (!read && !list.rates().isEmpty())
        std::abort();
    for (const BankRate &rate : list.rates()) {
        if (!rate.date.isValid() || rate.currency.size() != 3 || !(rate.middle > 0) || !std::isfinite(rate.middle))
            std::abort();
    }
    return 0;
}
