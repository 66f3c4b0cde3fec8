// The guards of the editor's entry fields: unsaved changes before they are
// thrown away, the allowance rate that follows the country, odometer
// readings far from the others and times that do not exist.

#include "orders/editing/OrderEditing.h"

#include "core/Amounts.h"
#include "core/Prompter.h"
#include "orders/model/AllowanceCount.h"

#include <cmath>

namespace kalvor {

namespace {

// Two readings further apart than this are not one vehicle's journey.
constexpr double kOdometerJump = 10000;

} // namespace

bool OrderEditing::confirmDiscardingChanges(bool reloading)
{
    if (!m_modified)
        return true;
    return prompter().question(
        reloading ? QStringLiteral("Nalog sadrži nesnimljene promjene. Jeste li sigurni da želite odbaciti "
                                   "promjene i ponovno učitati snimljeni nalog?")
                  : QStringLiteral("Nalog sadrži nesnimljene promjene. Jeste li sigurni da želite zatvoriti "
                                   "nalog bez snimanja promjena?"));
}

bool OrderEditing::allowanceRateFollowsCountry() const
{
    const QString amount = m_order.allowanceAmount.trimmed();
    if (amount.isEmpty())
        return true;
    // What the country gave the field: its rate, or 25,00 in the accounting
    // currency without one (as the rate defaulting fills it).
    const double given = m_referenceRate ? m_referenceRate->amount : 25.0;
    const QString currency = m_referenceRate ? m_referenceRate->currency : accountingCurrency();
    return std::fabs(ParseAmount(amount) - given) < 0.0005 && m_order.allowanceCurrency == currency;
}

bool OrderEditing::confirmOdometerReading(double km, int changedRow)
{
    const QVector<SectionRow> &sections = m_order.sections;
    if (changedRow >= 0 && changedRow < sections.size() && sections.at(changedRow).odometer == km)
        return true;
    bool any = false;
    double nearest = 0;
    for (int i = 0; i < sections.size(); ++i) {
        if (i == changedRow)
            continue;
        const double reading = sections.at(i).odometer;
        if (!any || std::fabs(reading - km) < std::fabs(nearest - km))
            nearest = reading;
        any = true;
    }
    if (!any && m_lastOdometer.found()) {
        nearest = m_lastOdometer.km;
        any = true;
    }
    if (!any || std::fabs(km - nearest) <= kOdometerJump)
        return true;
    return prompter().question(
        QStringLiteral("Stanje brojila %1 km razlikuje se za više od 10.000 km od prethodnog stanja (%2 km). "
                       "Jeste li sigurni da je stanje brojila ispravno?")
            .arg(FormatAmountZero(km), FormatAmountZero(nearest)));
}

bool OrderEditing::checkTime(const QString &text, const QString &fieldName) const
{
    if (TimeTextExists(text))
        return true;
    prompter().message(QStringLiteral("Vrijeme \"%1\" u polju \"%2\" ne postoji: sati mogu biti od 0 do 23, "
                                      "a minute od 0 do 59!")
                           .arg(text.trimmed(), fieldName),
                       Prompter::Kind::Warning);
    return false;
}

} // namespace kalvor
