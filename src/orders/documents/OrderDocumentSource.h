#pragma once

#include "orders/model/RouteSections.h"
#include "orders/model/TravelOrder.h"
#include "orders/settlement/Settlement.h"
#include "orders/store/OrderChoiceLists.h"
#include "reference/MultiCountryCalculator.h"

#include <QDate>

namespace kalvor {

class Settings;
namespace db {
class Transaction;
}

// What the order's documents are read from: the order open in the editor
// and the figures the editor computed for it. It only refers to them; it
// lives no longer than the reading of one printout.
struct OrderDocumentSource
{
    const TravelOrder &order;
    const Settings &settings;
    // The editor's connection: the order's rates, the employees' details.
    db::Transaction &transaction;
    // The vehicles and trailers the order names.
    const OrderChoiceLists &lists;
    const SectionTotals &sectionTotals;
    const SettlementResult &settlement;
    const StayCalculation &stays;
    // The day a row without a date is shown with.
    QDate today;
};

} // namespace kalvor
