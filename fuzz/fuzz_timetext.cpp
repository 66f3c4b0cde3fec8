// Times of day as typed on a travel order (ParseTimeText): whatever the text,
// a valid time.
#include "orders/model/AllowanceCount.h"

#include <cstdint>
#include <cstdlib>

using namespace kalvor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!ParseTimeText(text).isValid())
        std::abort();
    TimeTextExists(text);
    return 0;
}
