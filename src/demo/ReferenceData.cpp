/*
 * Builds the company's reference data in memory from the catalogue and the profile, then inserts
 * it in one write transaction. The constructor picks the currencies, with the accounting currency
 * first and the rest by code. It lays out every working day from referenceStart to today and draws
 * one rate series per currency as a random walk pulled back towards its start. It then builds each
 * country's half-yearly allowance steps, which a euro company has replaced by the rate in force.
 * Lookups by date use a binary search over those ascending days or steps, and write stores the
 * same arrays, giving each country its generated id.
 */
#include "demo/ReferenceData.h"

#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "reference/BankRateImport.h"

#include <algorithm>
#include <cmath>

namespace kalvor::companygen {

namespace {

// Rounds half away from zero at the given number of decimals, e.g. 1.23456 with 4 gives 1.2346.
double roundTo(double value, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return std::round(value * f) / f;
}

bool workingDay(const QDate &d)
{
    // Qt numbers Monday 1 to Sunday 7, so only Saturday and Sunday are left out; holidays are not.
    return d.dayOfWeek() <= 5;
}

const CurrencyEntry &entryOf(const QVector<CurrencyEntry> &catalogue, const QString &code)
{
    // Linear search; returns the first entry whose code matches.
    return *std::find_if(catalogue.begin(), catalogue.end(), [&](const CurrencyEntry &c) { return c.code == code; });
}

// The currencies of a euro company: the euro first, the kuna gone, the
// others at their value in euro.
QVector<CurrencyEntry> euroCatalogue()
{
    QVector<CurrencyEntry> list;
    const QVector<CurrencyEntry> &kuna = CompanyCatalogue::currencies();
    const CurrencyEntry &euro = entryOf(kuna, QStringLiteral("EUR"));
    // The euro gets rate 1 and no drift, so the rate loop below keeps it at 1 on every day.
    list.append({euro.code, euro.name, 1.0, 0.0});
    // Every other rate is divided by the euro's, turning a value in kuna into a value in euro:
    // with the euro at 7.5 and a currency at 6.0, it becomes 0.8.
    for (const CurrencyEntry &c : kuna) {
        if (c.code != u"HRK" && c.code != u"EUR")
            list.append({c.code, c.name, c.rate / euro.rate, c.drift});
    }
    return list;
}

// The rate in force since its decision replaces the steps from that day on.
void putInForce(ReferenceData::Country &c)
{
    const QVector<AllowanceInForce> &rates = CompanyCatalogue::allowancesInForce();
    // Countries are matched by name; a country with no in-force entry keeps all its steps.
    const auto it = std::find_if(rates.begin(), rates.end(),
                                 [&](const AllowanceInForce &r) { return r.country == c.entry->name; });
    if (it == rates.end())
        return;
    // Keeps the steps that start strictly before the in-force date, drops the rest and appends the
    // in-force rate as the last step, so validFrom stays ascending: steps on 1 January and 1 July
    // with an in-force date in March leave 1 January, then the March rate.
    qsizetype keep = 0;
    while (keep < c.validFrom.size() && c.validFrom.at(keep) < it->validFrom)
        ++keep;
    c.validFrom.resize(keep);
    c.amounts.resize(keep);
    c.currencies.resize(keep);
    c.validFrom << it->validFrom;
    c.amounts << it->amount;
    c.currencies << it->currency;
}

} // namespace

QDate referenceStart(const CompanyProfile &profile)
{
    const int year = profile.firstDay.year() - (profile.size == CompanyProfile::Size::S ? 1 : 0);
    return QDate(year, 1, 1);
}

ReferenceData::ReferenceData(const CompanyProfile &profile, CompanyRandom random)
{
    const QVector<CurrencyEntry> catalogue = profile.euro ? euroCatalogue() : CompanyCatalogue::currencies();
    // At least one currency, so begin() + 1 below is valid and accountingCurrency() has a first
    // entry; at most the catalogue's size.
    const int count = std::clamp(profile.currencies, 1, int(catalogue.size()));
    for (int i = 0; i < count; ++i)
        m_codes << catalogue.at(i).code;
    // The first code, the catalogue's first entry, stays first as the accounting currency; only
    // the others are put in code order.
    std::sort(m_codes.begin() + 1, m_codes.end());

    const QDate start = referenceStart(profile);
    // m_days comes out ascending, which the binary search in dayIndex relies on.
    for (QDate d = start; d <= profile.today; d = d.addDays(1)) {
        if (workingDay(d))
            m_days << d;
    }
    // Each rate wanders a little from day to day and is drawn back towards
    // where it started, as the rates of a real list do.
    for (const QString &code : m_codes) {
        const CurrencyEntry *entry = &entryOf(catalogue, code);
        QVector<double> series;
        series.reserve(m_days.size());
        // The euro itself, with rate 1, takes the plain branch below and stays at 1.
        if (profile.euro && entry->rate != 1.0) {
            // The central bank lists units of the currency for one euro, with
            // four decimals; the rate is one unit in euro, as importing that
            // list writes it.
            const double start = 1.0 / entry->rate;
            double middle = start;
            for (qsizetype i = 0; i < m_days.size(); ++i) {
                middle *= 1.0 + entry->drift * random.real(-1.0, 1.0);
                // Each day one per cent of the gap to the start is taken back, so over years of
                // days the walk does not wander off.
                middle += (start - middle) * 0.01;
                series << RoundRate(1.0 / roundTo(middle, 4));
            }
            m_rates << series;
            continue;
        }
        double r = entry->rate;
        // Small rates keep one more decimal so they do not lose significant digits, e.g. 0.0134567
        // keeps all seven.
        const int decimals = r < 0.1 ? 7 : 6;
        for (qsizetype i = 0; i < m_days.size(); ++i) {
            // A drift of zero keeps the starting rate on every day.
            if (entry->drift > 0) {
                r *= 1.0 + entry->drift * random.real(-1.0, 1.0);
                r += (entry->rate - r) * 0.01;
            }
            series << roundTo(r, decimals);
        }
        m_rates << series;
    }

    // Allowance rates: the starting amount, changed on 1 January and 1 July
    // by up to three per cent (seldom down), kept in whole units.
    const QVector<CountryEntry> &countries = CompanyCatalogue::countries();
    for (const CountryEntry &entry : countries) {
        Country c;
        c.entry = &entry;
        // A country whose currency the company does not keep is paid its allowance in euro.
        c.allowanceCurrency = hasCurrency(entry.currency) ? entry.currency : QStringLiteral("EUR");
        double amount = entry.allowance;
        if (c.allowanceCurrency != entry.currency) {
            // A currency the company does not keep: the same value in euro.
            const QVector<CurrencyEntry> &kuna = CompanyCatalogue::currencies();
            // Catalogue rates are values in kuna, so the amount converts through them whatever the
            // company's own currency: 100 units at 6.0 with the euro at 7.5 give 80 euro.
            amount = std::round(entry.allowance * entryOf(kuna, entry.currency).rate
                                / entryOf(kuna, QStringLiteral("EUR")).rate);
        }
        // Steps six months apart from 1 January give the 1 January and 1 July rows; the first step
        // carries the catalogue amount unchanged.
        for (QDate d = start; d <= profile.today; d = d.addMonths(6)) {
            c.validFrom << d;
            c.amounts << amount;
            c.currencies << c.allowanceCurrency;
            // Every change moves the rate by at least one unit.
            const double change = random.real(-0.005, 0.03);
            // Example: 50 with a change of 0.004 rounds back to 50 and so becomes 51; with -0.004
            // it becomes 49. The floor of 1 keeps small amounts positive.
            double next = std::round(amount * (1.0 + change));
            if (next == amount)
                next += change < 0 ? -1.0 : 1.0;
            amount = std::max(1.0, next);
        }
        if (profile.euro)
            putInForce(c);
        // The index is the country's position in m_countries, which allowanceAt takes.
        m_countryIndex.insert(entry.name, int(m_countries.size()));
        m_countries << c;
    }
}

QString ReferenceData::paidIn(const QString &local) const
{
    return hasCurrency(local) ? local : QStringLiteral("EUR");
}

int ReferenceData::dayIndex(const QDate &date) const
{
    // upper_bound finds the first day after the date, so the one before it is the latest working
    // day not after it: a Saturday maps to the Friday before, a date before the first day to -1.
    const auto it = std::upper_bound(m_days.begin(), m_days.end(), date);
    return int(it - m_days.begin()) - 1;
}

QVector<ListedRate> ReferenceData::ratesAt(const QDate &date) const
{
    QVector<ListedRate> list;
    const int i = dayIndex(date);
    if (i < 0)
        return list;
    for (qsizetype c = 0; c < m_codes.size(); ++c)
        list.append({m_codes.at(c), m_rates.at(c).at(i)});
    // m_codes holds the accounting currency first, so the list is sorted again to be in code order
    // throughout.
    std::sort(list.begin(), list.end(), [](const ListedRate &a, const ListedRate &b) { return a.currency < b.currency; });
    return list;
}

double ReferenceData::rate(const QString &currency, const QDate &date) const
{
    const int c = int(m_codes.indexOf(currency));
    const int i = dayIndex(date);
    // -1 for a currency the company does not keep or a date before the rate list.
    if (c < 0 || i < 0)
        return -1;
    return m_rates.at(c).at(i);
}

double ReferenceData::fromEuro(double euro, const QString &currency, const QDate &date) const
{
    if (currency == u"EUR")
        return euro;
    // Both rates are in the accounting currency, so their ratio converts: with the euro at 7.5 and
    // the other at 6.0, 100 euro give 125.
    return euro * rate(QStringLiteral("EUR"), date) / rate(currency, date);
}

ReferenceData::Allowance ReferenceData::allowanceAt(int country, const QDate &date) const
{
    const Country &c = m_countries.at(country);
    const auto it = std::upper_bound(c.validFrom.begin(), c.validFrom.end(), date);
    // A date before the first step gets the first step, since the index is held at 0.
    const qsizetype i = std::max<qsizetype>(0, (it - c.validFrom.begin()) - 1);
    return {c.amounts.at(i), c.currencies.at(i)};
}

int ReferenceData::allowanceRows() const
{
    int n = 0;
    for (const Country &c : m_countries)
        n += int(c.validFrom.size());
    return n;
}

void ReferenceData::write(db::Transaction &write)
{
    write.ensureStarted();
    const QVector<CurrencyEntry> &catalogue = CompanyCatalogue::currencies();
    db::Query currency(write, QStringLiteral("INSERT INTO VALUTE (OZNAKA,NAZIV) VALUES (:OZ,:NAZ)"));
    for (const QString &code : m_codes) {
        currency.bind(QStringLiteral("OZ"), code).bind(QStringLiteral("NAZ"), entryOf(catalogue, code).name);
        currency.exec();
    }

    db::Query rate(write, QStringLiteral("INSERT INTO TECAJ (DATUM,VALUTA,KURS) VALUES (:DAT,:VAL,:KURS)"));
    // One row per working day and currency, day by day, matching rateRows().
    for (qsizetype i = 0; i < m_days.size(); ++i) {
        for (qsizetype c = 0; c < m_codes.size(); ++c) {
            rate.bind(QStringLiteral("DAT"), m_days.at(i));
            rate.bind(QStringLiteral("VAL"), m_codes.at(c));
            rate.bind(QStringLiteral("KURS"), m_rates.at(c).at(i));
            rate.exec();
        }
    }

    db::Query country(write, QStringLiteral("INSERT INTO DRZAVE (ID,DRZAVA,OZNAKA) VALUES (:ID,:DRZ,:OZ)"));
    db::Query allowance(write, QStringLiteral("INSERT INTO DNEVNICE (IDDRZAVA,VRIJEDIOD,VALUTA,IZNOS) "
                                              "VALUES (:ID,:OD,:VAL,:IZN)"));
    for (Country &c : m_countries) {
        // The generated id is kept in the Country, so the allowance rows below and anything
        // reading countries() afterwards can refer to it.
        c.id = int(db::generatorValue(write, QStringLiteral("GEN_DRZAVE_ID"), 1));
        country.bind(QStringLiteral("ID"), c.id);
        country.bind(QStringLiteral("DRZ"), c.entry->name);
        country.bind(QStringLiteral("OZ"), c.entry->code);
        country.exec();
        for (qsizetype i = 0; i < c.validFrom.size(); ++i) {
            allowance.bind(QStringLiteral("ID"), c.id);
            allowance.bind(QStringLiteral("OD"), c.validFrom.at(i));
            allowance.bind(QStringLiteral("VAL"), c.currencies.at(i));
            allowance.bind(QStringLiteral("IZN"), c.amounts.at(i));
            allowance.exec();
        }
    }
}

} // namespace kalvor::companygen
