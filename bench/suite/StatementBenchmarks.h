#pragma once

#include "suite/BenchStats.h"

#include <QVariantMap>
#include <QVector>

namespace kalvor::bench {

class BenchContext;

// The rate list at a date as the file's TECAJSVE gives it: the values it ran
// with and its times, for the comparison with the procedure's first body.
struct RateListTimes
{
    QVector<QVariantMap> params;
    Sample times;
};

// The statements of the screens that grow with the company, each run with
// the values of a number of real rows, beside isql-fb's time for the same
// statement with the same values: the order lists of the main window
// (persons, dates, vehicles, the search for a common name), the statement of
// the order register, the last odometer reading of a vehicle, the fuel
// consumption statement, the rate list at a date and the kilometres per
// driver. After each, the program's function that replaces it runs with the
// same values; its row shows the statement's time beside its own and is
// held to its goal. The rows of both are compared.
RateListTimes benchStatements(BenchContext &c);

} // namespace kalvor::bench
