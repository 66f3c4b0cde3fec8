// An allowance-rate file as the import reads it: every row it gives is one
// that can be stored.
#include "reference/AllowanceRateFile.h"

#include <cstdint>
#include <cstdlib>

using namespace kalvor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    AllowanceRateFile file;
    file.parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    for (const AllowanceRateRow &row : file.rows()) {
        if (row.country.isEmpty() || row.currency.isEmpty() || row.amount < 0
            || row.amount >= AllowanceRateFile::kAmountLimit)
            std::abort();
    }
    return 0;
}
