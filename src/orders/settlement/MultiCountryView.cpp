/*
 * Turns an order's stay calculation into display text for the multi-country tab and pairs the
 * stays' total minutes with the journey's minutes through CheckJourneyDuration; WrongDurationText
 * is the message shown when the two differ.
 */
#include "orders/settlement/MultiCountryView.h"

#include "core/Amounts.h"
#include "reference/MultiCountryCalculator.h"

namespace kalvor {

MultiCountryView MultiCountryViewOf(const TravelOrder &order, const SectionTotals &sections,
                                    const StayCalculation &stays)
{
    MultiCountryView v;
    v.hasStays = !stays.lines.isEmpty();
    for (const CurrencyTotal &t : stays.totals)
        v.totals << SummaryLine{t.currency, SummaryAmount(t.amount)};
    v.staysDuration = FormatDurationMinutes(stays.totalMinutes, true, false);
    // The 'g' format with 12 significant digits drops trailing zeros, so 2.5 allowances show as
    // "2,5" once the dot becomes a comma.
    v.allowanceCount = QString::number(stays.allowances, 'g', 12).replace(u'.', u',');
    v.check = CheckJourneyDuration(order, sections, stays.totalMinutes);
    // journeyDuration always shows departure to return, even when the check on the line above
    // compares the stays with the sections' whole days.
    const qint64 journey = MinutesBetween(order.departure(), order.returnMoment());
    v.journeyDuration = FormatDurationMinutes(journey, true, false);
    v.sectionDays = QString::number(sections.days);
    return v;
}

QString WrongDurationText()
{
    return QStringLiteral("Pogrešno definirano trajanje putovanja");
}

} // namespace kalvor
