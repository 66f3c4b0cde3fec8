/*
 * Computes an order's settlement under five methods and a standard view, and proposes or copies
 * the total prices of the settlement inputs. ComputeSettlement clears the lookup's missing-rate
 * flag and derives the kilometres from the route sections. It then takes the allowance figures and
 * the cash receipts in the base currency, and builds each method's parameter lines and employee
 * rows through employeeRows. The flag is read last, so it covers every conversion made during the
 * call. The proposal functions write text fields of SettlementInputs from the settings, formatted
 * by SettlementAmountText.
 */
#include "orders/settlement/Settlement.h"

#include "core/Amounts.h"
#include "core/Settings.h"
#include "orders/model/AllowanceCount.h"
#include "orders/model/FieldTexts.h"
#include "orders/model/OrderStayText.h"
#include "orders/model/RouteSections.h"
#include "orders/settlement/OrderAllowances.h"
#include "orders/store/TravelOrderStore.h"

namespace kalvor {

namespace {

// SettlementView's lineValue matches the texts of kCount and kEmployees to show them as counts, so
// a change to these captions must be made there too.
const QString kKm = QStringLiteral("Pređeno km");
const QString kCount = QStringLiteral("Broj dnevnica");
const QString kEmployees = QStringLiteral("Broj djelatnika");
const QString kTransport = QStringLiteral("Trošak prijevoza");
const QString kEarning = QStringLiteral("Zarada djelatnika");
const QString kAllowanceAmount = QStringLiteral("Iznos za dnevnice");

// The employees' rows of a method: the earning T for the first employee
// (and the others unless only the first earns), the cash receipts for the
// first, the allowance where the method pays it.
QVector<EmployeeSettlement> employeeRows(const TravelOrder &order, OrderRateLookup &rates, int method,
                                         double earning, double cashReceipts, double allowance)
{
    QVector<EmployeeSettlement> rows;
    const QVector<EmployeeRef> employees = order.employees();
    for (int i = 0; i < employees.size(); ++i) {
        EmployeeSettlement row;
        const bool first = i == 0;
        row.employee = employees.at(i);
        // Advances are worked out per employee, while earning, cash receipts and allowance are one
        // shared figure for each employee who gets them.
        row.advances = AdvancesInBase(rates, row.employee.id);
        // For example, with three employees, onlyFirstEarns set and earning 300, the first gets
        // 300 and the others 0; only the first ever gets the cash receipts.
        row.earning = (first || !order.settlement.onlyFirstEarns) ? earning : 0;
        row.cashReceipts = first ? cashReceipts : 0;
        row.receivesAllowance = ReceivesAllowance(method, first, order.settlement);
        row.allowance = row.receivesAllowance ? allowance : 0;
        rows.append(row);
    }
    return rows;
}

// An amount of a field in the base currency; an empty or zero amount needs
// no rate.
double inBase(OrderRateLookup &rates, const QString &amountText, const QString &currency)
{
    const double amount = ParseAmount(amountText);
    // Returning before asking for a rate keeps an unused field from marking a missing rate, and a
    // rate of 0 or below turns the amount into 0.
    if (amount == 0)
        return 0;
    const double rate = rates.rate(currency);
    return rate > 0 ? amount * rate : 0;
}

} // namespace

QString EmployeeSettlement::balanceKind() const
{
    // A balance that rounds to zero counts as Isplata, so a leftover fraction of a cent never
    // shows as Povrat.
    return RoundedToCents(balance()) >= 0 ? QStringLiteral("Isplata") : QStringLiteral("Povrat");
}

const MethodSettlement &SettlementResult::chosen(int method) const
{
    // Indices 0 to 4 pick a method; any other value gives the standard view.
    if (method >= 0 && method < 5)
        return methods[method];
    return standard;
}

AllowanceFigures ComputeAllowanceFigures(const TravelOrder &order, OrderRateLookup &rates, const Settings &settings)
{
    AllowanceFigures f;
    const AllowanceCount count = OrderAllowanceCount(order, AllowanceRules::fromSettings(settings));
    f.count = count.count;
    f.tripHours = count.hours;
    const double perDay = ParseAmount(order.allowanceAmount);
    const QString &currency = order.allowanceCurrency;
    // An allowance in a currency without a rate is no figure in the base
    // currency; it counts for nothing there (the warning names the lack).
    const double rate = f.count * perDay == 0 ? 0 : rates.rate(currency);
    f.amount = rate > 0 ? f.count * perDay * rate : 0;

    const QString base = rates.baseCurrency();
    // With two currencies, an allowance already in the base or the alternative currency is kept as
    // is. For example, 3 days at 50 in the alternative currency gives standardAmount 150 in that
    // currency.
    const bool unconverted =
        order.twoCurrencies && !currency.isEmpty() && (currency == base || currency == order.altCurrency);
    f.standardAmount = unconverted ? f.count * perDay : f.amount;
    f.standardCurrency = unconverted ? currency : base;

    const StayCalculation stays = EvaluateOrderStayText(order.multiCountryText, settings);
    f.multiCount = stays.allowances;
    // Each stay total is kept per currency, but only totals with a positive rate add to
    // multiAmount. For example, 100 at rate 2 plus 30 without a rate gives 200.
    for (const CurrencyTotal &t : stays.totals) {
        f.multiTotals.append({t.currency, t.amount});
        const double rate = rates.rate(t.currency);
        if (rate > 0)
            f.multiAmount += t.amount * rate;
    }
    return f;
}

SettlementResult ComputeSettlement(const TravelOrder &order, OrderRateLookup &rates, const Settings &settings)
{
    SettlementResult r;
    // Clearing first makes metMissingRate at the end report only this call's conversions.
    rates.resetMissing();
    // The sections are copied so the derivation works on a local vector and not on the const
    // order.
    QVector<SectionRow> sections = order.sections;
    const double km = DeriveSectionTotals(sections).kilometres;
    r.kilometres = km;
    const AllowanceFigures &a = r.allowances = ComputeAllowanceFigures(order, rates, settings);
    const double g = r.cashReceipts = ReceiptsInBase(rates, true);
    const double employees = order.employees().size();
    const SettlementInputs &in = order.settlement;

    // Kilometres.
    const double perKm = inBase(rates, in.pricePerKm, in.kmCurrency);
    // For example, 0.5 per km over 400 km gives transport 200, which is also the earning of each
    // earning employee.
    const double transportKm = perKm * km;
    r.methods[ByKilometres] = {ByKilometres,
                               {{kKm, km, {}},
                                {QStringLiteral("Zarada po km"), perKm, {}},
                                {kTransport, transportKm, {}},
                                {kCount, a.count, {}},
                                {kEmployees, employees, {}}},
                               employeeRows(order, rates, ByKilometres, transportKm, g, a.amount)};

    // Percentage of the order's total price.
    const double price = inBase(rates, in.totalPrice, in.totalCurrency);
    // For example, a percentage of 10 on a price of 2000 gives a share of 200, and that share is
    // the earning.
    const double share = ParseAmount(in.percentage) * price / 100.0;
    r.methods[ByPercentage] = {ByPercentage,
                               {{kKm, km, {}},
                                {kTransport, price, {}},
                                {kEarning, share, {}},
                                {kCount, a.count, {}},
                                {kEmployees, employees, {}}},
                               employeeRows(order, rates, ByPercentage, share, g, a.amount)};

    // Fixed fee.
    const double fixedTotal = inBase(rates, in.fixedTotal, in.fixedTotalCurrency);
    const double fee = inBase(rates, in.fixedFee, in.fixedFeeCurrency);
    // Here the fixed total is shown as the transport line, and the converted fee is the earning.
    r.methods[FixedFee] = {FixedFee,
                           {{kKm, km, {}},
                            {kTransport, fixedTotal, {}},
                            {kEarning, fee, {}},
                            {kCount, a.count, {}},
                            {kEmployees, employees, {}}},
                           employeeRows(order, rates, FixedFee, fee, g, a.amount)};

    // Allowances only, in one country and in several.
    r.methods[ByAllowances] = {ByAllowances,
                               {{kKm, km, {}},
                                {kCount, a.count, {}},
                                {kAllowanceAmount, a.amount, {}},
                                {kEmployees, employees, {}}},
                               employeeRows(order, rates, ByAllowances, 0, g, a.amount)};
    // This method pays the stays' converted total as the allowance, not the single-country amount.
    r.methods[MultiCountry] = {MultiCountry,
                               {{kKm, km, {}},
                                {kCount, a.multiCount, {}},
                                {kAllowanceAmount, a.multiAmount, {}},
                                {kEmployees, employees, {}}},
                               employeeRows(order, rates, MultiCountry, 0, g, a.multiAmount)};

    // The standard view's allowance may stay in its own currency, so its line carries
    // standardCurrency, and the employee rows receive that same unconverted amount.
    r.standard = {kStandardView,
                  {{kKm, km, {}},
                   {kCount, a.count, {}},
                   {kAllowanceAmount, a.standardAmount, a.standardCurrency},
                   {kEmployees, employees, {}}},
                  employeeRows(order, rates, kStandardView, 0, g, a.standardAmount)};

    r.missingRate = rates.metMissingRate();
    return r;
}

QString SettlementAmountText(double value)
{
    return DecimalFieldText(value, 2, 3);
}

void ProposeTotalPrices(SettlementInputs &inputs, double kilometres, const Settings &settings, bool force)
{
    const QString accounting = settings.text(QStringLiteral("DefValuta"));
    const double perKm = settings.number(QStringLiteral("CijenaKm2"));
    const double percentage = settings.number(QStringLiteral("Postotak"));
    // For example, 400 km at CijenaKm2 0.5 gives 200 for both totals, and with Postotak 10 it
    // gives a fixed fee of 20.
    const double total = kilometres * perKm;
    // Without force, a filled field is kept. The two totals are decided separately, and the fixed
    // fee is rewritten only together with the fixed total.
    if (force || inputs.totalPrice.trimmed().isEmpty()) {
        inputs.totalPrice = SettlementAmountText(total);
        inputs.totalCurrency = accounting;
    }
    if (force || inputs.fixedTotal.trimmed().isEmpty()) {
        inputs.fixedTotal = SettlementAmountText(total);
        inputs.fixedTotalCurrency = accounting;
        inputs.fixedFee = SettlementAmountText(percentage * total / 100.0);
        inputs.fixedFeeCurrency = accounting;
    }
}

void CopyPercentageTotal(SettlementInputs &inputs, const Settings &settings)
{
    // A filled fixed total is never overwritten, and in that case the fixed fee stays as well.
    if (!inputs.fixedTotal.trimmed().isEmpty())
        return;
    inputs.fixedTotal = inputs.totalPrice;
    inputs.fixedTotalCurrency = inputs.totalCurrency;
    // The fee is computed from the copied text parsed back, so it follows the percentage total
    // exactly as the user typed it.
    inputs.fixedFee = SettlementAmountText(settings.number(QStringLiteral("Postotak")) * ParseAmount(inputs.fixedTotal)
                                           / 100.0);
}

void CopyFixedTotal(SettlementInputs &inputs)
{
    // A filled percentage total is never overwritten.
    if (!inputs.totalPrice.trimmed().isEmpty())
        return;
    inputs.totalPrice = inputs.fixedTotal;
    inputs.totalCurrency = inputs.fixedTotalCurrency;
}

} // namespace kalvor
