/*
 * Works out what the service dialog's other odometer field takes when one field is left, by
 * parsing and reformatting amounts.
 */
#include "vehicles/ServiceOdometer.h"

#include "core/Amounts.h"

namespace kalvor {

NextServiceKm LeaveNextServiceKm(const QString &currentKm, const QString &nextKm)
{
    const double next = ParseAmount(nextKm);
    const double interval = next - ParseAmount(currentKm);
    // A next reading of 120 below a current 150 gives -30, shown as 0.
    return {FormatAmountZero(next), FormatAmountZero(interval < 0 ? 0.0 : interval), next == 0};
}

std::optional<QString> LeavePredictedKm(const QString &currentKm, const QString &predictedKm)
{
    const double interval = ParseAmount(predictedKm);
    if (interval <= 0)
        return std::nullopt;
    return FormatAmountZero(ParseAmount(currentKm) + interval);
}

} // namespace kalvor
