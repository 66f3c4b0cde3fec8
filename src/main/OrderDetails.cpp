/*
 * Gathers and formats as text everything the order details pane shows for one travel order.
 * OrderDetails::read reads the header, staff, rates, odometer extremes, settlement and stay text
 * in the write transaction. It reads the sections, receipts and advances in the read transaction.
 * Each step runs under a TransactionGuard that it commits. Alongside the pane's values it fills a
 * TravelOrder with the rate table, accounting date, receipts and advances, and OrderRateLookup
 * uses that order to convert the totals into the accounting currency.
 */
#include "main/OrderDetails.h"

#include "core/Amounts.h"
#include "core/Formats.h"
#include "core/Settings.h"
#include "core/db/DbError.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "orders/model/AllowanceCount.h"
#include "orders/model/OrderStayText.h"
#include "orders/model/TravelOrder.h"
#include "orders/settlement/OrderRates.h"
#include "orders/settlement/OrderTotals.h"
#include "orders/store/OrderRows.h"
#include "reference/MultiCountryCalculator.h"
#include "reference/StayText.h"

#include <optional>

namespace kalvor {

namespace {

// Shown for any missing value, including a currency code that is empty in the missing-rate text.
const QString kNotAvailable = QStringLiteral("N/A");

QString notAvailableWhenEmpty(const QString &text)
{
    return text.isEmpty() ? kNotAvailable : text;
}

QString text(const db::Query &q, const char *column)
{
    return q.value(QLatin1String(column)).toString();
}

double number(const db::Query &q, const char *column)
{
    return q.value(QLatin1String(column)).toDouble();
}

// The stored settlement of an order (one `OBRACUN` row).
struct StoredSettlement
{
    // The method code from NACINOBRACUNA; readSettlement reads a null code as ByAllowances.
    int method = ByAllowances;
    QString kmCurrency, totalCurrency, fixedFeeCurrency, fixedTotalCurrency;
    double pricePerKm = 0, totalPrice = 0, percentage = 0, fixedFee = 0, fixedTotal = 0;
};

// The order's header row as the pane needs it.
struct HeaderRow
{
    OrderHeaderValues values;
    QDate accountingDate;
    QDateTime departure;
    QDateTime ret; // invalid when the return is not defined
};

// Returns nullopt when no NALOZI row has the id, which read treats as an order that is not found.
// The departure and return are kept both as date-times for counting allowances and as header text.
// A null return leaves ret invalid.
std::optional<HeaderRow> readHeader(db::Transaction &write, int id)
{
    db::Query q(write, QStringLiteral("SELECT OZNAKA,DATUMOBRADE,DATVRIODLASKA,DATVRIPOVRATKA FROM NALOZI "
                                      "WHERE IDNALOG=:ID"));
    q.bind(QStringLiteral("ID"), id);
    q.open();
    if (!q.next())
        return std::nullopt;
    HeaderRow h;
    h.values.label = text(q, "OZNAKA");
    h.accountingDate = q.value(QStringLiteral("DATUMOBRADE")).toDate();
    const QVariant departure = q.value(QStringLiteral("DATVRIODLASKA"));
    const QVariant ret = q.value(QStringLiteral("DATVRIPOVRATKA"));
    h.departure = departure.toDateTime();
    if (!ret.isNull())
        h.ret = ret.toDateTime();
    // headerMoment turns a null or unparsable moment into N/A.
    h.values.departure = OrderDetails::headerMoment(departure);
    h.values.ret = OrderDetails::headerMoment(ret);
    return h;
}

// The drivers' names, then the other staff's, each name once.
QString readStaff(db::Transaction &write, int id)
{
    QStringList names;
    // Appends only non-empty names not yet listed. Drivers are collected first, so a person who is
    // both driver and staff keeps the driver's place. For example, drivers A and B with staff B
    // and C give "A, B, C".
    const auto collect = [&](const QString &sql) {
        db::Query q(write, sql);
        q.bind(QStringLiteral("ID"), id);
        q.open();
        while (q.next()) {
            const QString name = q.value(0).toString();
            if (!name.isEmpty() && !names.contains(name))
                names << name;
        }
    };
    collect(QStringLiteral("SELECT VOZACIME FROM VOZACI WHERE IDNALOG=:ID"));
    collect(QStringLiteral("SELECT IMEPREZIME FROM UTOVARIVACI WHERE IDNALOG=:ID"));
    return names.join(QStringLiteral(", "));
}

// The rate table: every currency but the accounting one, in code order,
// with the order's own rates when it has any, else those of the rate list
// at the accounting date. The rates are also put into `order` as its table
// for the rate lookup.
void readRates(db::Transaction &write, int id, const QDate &accountingDate, const QString &accounting,
               OrderDetailValues &v, TravelOrder &order)
{
    QStringList currencies;
    {
        // The row order of the pane's rate table comes from this query. The accounting currency is
        // left out because it needs no rate.
        db::Query q(write, QStringLiteral("SELECT OZNAKA FROM VALUTE ORDER BY OZNAKA"));
        q.open();
        while (q.next()) {
            const QString code = q.value(0).toString();
            if (code != accounting)
                currencies << code;
        }
    }

    QHash<QString, double> rates;
    {
        db::Query q(write, QStringLiteral("SELECT VALUTA,KURS FROM NALOGVALUTA WHERE IDNALOG=:ID"));
        q.bind(QStringLiteral("ID"), id);
        q.open();
        while (q.next()) {
            // A null rate is still stored, as 0, so the order counts as having its own rates and
            // the rate list is not consulted.
            if (!q.value(1).isNull())
                rates.insert(q.value(0).toString(), q.value(1).toDouble());
            else
                rates.insert(q.value(0).toString(), 0);
        }
    }
    // ratesAtDate is true only when the order has no NALOGVALUTA rows at all.
    v.ratesAtDate = rates.isEmpty();
    // An order without a processing date has no list to take rates from.
    if (v.ratesAtDate && accountingDate.isValid()) {
        for (const ListedRate &r : RatesValidAt(write, accountingDate))
            rates.insert(r.currency, r.rate);
    }

    order.rates.clear();
    // A currency found in neither source is shown with a rate of 0. Rates for codes missing from
    // VALUTE are dropped. The order's table gets the same formatted text the pane shows.
    for (const QString &code : currencies) {
        const QString shown = FormatRate(rates.value(code, 0));
        v.rates.append({code, shown});
        order.rates.append({code, shown});
    }
}

QVector<DetailSection> readSections(db::Transaction &read, int id)
{
    QVector<DetailSection> sections;
    // Sorted by odometer reading, not by date.
    db::Query q(read, QStringLiteral("SELECT * FROM DIONICE WHERE DIONICE.IDNALOG=:ID ORDER BY STANJEKM ASC"));
    q.bind(QStringLiteral("ID"), id);
    q.open();
    while (q.next()) {
        sections.append({formatShortDate(q.value(QStringLiteral("DATUM")).toDate()),
                         FormatAmountZero(number(q, "STANJEKM")), text(q, "RELACIJA")});
    }
    return sections;
}

double readOdometer(db::Transaction &write, int id, const QString &aggregate)
{
    db::Query q(write, QStringLiteral("SELECT %1(STANJEKM) FROM DIONICE WHERE DIONICE.IDNALOG=:ID").arg(aggregate));
    q.bind(QStringLiteral("ID"), id);
    return q.scalar().toDouble();
}

std::optional<StoredSettlement> readSettlement(db::Transaction &write, int id)
{
    db::Query q(write, QStringLiteral("SELECT * FROM OBRACUN WHERE IDNALOG=:ID"));
    q.bind(QStringLiteral("ID"), id);
    q.open();
    if (!q.next())
        return std::nullopt;
    StoredSettlement s;
    const QVariant method = q.value(QStringLiteral("NACINOBRACUNA"));
    // A null method means settlement by allowances.
    s.method = method.isNull() ? int(ByAllowances) : method.toInt();
    s.kmCurrency = text(q, "VALUTAKM");
    s.pricePerKm = number(q, "CIJENAKM");
    s.totalCurrency = text(q, "VALUTAALL");
    s.totalPrice = number(q, "CIJENAALL");
    s.percentage = number(q, "POSTOTAK");
    s.fixedFeeCurrency = text(q, "FIXVALUTA");
    s.fixedFee = number(q, "FIXVAL");
    s.fixedTotalCurrency = text(q, "FIXALLVALUTA");
    s.fixedTotal = number(q, "FIKSALL");
    return s;
}

QString readStayText(db::Transaction &write, int id)
{
    db::Query q(write, QStringLiteral("SELECT DATA FROM OMD WHERE IDNALOG=:ID"));
    q.bind(QStringLiteral("ID"), id);
    q.open();
    return q.next() ? q.value(0).toString() : QString();
}

void byKilometres(OrderDetailValues &v, const QString &currency, double pricePerKm, double km)
{
    v.costCaption = QStringLiteral("Trošak (") + currency + QStringLiteral("):");
    // The cost is price times driven km. For example, 0.5 per km over 240 km gives 120. Empty
    // formatter output is shown as N/A.
    v.costValue = notAvailableWhenEmpty(FormatAmount(pricePerKm * km));
    v.parameterCaption = QStringLiteral("Cijena po km (") + currency + QStringLiteral("):");
    v.parameterValue = notAvailableWhenEmpty(FormatAmount(pricePerKm));
    v.methodText = QStringLiteral("Obračun prema kilometrima");
}

void fillSettlement(OrderDetailValues &v, const std::optional<StoredSettlement> &stored, double km,
                    const HeaderRow &header, const QString &stayText, const Settings &settings)
{
    // An order with no OBRACUN row is priced by kilometres, using the DefValuta and CijenaKm
    // settings.
    if (!stored) {
        byKilometres(v, settings.text(QStringLiteral("DefValuta")), settings.number(QStringLiteral("CijenaKm")), km);
        return;
    }
    const StoredSettlement &s = *stored;
    const QString duration = QStringLiteral("Trajanje putovanja:");
    const QString count = QStringLiteral("Broj dnevnica:");
    switch (s.method) {
    case ByKilometres:
        byKilometres(v, s.kmCurrency, s.pricePerKm, km);
        break;
    case ByPercentage:
        v.costCaption = QStringLiteral("Trošak (") + s.totalCurrency + QStringLiteral("):");
        v.costValue = FormatAmount(s.totalPrice);
        v.parameterCaption = QStringLiteral("Postotak za naknadu:");
        v.parameterValue = FormatAmount(s.percentage);
        v.methodText = QStringLiteral("Obračun prema postotku");
        break;
    case FixedFee:
        v.costCaption = QStringLiteral("Trošak (") + s.fixedTotalCurrency + QStringLiteral("):");
        v.costValue = FormatAmount(s.fixedTotal);
        v.parameterCaption = QStringLiteral("Fiksna naknada (") + s.fixedFeeCurrency + QStringLiteral("):");
        v.parameterValue = FormatAmount(s.fixedFee);
        v.methodText = QStringLiteral("Fiksni trošak i naknada");
        break;
    case MultiCountry: {
        // The duration, the allowance count and the per-currency totals all come from evaluating
        // the order's OMD stay text. read only loads that text for this method.
        const StayCalculation stays = EvaluateOrderStayText(stayText, settings);
        v.costCaption = duration;
        v.costValue = FormatDurationMinutes(stays.totalMinutes, true, false);
        v.parameterCaption = count;
        v.parameterValue = FormatGeneralNumber(stays.allowances);
        v.methodText = QStringLiteral("Dnevnice u više država");
        v.showCurrencyTotals = true;
        for (const CurrencyTotal &t : stays.totals)
            v.currencyTotals.append({t.currency, FormatAmount(t.amount)});
        break;
    }
    default: {
        // Method 3, and any code the program does not know: the order is
        // settled by the allowances of its departure and return.
        const AllowanceCount n = CountAllowances(header.departure, header.ret, AllowanceRules::fromSettings(settings));
        v.costCaption = duration;
        // The hours come from the allowance count over departure and return, not from the stored
        // settlement.
        v.costValue = SummaryAmount(n.hours) + QStringLiteral(" sati");
        v.parameterCaption = count;
        v.parameterValue = FormatGeneralNumber(n.count);
        v.methodText = QStringLiteral("Obračun prema dnevnicama");
        break;
    }
    }
}

QVector<DetailReceipt> readReceipts(db::Transaction &read, int id, int payment, TravelOrder &order)
{
    QVector<DetailReceipt> rows;
    // The payment code is written into the SQL. Each row is also added to order.receipts, so the
    // totals cover exactly the receipts listed.
    db::Query q(read, QStringLiteral("SELECT * FROM RACUNI WHERE IDNALOG=:ID AND NACIN=%1 ORDER BY DATRAC ASC")
                          .arg(payment));
    q.bind(QStringLiteral("ID"), id);
    q.open();
    while (q.next()) {
        const Receipt r = ReceiptFromRow(q);
        order.receipts.append(r);
        rows.append({formatShortDate(r.date), SummaryAmount(r.amount), r.currency, r.place});
    }
    return rows;
}

QVector<DetailAdvance> readAdvances(db::Transaction &read, int id, TravelOrder &order)
{
    QVector<DetailAdvance> rows;
    db::Query q(read, QStringLiteral("SELECT * FROM AKONTACIJA WHERE IDNALOG=:ID ORDER BY DATUM ASC"));
    q.bind(QStringLiteral("ID"), id);
    q.open();
    while (q.next()) {
        const Advance a = AdvanceFromRow(q);
        order.advances.append(a);
        rows.append({a.employeeName, formatShortDate(a.date), FormatAmount(a.amount), a.currency});
    }
    return rows;
}

DetailTotal detailTotal(const ConvertedTotal &total)
{
    // Keeps the currencies that had no rate, so the pane can say which amounts were left out.
    return {SummaryAmount(total.amount), total.currenciesWithoutRate};
}

} // namespace

QString DetailTotal::missingRateText() const
{
    // Empty when every amount was converted. For example, codes USD and an empty one give "Nema
    // tečaja za: USD, N/A (iznosi nisu uračunati)".
    if (currenciesWithoutRate.isEmpty())
        return {};
    QStringList codes;
    for (const QString &code : currenciesWithoutRate)
        codes << (code.isEmpty() ? kNotAvailable : code);
    return QStringLiteral("Nema tečaja za: ") + codes.join(QStringLiteral(", "))
        + QStringLiteral(" (iznosi nisu uračunati)");
}

OrderDetails::OrderDetails(db::Transaction &write, db::Transaction &read, const Settings &settings)
    : m_write(write), m_read(read), m_settings(settings)
{
}

QString OrderDetails::headerMoment(const QVariant &moment)
{
    if (moment.isNull() || !moment.toDateTime().isValid())
        return kNotAvailable;
    // Two spaces separate the date from the time.
    return moment.toDateTime().toString(QStringLiteral("dd.MM.yyyy  HH:mm"));
}

OrderDetailValues OrderDetails::read(int orderId)
{
    OrderDetailValues v;
    const QString accounting = m_settings.text(QStringLiteral("DefValuta"));
    // The order as the rate lookup and the totals see it: the pane's rate
    // table, the accounting date, the listed receipts and advances.
    TravelOrder order;
    order.id = orderId;

    std::optional<HeaderRow> header;
    std::optional<StoredSettlement> settlement;
    QString stayText;
    double startKm = 0;
    double endKm = 0;
    {
        db::TransactionGuard guard(m_write);
        header = readHeader(m_write, orderId);
        // An order that is not found is returned with the rest of v left at its defaults, after
        // committing the guard.
        if (!header) {
            guard.commit();
            return v;
        }
        order.accountingDate = header->accountingDate;
        v.staff = readStaff(m_write, orderId);
        readRates(m_write, orderId, header->accountingDate, accounting, v, order);
        startKm = readOdometer(m_write, orderId, QStringLiteral("MIN"));
        endKm = readOdometer(m_write, orderId, QStringLiteral("MAX"));
        // A read error here does not stop the pane. The order then falls back to the kilometre
        // pricing from the settings.
        try {
            settlement = readSettlement(m_write, orderId);
        } catch (const db::DbError &) {
            // A settlement that cannot be read is shown as an order without
            // one.
            settlement.reset();
        }
        if (settlement && settlement->method == MultiCountry)
            stayText = readStayText(m_write, orderId);
        guard.commit();
    }
    v.found = true;
    v.header = header->values;
    v.startKm = FormatAmount(startKm);
    v.endKm = FormatAmount(endKm);
    // The driven distance is the highest section reading minus the lowest. For example, 12,350 and
    // 12,590 give 240.
    v.drivenKm = FormatAmount(endKm - startKm);

    {
        db::TransactionGuard guard(m_read);
        v.sections = readSections(m_read, orderId);
        v.cashReceipts = readReceipts(m_read, orderId, Receipt::Cash, order);
        v.contractReceipts = readReceipts(m_read, orderId, Receipt::Company, order);
        v.advances = readAdvances(m_read, orderId, order);
        guard.commit();
    }

    // fillSettlement gets the driven km, not the odometer readings.
    fillSettlement(v, settlement, endKm - startKm, *header, stayText, m_settings);

    // Built only after order holds its rates, accounting date, receipts and advances. The three
    // totals read these through the lookup.
    OrderRateLookup rates(m_write, order, accounting);
    v.cashTotal = detailTotal(ConvertedReceipts(rates, true));
    v.contractTotal = detailTotal(ConvertedReceipts(rates, false));
    v.advancesTotal = detailTotal(ConvertedAdvances(rates));
    return v;
}

} // namespace kalvor
