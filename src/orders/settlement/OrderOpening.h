#pragma once

#include "orders/model/TravelOrder.h"
#include "orders/settlement/Settlement.h"

#include <QStringList>

namespace kalvor {

class Settings;
namespace db {
class Transaction;
}

// The country of the country list that a stored name stands for (compared
// without regard to case); the name itself when the list has none.
QString CountryOfList(db::Transaction &write, const QString &name);

// What opening an order computes before it is shown: the country as the
// list spells it, an empty allowance
// amount is filled from the country's rate at the accounting date (or the
// default of 25,00 in the accounting currency), then the settlement.
SettlementResult SettleOnOpening(TravelOrder &order, db::Transaction &write, const Settings &settings);

} // namespace kalvor
