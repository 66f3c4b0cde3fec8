/*
 * Lets the stay-text calculator count a journey's allowances. A length in days becomes a trip from
 * day number 0 to that number, counted by the settings' allowance rules.
 */
#include "orders/model/OrderStayText.h"

#include "reference/StayText.h"

namespace kalvor {

JourneyAllowances orderJourneyAllowances(const AllowanceRules &rules)
{
    return [rules](double days) {
        return CountAllowances(FromDayNumber(0), FromDayNumber(days), rules).count;
    };
}

StayCalculation EvaluateOrderStayText(const QString &text, const Settings &settings)
{
    return CalculateStayText(text, settings, orderJourneyAllowances(AllowanceRules::fromSettings(settings)));
}

} // namespace kalvor
