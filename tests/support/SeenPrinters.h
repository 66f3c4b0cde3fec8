#pragma once

#include "core/InstalledPrinters.h"

namespace kalvor::test {

// The printers the program sees while this exists, in place of the print
// system's (whose default printer other people on the machine may change).
struct SeenPrinters
{
    SeenPrinters(QStringList names, QString systemDefault = {})
    {
        InstalledPrinters::replace(InstalledPrinters{std::move(names), std::move(systemDefault)});
    }
    ~SeenPrinters() { InstalledPrinters::replace(std::nullopt); }
    SeenPrinters(const SeenPrinters &) = delete;
    SeenPrinters &operator=(const SeenPrinters &) = delete;
};

} // namespace kalvor::test
