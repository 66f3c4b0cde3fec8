#pragma once

#include <QString>
#include <QVariant>

namespace kalvor {

class Settings;
struct TravelOrder;

// Texts of the editor's number fields for values read from the database:
// a NULL gives an empty text.
QString DecimalFieldText(const QVariant &value, int minDecimals, int maxDecimals);
QString GeneralFieldText(const QVariant &value);

// The currency the summaries convert into: the accounting currency
// (`DefValuta`), or the order's base currency while that setting is empty.
QString SummaryAccountingCurrency(const Settings &settings, const TravelOrder &order);

} // namespace kalvor
