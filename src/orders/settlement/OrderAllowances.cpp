/*
 * Helpers for an order's allowances and journey duration. They count allowances and build their
 * info line, look up and default the country's allowance rate, decide who receives allowances, and
 * keep departure and return in line with the sections or the stays. They work on TravelOrder
 * fields directly. Only ReferenceAllowanceRate reads the database, inside a transaction guard.
 */
#include "orders/settlement/OrderAllowances.h"

#include "core/Amounts.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "orders/model/FieldTexts.h"
#include "orders/store/TravelOrderStore.h"
#include "reference/StayText.h"

namespace kalvor {

AllowanceCount OrderAllowanceCount(const TravelOrder &order, const AllowanceRules &rules)
{
    return CountAllowances(order.departure(), order.returnMoment(), rules);
}

QString AllowanceInfoLine(const TravelOrder &order, const AllowanceRules &rules)
{
    if (!order.returnDefined)
        return QStringLiteral("NIJE DEFINIRAN POVRATAK!");
    const AllowanceCount count = OrderAllowanceCount(order, rules);
    QString hours = FormatAmount(count.hours);
    // A count of zero hours that formats as empty text is shown as "0,00".
    if (hours.isEmpty())
        hours = QStringLiteral("0,00");
    return QStringLiteral("Ukupno sati: ") + hours + QStringLiteral(" - Broj dnevnica: ")
        + FormatGeneralNumber(count.count);
}

std::optional<ReferenceRate> ReferenceAllowanceRate(db::Transaction &write, const QDate &accountingDate,
                                                    const QString &country)
{
    // The guard is committed only after the query has been closed.
    db::TransactionGuard guard(write);
    db::Query q(write, QStringLiteral("SELECT * FROM SVEDNEVNICE(:DAT) WHERE DRZAVA=:DRZ"));
    q.bind(QStringLiteral("DAT"), accountingDate);
    q.bind(QStringLiteral("DRZ"), country);
    q.open();
    std::optional<ReferenceRate> rate;
    // Only the first row is used, and a row with an empty currency counts as no rate.
    if (q.next()) {
        const QString currency = q.value(QStringLiteral("VALUTA")).toString();
        if (!currency.isEmpty())
            rate = ReferenceRate{q.value(QStringLiteral("IZNOS")).toDouble(), currency};
    }
    q.close();
    guard.commit();
    return rate;
}

bool DefaultAllowanceRate(TravelOrder &order, const std::optional<ReferenceRate> &rate,
                          const QString &accountingCurrency)
{
    // An amount already entered is never overwritten; text made only of spaces counts as empty.
    if (!order.allowanceAmount.trimmed().isEmpty())
        return false;
    if (rate) {
        order.allowanceAmount = DecimalFieldText(rate->amount, 2, 3);
        order.allowanceCurrency = rate->currency;
    } else {
        order.allowanceAmount = QStringLiteral("25,00");
        order.allowanceCurrency = accountingCurrency;
    }
    return true;
}

bool ReceivesAllowance(int method, bool firstEmployee, const SettlementInputs &settlement)
{
    switch (method) {
    case ByKilometres:
    case ByPercentage:
    case FixedFee:
        // Earning methods pay allowances by the order's two flags. Every other method,
        // kStandardView included, pays everybody.
        return firstEmployee ? settlement.allowanceFirst : settlement.allowanceOthers;
    default:
        return true;
    }
}

bool TakeJourneyFromSections(TravelOrder &order, const SectionTotals &totals)
{
    // With fewer than two sections or undefined totals, the order is left unchanged.
    if (!order.durationFromSections || order.sections.size() < 2 || !totals.defined())
        return false;
    order.departureDate = totals.start.date();
    // Times are stored as "HH:mm" text, so seconds are dropped.
    order.departureTime = totals.start.time().toString(QStringLiteral("HH:mm"));
    order.returnDate = totals.end.date();
    order.returnTime = totals.end.time().toString(QStringLiteral("HH:mm"));
    return true;
}

qint64 MinutesBetween(const QDateTime &from, const QDateTime &to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    // Day difference times 1440 plus the time-of-day difference. From 22:30 to 01:15 the next day
    // gives 1440 − 1275 = 165 minutes. The division truncates toward zero.
    const qint64 days = from.date().daysTo(to.date());
    const qint64 ms = qint64(to.time().msecsSinceStartOfDay()) - from.time().msecsSinceStartOfDay();
    return days * 24 * 60 + ms / 60000;
}

JourneyDurationCheck CheckJourneyDuration(const TravelOrder &order, const SectionTotals &totals,
                                          qint64 staysMinutes)
{
    JourneyDurationCheck check;
    check.staysMinutes = staysMinutes;
    if (order.durationFromSections)
        check.journeyMinutes = qint64(totals.days) * 24 * 60;
    else
        check.journeyMinutes = MinutesBetween(order.departure(), order.returnMoment());
    return check;
}

void CorrectReturnToStays(TravelOrder &order, qint64 staysMinutes)
{
    const QDateTime departure = order.departure();
    // Minutes are counted from the departure day's midnight. For example, 08:00 plus 1500 stay
    // minutes gives 1980, which is day 1, rest 540: 09:00 the next day.
    const qint64 minutes = departure.time().msecsSinceStartOfDay() / 60000 + staysMinutes;
    const qint64 dayMinutes = 24 * 60;
    qint64 days = minutes / dayMinutes;
    qint64 rest = minutes % dayMinutes;
    // C++ % keeps the dividend's sign, so a negative total borrows a day. For example, −60 becomes
    // 23:00 on the previous day.
    if (rest < 0) {
        rest += dayMinutes;
        --days;
    }
    order.returnDate = departure.date().addDays(days);
    order.returnTime = QTime(0, 0).addSecs(int(rest * 60)).toString(QStringLiteral("HH:mm"));
    order.returnDefined = true;
    // Cleared so that later checks compare departure to return instead of the sections' days.
    order.durationFromSections = false;
}

} // namespace kalvor
