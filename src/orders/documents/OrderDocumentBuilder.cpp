/*
 * Turns a travel order, its settings and its computed settlement into formatted texts for the
 * printed documents: the vehicle order, one document per employee, and the cash vouchers. Each
 * builder reads an OrderDocumentSource and fills a data struct of display strings, so the drawing
 * side does no arithmetic. Conversion goes through an OrderRateLookup built for each call. Amounts
 * in a currency with no positive rate are kept apart, shown in their own currency and named in a
 * note, instead of being added to converted totals. The employee builder also reads the employee's
 * title and work place from the database.
 */
#include "orders/documents/OrderDocumentBuilder.h"

#include "core/AmountWords.h"
#include "core/Amounts.h"
#include "core/Settings.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "orders/model/AllowanceCount.h"
#include "orders/model/FieldTexts.h"
#include "orders/settlement/OrderAllowances.h"
#include "orders/settlement/OrderRates.h"
#include "orders/settlement/OrderTotals.h"
#include "orders/settlement/SummaryLines.h"
#include "reference/MultiCountryCalculator.h"

#include <QRegularExpression>
#include <cmath>

namespace kalvor {

namespace {

// The mark of an amount that has no rate into the accounting currency: it
// is shown in its own currency and left out of every converted total.
const QString kNoRate = QStringLiteral("tečaj nije definiran");

// "100,00 XYZ (tečaj nije definiran)" for each sum, joined by " + ".
QString withoutRateText(const CurrencySums &sums)
{
    QStringList parts;
    for (const CurrencySum &s : sums)
        parts << AmountWithCode(s.amount, s.currency) + QStringLiteral(" (") + kNoRate + QLatin1Char(')');
    return parts.join(QStringLiteral(" + "));
}

QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy.")) : QString();
}

// A figure as the editor's number fields show it: no trailing zeros, a
// comma as the decimal separator; 0 gives an empty text.
QString generalNumber(double value)
{
    if (value == 0)
        return {};
    // Three decimals are printed, then trailing zeros and a dangling point are stripped: 12.5
    // gives "12.500", which becomes "12,5", and 40 gives "40.000", which becomes "40".
    return QString::number(value, 'f', 3).remove(QRegularExpression(QStringLiteral("\\.?0+$")))
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

QString clockText(const QTime &t)
{
    return t.toString(QStringLiteral("HH:mm"));
}

QString nonZeroClock(const QTime &t)
{
    // Midnight stands for an unset time, so 00:00 prints blank.
    return t == QTime(0, 0) ? QString() : clockText(t);
}

DurationCell durationCell(qint64 days, int hours, int minutes)
{
    // Each part stays empty when zero: 1 day, 0 h and 5 min give days "1" and time "00:05"; 0 days
    // and 0:00 give an empty cell.
    DurationCell c;
    if (days != 0)
        c.days = QString::number(days);
    if (hours != 0 || minutes != 0)
        c.time = QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
    return c;
}

// Linear search by id. When nothing matches, the name is empty and *registration keeps whatever
// the caller had in it.
QString vehicleName(const QVector<VehicleChoice> &list, int id, QString *registration)
{
    for (const VehicleChoice &v : list) {
        if (v.id == id) {
            *registration = v.registration;
            return v.makeAndType;
        }
    }
    return {};
}

QString nonZeroAmount(double value, bool zeroFormat)
{
    if (value == 0)
        return {};
    return zeroFormat ? FormatAmountZero(value) : FormatAmount(value);
}

QString fuelKindText(int fuel)
{
    // A fuel value of -1 counts as a tank receipt, here and in the vehicle order's fuel list.
    if (fuel == Receipt::Tank || fuel == -1)
        return QStringLiteral("DA");
    if (fuel == Receipt::NoFuel)
        return QStringLiteral("NE");
    return QStringLiteral("HLAD");
}

// Lists every receipt, counting the cash ones, and then builds one row per currency holding its
// cash and non-cash sums with its rate.
ReceiptsOverview receiptsOverview(const OrderDocumentSource &source)
{
    const TravelOrder &order = source.order;
    const Settings &settings = source.settings;
    ReceiptsOverview r;
    r.label = order.label;
    r.accountingDate = dateText(order.accountingDate);
    r.accountingCurrency = SummaryAccountingCurrency(settings, order);
    r.count = order.receipts.size();
    const QDate today = source.today;
    for (const Receipt &rc : order.receipts) {
        if (rc.payment == Receipt::Cash)
            ++r.cashCount;
        // A receipt without a valid date shows the source's today.
        r.rows.append({dateText(rc.date.isValid() ? rc.date : today), SummaryAmount(rc.amount), rc.currency,
                       rc.place, rc.number, rc.inFavourOf,
                       rc.payment == Receipt::Cash ? QStringLiteral("GOT") : QStringLiteral("ŽIR"),
                       fuelKindText(rc.fuel)});
    }
    OrderRateLookup rates(source.transaction, order, r.accountingCurrency);
    const CurrencySums cash = ReceiptsByCurrency(order, true);
    const CurrencySums other = ReceiptsByCurrency(order, false);
    // Cash currencies come first, then non-cash currencies not already listed, so each currency
    // gets exactly one row; sumOf gives 0 for a side that has no sum in that currency.
    QStringList codes;
    for (const CurrencySum &s : cash)
        codes << s.currency;
    for (const CurrencySum &s : other) {
        if (!codes.contains(s.currency))
            codes << s.currency;
    }
    const auto sumOf = [](const CurrencySums &sums, const QString &code) {
        for (const CurrencySum &s : sums) {
            if (s.currency == code)
                return s.amount;
        }
        return 0.0;
    };
    for (const QString &code : codes) {
        // A rate of 0 or less counts as no rate, and the row shows kNoRate instead of a figure.
        const double rate = rates.rate(code, order.accountingDate);
        r.currencies.append({code, SummaryAmount(sumOf(cash, code)), SummaryAmount(sumOf(other, code)),
                             rate > 0 ? FormatRate(rate) : kNoRate});
    }
    r.cashTotal = SummaryAmount(ReceiptsInBase(rates, true));
    r.otherTotal = SummaryAmount(ReceiptsInBase(rates, false));
    // With two currencies, the cash total is also shown split into its base and alternative parts,
    // three spaces apart.
    if (order.twoCurrencies) {
        const TwoCurrencyAmount parts =
            CashReceiptsSplit(rates, settings.flag(QStringLiteral("DoubleAlternativno")));
        r.secondCashTotal = AmountWithCode(parts.base, rates.baseCurrency()) + QStringLiteral("   ")
            + AmountWithCode(parts.alternative, order.altCurrency);
    }
    return r;
}

QString logoPath(const Settings &settings)
{
    return settings.text(QStringLiteral("LogoPrint"));
}

struct EmployeeDetails
{
    QString title, workPlace;
};

// A negative id means no stored employee and returns empty texts without a query. The read runs
// under a TransactionGuard that commits after the query closes; if no row matches, both texts stay
// empty.
EmployeeDetails employeeDetails(db::Transaction &write, int id)
{
    EmployeeDetails d;
    if (id < 0)
        return d;
    db::TransactionGuard guard(write);
    db::Query q(write, QStringLiteral("SELECT ZVANJE, RADNOMJESTO FROM DJELATNICI WHERE IDDJ=:ID"));
    q.bind(QStringLiteral("ID"), id);
    q.open();
    if (q.next()) {
        d.title = q.value(QStringLiteral("ZVANJE")).toString();
        d.workPlace = q.value(QStringLiteral("RADNOMJESTO")).toString();
    }
    q.close();
    guard.commit();
    return d;
}

QString countText(double count)
{
    // Up to 12 significant digits with a comma as the separator, so 1.5 prints as "1,5" and whole
    // counts print with no decimals.
    return QString::number(count, 'g', 12).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

// With one currency the text is the total and the base code. With two currencies, a total that
// differs from the base part after rounding means some of it is in the alternative currency: the
// text is then the base part and the alternative part joined by " + ". For example, a total of 150
// with a base of 100 and an alternative of 50 gives both parts. A zero base leaves only the
// alternative part, and a zero alternative is printed without its code.
QString AdvanceBoxText(double total, double base, double alternative, bool twoCurrencies, const QString &baseCode,
                       const QString &alternativeCode)
{
    // Zero is forced to the literal "0,00".
    const auto amount = [](double v) { return v == 0 ? QStringLiteral("0,00") : FormatAmount(v); };
    if (!twoCurrencies)
        return amount(total) + QStringLiteral("  ") + baseCode;
    // The comparison is made in cents, so sub-cent gaps between the total and the base count as
    // equal.
    if (RoundedToCents(total) != RoundedToCents(base)) {
        QString text;
        if (base != 0)
            text = FormatAmount(base) + QLatin1Char(' ') + baseCode;
        if (!text.isEmpty())
            text += QStringLiteral(" + ");
        text += FormatAmount(alternative);
        if (alternative != 0)
            text += QLatin1Char(' ') + alternativeCode;
        return text;
    }
    return amount(total) + QLatin1Char(' ') + baseCode;
}

// Fills the vehicle order: crew, vehicle and trailer, fuel receipts, section rows, totals and
// tachograph figures, plus the receipts overview only when PrintsReceiptsPage allows it.
VehicleOrderData BuildVehicleOrder(const OrderDocumentSource &source)
{
    const TravelOrder &order = source.order;
    const Settings &settings = source.settings;
    VehicleOrderData d;
    d.label = order.label;
    d.place = order.place;
    d.orderDate = dateText(order.orderDate);
    for (int i = 0; i < 2; ++i) {
        d.drivers[i] = order.drivers[i].name;
        d.coDrivers[i] = order.coDrivers[i].name;
    }
    for (const EmployeeRef &l : order.loaders)
        d.loaders << l.name;
    d.relation = order.relation;
    d.vehicleName = vehicleName(source.lists.vehicles, order.vehicleId, &d.vehicleRegistration);
    d.vehicleMass = order.vehicleMass;
    d.vehiclePayload = order.vehiclePayload;
    d.vehicleTotal = order.vehicleTotal;
    // A negative trailer id leaves every trailer field empty.
    if (order.trailerId >= 0) {
        d.trailerName = vehicleName(source.lists.trailers, order.trailerId, &d.trailerRegistration);
        d.trailerMass = order.trailerMass;
        d.trailerPayload = order.trailerPayload;
        d.trailerTotal = order.trailerTotal;
    }
    d.logoPath = logoPath(settings);

    const QDate today = source.today;
    for (const Receipt &r : order.receipts) {
        if (r.fuel != Receipt::Tank && r.fuel != -1)
            continue;
        d.fuel.append({dateText(r.date.isValid() ? r.date : today), r.place, generalNumber(r.odometer),
                       FormatAmount(r.litres), r.number});
    }

    for (const SectionRow &s : order.sections) {
        VehicleOrderData::SectionLine l;
        l.date = dateText(s.date);
        l.odometer = generalNumber(s.odometer);
        l.route = s.relation;
        // When departure and arrival are both midnight, the section is not a stretch and shows no
        // arrival. If either is set, the arrival prints even at 00:00, while the departure still
        // blanks at midnight.
        const bool stretch = s.departure != QTime(0, 0) || s.arrival != QTime(0, 0);
        l.departure = nonZeroClock(s.departure);
        l.arrival = stretch ? clockText(s.arrival) : QString();
        l.driving = nonZeroClock(s.driving);
        const QTime times[5] = {s.waiting, s.loading, s.breakdowns, s.rests, s.stops};
        for (int i = 0; i < 5; ++i)
            l.times[i] = nonZeroClock(times[i]);
        const double km[4] = {s.tractorLoaded, s.tractorEmpty, s.trailerLoaded, s.trailerEmpty};
        // Kilometres use the zero-aware format and the tkm cells plain FormatAmount; a zero prints
        // blank in both.
        for (int i = 0; i < 4; ++i)
            l.km[i] = nonZeroAmount(km[i], true);
        l.tkm[0] = nonZeroAmount(s.tractorTkm, false);
        l.tkm[1] = nonZeroAmount(s.trailerTkm, false);
        l.tkm[2] = nonZeroAmount(s.totalTkm, false);
        d.sections.append(l);
    }
    const SectionTotals &totals = source.sectionTotals;
    d.totalKm = FormatAmountZero(totals.kilometres);
    // Trip hours and driving hours are printed together, joined by a slash.
    d.totalTime = FormatAmountZero(totals.tripHours) + QStringLiteral("/") + FormatAmountZero(totals.drivingHours);
    for (int i = 0; i < 6; ++i) {
        const DaysHoursMinutes split = SplitDuration(totals.sums[i]);
        d.driverTimes[i] = durationCell(split.days, split.hours, split.minutes);
        const TachoDuration &t = order.tachoTimes[i];
        // The tachograph days are parsed from text and truncated to whole days by the qint64 cast,
        // so "2,7" gives 2.
        d.tachoTimes[i] = durationCell(qint64(ParseAmount(t.daysText)), t.time.hour(), t.time.minute());
    }
    // tachoKm holds six texts. Entries 0, 1, 3 and 4 fill the four km cells, while entries 2 and 5
    // are the tractor and trailer tkm, whose sum fills the third tkm cell.
    const int kmIndex[4] = {0, 1, 3, 4};
    for (int i = 0; i < 4; ++i)
        d.tachoKm[i] = nonZeroAmount(ParseAmount(order.tachoKm[kmIndex[i]]), true);
    const double tractorTkm = ParseAmount(order.tachoKm[2]);
    const double trailerTkm = ParseAmount(order.tachoKm[5]);
    d.tachoTkm[0] = nonZeroAmount(tractorTkm, false);
    d.tachoTkm[1] = nonZeroAmount(trailerTkm, false);
    d.tachoTkm[2] = nonZeroAmount(tractorTkm + trailerTkm, false);

    if (PrintsReceiptsPage(source))
        d.receipts = receiptsOverview(source);
    return d;
}

bool PrintsReceiptsPage(const OrderDocumentSource &source)
{
    // The receipts page needs at least one receipt and the NalogVozilaDodatak flag off.
    return !source.order.receipts.isEmpty() && !source.settings.flag(QStringLiteral("NalogVozilaDodatak"));
}

// A negative position means a lone employee: index 0 and the label "ND". Position 2 gives index 2
// and "ND-3". An index past the employee list gives nullopt.
std::optional<EmployeeDocumentData> BuildEmployeeDocument(const OrderDocumentSource &source, int position,
                                                          const DocumentSwitches &switches)
{
    const TravelOrder &order = source.order;
    const Settings &settings = source.settings;
    const QVector<EmployeeRef> employees = order.employees();
    const int index = position < 0 ? 0 : position;
    if (index >= employees.size())
        return std::nullopt;
    const EmployeeRef &employee = employees.at(index);
    const QString accounting = SummaryAccountingCurrency(settings, order);
    OrderRateLookup rates(source.transaction, order, accounting);
    const SettlementResult &settlement = source.settlement;
    const AllowanceFigures &allowances = settlement.allowances;
    const int method = order.settlement.method;
    const bool thirdToAlt = settings.flag(QStringLiteral("DoubleAlternativno"));

    EmployeeDocumentData d;
    d.documentLabel = position < 0 ? QStringLiteral("ND") : QStringLiteral("ND-%1").arg(position + 1);
    // Only the first employee gets the receipts overview (with VozacRacuni set) and the cash
    // receipts in the account.
    d.first = index == 0;
    d.name = employee.name;
    const EmployeeDetails details = employeeDetails(source.transaction, employee.id);
    d.title = details.title;
    d.workPlace = details.workPlace;
    d.orderLabel = order.label;
    d.place = order.place;
    d.orderDate = dateText(order.orderDate);
    d.departureDate = dateText(order.departureDate);
    d.departureTime = clockText(ParseTimeText(order.departureTime));
    if (order.returnDefined) {
        d.returnDate = dateText(order.returnDate);
        d.returnTime = clockText(ParseTimeText(order.returnTime));
    }
    d.relation = order.relation;
    d.task = order.task;
    QString registration;
    const QString vehicle = vehicleName(source.lists.vehicles, order.vehicleId, &registration);
    // The vehicle text is "name(registration)" with no space between them, and it stays empty only
    // when both parts are empty.
    if (!vehicle.isEmpty() || !registration.isEmpty())
        d.vehicle = vehicle + QStringLiteral("(") + registration + QStringLiteral(")");
    if (order.trailerId >= 0) {
        const QString trailer = vehicleName(source.lists.trailers, order.trailerId, &registration);
        d.vehicle += QStringLiteral(" + ") + trailer + QStringLiteral("(") + registration + QStringLiteral(")");
    }
    // Advances in a currency without a rate are shown in that currency and
    // stay out of the converted total (with two currencies only a third
    // currency is converted).
    const ConvertedTotal convertedAdvances = ConvertedAdvances(rates, employee.id);
    const double advances = convertedAdvances.amount;
    const TwoCurrencyAmount split = AdvancesSplit(rates, employee.id, thirdToAlt);
    CurrencySums unconvertedAdvances;
    for (const Advance &a : order.advances) {
        // With two currencies, advances in the base or the alternative currency belong to the
        // split and are never listed as unconverted. This employee's advances in any other
        // currency without a rate are summed per currency.
        const bool kept = order.twoCurrencies && (a.currency == rates.baseCurrency() || a.currency == order.altCurrency);
        if (a.employeeId == employee.id && !kept && convertedAdvances.currenciesWithoutRate.contains(a.currency))
            AddToSums(unconvertedAdvances, a.currency, a.amount);
    }
    d.advanceText = AdvanceBoxText(advances, split.base, split.alternative, order.twoCurrencies,
                                   rates.baseCurrency(), order.altCurrency);
    // The total beside the advances table has room for a star only; the
    // account's note under its form names what the star stands for.
    d.advancesTotal = d.advanceText;
    for (const CurrencySum &s : unconvertedAdvances)
        d.advancesTotal += QStringLiteral(" + ") + AmountWithCode(s.amount, s.currency) + QLatin1Char('*');
    if (!unconvertedAdvances.isEmpty())
        d.advanceText += QStringLiteral(" + ") + withoutRateText(unconvertedAdvances);
    d.logoPath = logoPath(settings);
    if (d.first && settings.flag(QStringLiteral("VozacRacuni")))
        d.receipts = receiptsOverview(source);

    // Allowances: the internal account leaves them out for an employee whose
    // switch is off under the earning methods.
    d.noAllowanceMark = settings.text(QStringLiteral("NemaDnevnicaOznaka"));
    // The external document always prints allowances; the internal one prints them only when
    // ReceivesAllowance allows it for this employee under the order's method.
    d.allowancesPrinted = !switches.internal || ReceivesAllowance(method, d.first, order.settlement);
    // Hours and count still print without allowances when IspisiSateDane is set.
    d.hoursAndCountPrinted = d.allowancesPrinted || settings.flag(QStringLiteral("IspisiSateDane"));
    double allowanceTotal = 0;
    CurrencySums unconvertedAllowances;
    if (method == MultiCountry) {
        // The stays' total minutes become a span from a fixed start, so CountAllowances can reckon
        // the journey's hours under the settings' rules.
        const QDateTime dayZero(QDate(1899, 12, 30), QTime(0, 0));
        const AllowanceCount journey = CountAllowances(
            dayZero, dayZero.addSecs(source.stays.totalMinutes * 60), AllowanceRules::fromSettings(settings));
        d.hours = FormatAmount(journey.hours);
        d.count = allowances.multiCount == 0 ? QStringLiteral("0") : FormatAmount(allowances.multiCount);
        d.rate = d.noAllowanceMark;
        if (source.stays.totals.size() == 1)
            d.rateCurrency = QStringLiteral("(") + source.stays.totals.first().currency + QStringLiteral(")");
        d.multiCountryNote = true;
        allowanceTotal = allowances.multiAmount;
        for (const CurrencySum &t : allowances.multiTotals) {
            // A currency counts as having no rate when rate() is not positive; the negated test is
            // also true for NaN.
            if (t.amount != 0 && !(rates.rate(t.currency) > 0))
                AddToSums(unconvertedAllowances, t.currency, t.amount);
        }
    } else {
        d.hours = FormatAmount(allowances.tripHours);
        d.count = allowances.count == 0 ? QStringLiteral("0") : FormatAmount(allowances.count);
        d.rate = order.allowanceAmount;
        // The allowance currency is shown only when it is set and differs from the accounting
        // currency.
        if (!order.allowanceCurrency.isEmpty() && order.allowanceCurrency != accounting)
            d.rateCurrency = QStringLiteral("(") + order.allowanceCurrency + QStringLiteral(")");
        allowanceTotal = allowances.amount;
        // The unconverted amount is count times the parsed rate text: 2.5 allowances at "30" give
        // 75.
        const double own = allowances.count * ParseAmount(order.allowanceAmount);
        if (own != 0 && !(rates.rate(order.allowanceCurrency) > 0))
            AddToSums(unconvertedAllowances, order.allowanceCurrency, own);
    }
    if (d.allowancesPrinted) {
        // Allowances without a rate: their amount in their own currency in
        // place of a converted figure that is not there.
        d.allowanceTotal = unconvertedAllowances.isEmpty() || allowanceTotal != 0
            ? FormatAmount(allowanceTotal)
            : AmountWithCode(unconvertedAllowances.first().amount, unconvertedAllowances.first().currency);
    } else {
        // Without allowances, every allowance cell shows the mark and the amount is zeroed, so
        // none of it reaches the grand total or the missing-rate note.
        unconvertedAllowances.clear();
        d.rate = d.noAllowanceMark;
        d.rateCurrency.clear();
        d.multiCountryNote = false;
        d.allowanceTotal = d.noAllowanceMark;
        allowanceTotal = 0;
    }

    double previous = 0;
    double kmSum = 0;
    // A section's kilometres are its odometer reading less the previous row's. The first row has
    // none, so readings 1000, 1120 and 1300 give blank, 120 and 180, with a total of 300.
    for (int i = 0; i < order.sections.size(); ++i) {
        const SectionRow &s = order.sections.at(i);
        EmployeeDocumentData::SectionLine l{s.relation, generalNumber(s.odometer), {}};
        if (i > 0) {
            l.km = FormatAmountZero(s.odometer - previous);
            kmSum += s.odometer - previous;
        }
        previous = s.odometer;
        d.sections.append(l);
    }
    d.kmTotal = FormatAmountZero(kmSum);

    double other = 0;
    CurrencySums unconvertedReceipts;
    // Cash receipts are converted where a rate exists; cash receipts in currencies without a rate
    // are summed apart.
    if (d.first) {
        const ConvertedTotal cash = ConvertedReceipts(rates, true);
        other = cash.amount;
        d.cashReceipts = SummaryAmount(other);
        for (const Receipt &r : order.receipts) {
            if (r.payment == Receipt::Cash && cash.currenciesWithoutRate.contains(r.currency))
                AddToSums(unconvertedReceipts, r.currency, r.amount);
        }
    }
    // The column adds up as printed: each total is the sum of the printed
    // figures above it, and what remains is the printed total less the
    // printed advances.
    const double grand = RoundedToCents(RoundedToCents(allowanceTotal) + RoundedToCents(other));
    d.grandTotal = FormatAmount(grand);
    const double paid = RoundedToCents(advances);
    // Advances print negated, as a deduction from the grand total.
    d.advancesPaid = FormatAmount(-paid);
    // For example, allowances of 100.004 and receipts of 50.006 round to 100.00 + 50.01 = 150.01.
    // Advances of 200 then leave -49.99, printed as 49,99 with sign -1.
    const double remaining = RoundedToCents(grand - paid);
    d.remaining = FormatAmount(std::abs(remaining));
    // The sign is 1 or -1 by direction, and 0 when the account is exactly settled.
    d.remainingSign = remaining > 0 ? 1 : (remaining < 0 ? -1 : 0);

    // The document says what it left out for want of a rate.
    QStringList leftOut;
    if (!unconvertedAllowances.isEmpty())
        leftOut << QStringLiteral("dnevnice ") + withoutRateText(unconvertedAllowances);
    if (!unconvertedReceipts.isEmpty())
        leftOut << QStringLiteral("gotovinski računi ") + withoutRateText(unconvertedReceipts);
    if (!unconvertedAdvances.isEmpty())
        leftOut << QStringLiteral("akontacija ") + withoutRateText(unconvertedAdvances);
    if (!leftOut.isEmpty())
        d.missingRateNote = QStringLiteral("*Nije uračunato u preračunate iznose: ") + leftOut.join(QStringLiteral("; "))
            + QLatin1Char('.');

    // The advances table shows when there is a converted advance or any unconverted one.
    d.hasAdvances = advances > 0 || !unconvertedAdvances.isEmpty();
    for (const Advance &a : order.advances) {
        // Advance rows are matched by name, ignoring case, while the advance totals above match by
        // employee id.
        if (a.employeeName.compare(employee.name, Qt::CaseInsensitive) != 0)
            continue;
        d.advances.append({dateText(a.date), FormatAmount(a.amount), a.currency});
    }

    // The per-country breakdown needs PrintOMD and the multi-country method. Each line takes the
    // currency and amount of its first stay, or its own when it has no stays.
    if (settings.flag(QStringLiteral("PrintOMD")) && method == MultiCountry) {
        d.countryBreakdown = true;
        const StayCalculation &stays = source.stays;
        for (const CalculationLine &l : stays.lines) {
            const QString currency = l.stays.isEmpty() ? l.currency : l.stays.first().currency;
            const double amount = l.stays.isEmpty() ? l.amount : l.stays.first().amount;
            d.countries.append({l.country, FormatDurationMinutes(l.duration, false, true),
                                FormatDurationMinutes(l.carriedIn, false, true),
                                FormatDurationMinutes(l.total, false, true),
                                FormatDurationMinutes(l.counted, false, true), countText(l.count),
                                SummaryAmount(l.count * amount) + QLatin1Char(' ') + currency});
        }
        for (const CurrencyTotal &t : stays.totals)
            d.countryCurrencies.append({t.currency, FormatAmount(t.amount)});
        d.countryTotal = FormatAmount(allowances.multiAmount);
    }
    return d;
}

// A lone employee gets one document labelled "ND"; several employees get "ND-1", "ND-2" and so on.
// An empty employee list gives none.
QVector<EmployeeDocumentData> BuildEmployeeDocuments(const OrderDocumentSource &source,
                                                    const DocumentSwitches &switches)
{
    QVector<EmployeeDocumentData> result;
    const int count = source.order.employees().size();
    if (count == 1) {
        if (auto d = BuildEmployeeDocument(source, -1, switches))
            result.append(*d);
        return result;
    }
    for (int i = 0; i < count; ++i) {
        if (auto d = BuildEmployeeDocument(source, i, switches))
            result.append(*d);
    }
    return result;
}

// One voucher is built per cash entry, in entry order, with the company, place and date, title,
// contents, direction and amount in words.
QVector<CashVoucherData> BuildCashVouchers(const OrderDocumentSource &source)
{
    const TravelOrder &order = source.order;
    const Settings &settings = source.settings;
    const QString wordsCurrency = settings.text(QStringLiteral("SlovaValuta")).trimmed();
    const QString accounting = SummaryAccountingCurrency(settings, order);
    const QString orderRef = QStringLiteral("[C]BR: ") + order.label + QStringLiteral(", DATUM: ")
        + order.orderDate.toString(QStringLiteral("dd.MM.yyyy"));
    const QString joining = settings.text(QStringLiteral("SlovaVeznik"));
    QVector<CashVoucherData> result;
    for (const Blagajna &e : order.cash) {
        // An entry of 0,00 (stored by an older version) is nothing to pay
        // out or take in: no voucher is printed for signing.
        if (RoundedToCents(e.amount) == 0)
            continue;
        CashVoucherData v;
        v.kind = e.kind;
        v.company = settings.text(QStringLiteral("Tvrtka"));
        const QString date = e.date.date().toString(QStringLiteral("dd.MM.yyyy"));
        v.placeAndDate = settings.text(QStringLiteral("MjObracun")) + QStringLiteral(", ") + date;
        v.currency = e.currency;
        // The company's own cash desk: the accounting currency, or the
        // currency that the words of the amounts name.
        v.title = e.currency == accounting || e.currency.trimmed() == wordsCurrency
            ? QStringLiteral("NALOG BLAGAJNI")
            : QStringLiteral("NALOG DEVIZNOJ BLAGAJNI (") + e.currency + QStringLiteral(")");
        v.number = e.voucherLabel;
        v.employee = e.employeeName;
        v.amount = FormatAmount(e.amount);
        // Only the advance payment gets the line with the date the advance was given and the total
        // line; any other kind outside the four listed leaves the contents empty.
        switch (e.kind) {
        case Blagajna::AdvancePayment:
            v.contents = {QStringLiteral("PUTNA AKONTACIJA"), QStringLiteral("ZA PUTNI NALOG"), orderRef,
                          QStringLiteral("[C](datum davanja akontacije: ") + date + QStringLiteral(")")};
            v.totalLine = true;
            break;
        case Blagajna::AdvanceReturn:
            v.contents = {QStringLiteral("POVRAT AKONTACIJE"), QStringLiteral("PO PUTNOM NALOGU"), orderRef};
            break;
        case Blagajna::AllowancePayment:
            v.contents = {QStringLiteral("ISPLATA DNEVNICA"), QStringLiteral("PO PUTNOM NALOGU"), orderRef};
            break;
        case Blagajna::ReceiptPayment:
            v.contents = {QStringLiteral("ISPLATA PUTNIH TROŠKOVA"), QStringLiteral("GOTOVINSKIH RAČUNA"), orderRef};
            break;
        default:
            break;
        }
        // Money taken in is collected ("NAPLATITE"), money going out paid.
        v.direction = e.isIncoming() ? QStringLiteral("NAPLATITE") : QStringLiteral("ISPLATITE");
        // Amounts in the accounting currency are worded with the settings' rules; other currencies
        // are worded for their own code with the SlovaVeznik joining text.
        v.amountInWords = e.currency == accounting ? AmountInWords(e.amount, settings)
                                                   : AmountInWordsForCurrency(e.amount, e.currency, joining);
        result.append(v);
    }
    return result;
}

} // namespace kalvor
