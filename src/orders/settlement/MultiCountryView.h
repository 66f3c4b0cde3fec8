#pragma once

#include "orders/model/RouteSections.h"
#include "orders/model/TravelOrder.h"
#include "orders/settlement/OrderAllowances.h"
#include "orders/settlement/SummaryLines.h"
#include "reference/MultiCountryCalculator.h"

#include <QString>
#include <QVector>

namespace kalvor {

// What the tab "Detalji - obračun dnevnica" shows for an order's stays in
// several countries: the totals per currency, the stays' total duration, the
// allowance count, the journey from departure to return, the whole days on
// the road by the sections, and whether the journey's duration matches the
// stays.
struct MultiCountryView
{
    QVector<SummaryLine> totals;   // currency, amount
    QString staysDuration;         // "Ukupno trajanje putovanja (prema državama):"
    QString allowanceCount;        // "Broj dnevnica:"
    QString journeyDuration;       // "Od-do (Osnovni podaci II):"
    QString sectionDays;           // "Prema dionicama:"
    JourneyDurationCheck check;
    bool hasStays = false;

    // "Pogrešno definirano trajanje putovanja" is shown: the stays' duration
    // differs from the journey's.
    bool wrongDuration() const { return !check.matches(); }
};

// The figures of the order's evaluated stay text (EvaluateOrderStayText) and
// the comparison of the durations; `sections` are the order's derived
// section totals.
MultiCountryView MultiCountryViewOf(const TravelOrder &order, const SectionTotals &sections,
                                    const StayCalculation &stays);

// "Pogrešno definirano trajanje putovanja"
QString WrongDurationText();

} // namespace kalvor
