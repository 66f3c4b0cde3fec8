/*
 * Turns the parsed rows of an allowance-rate file into a plan and then writes that plan to the
 * database. plan() only reads, through the Read transaction: it matches each row's currency and
 * country against the stored lists and the rates already stored for the date, and sorts every row
 * into a rate to import or a skipped line. apply() works in IBTransaction1 under one guard. It
 * inserts the new currencies first, then the new countries, keeping their ids, and then the rates,
 * checking each one again. It commits only after the last rate. summary() formats a plan for the
 * user to confirm.
 */
#include "reference/AllowanceRateImport.h"

#include "core/CurrencyList.h"
#include "core/Formats.h"
#include "core/TDataModule1.h"
#include "core/WorkProgress.h"
#include "core/db/Query.h"
#include "reference/CountryList.h"

#include <QSet>
#include <algorithm>

namespace kalvor {

namespace {

// summary() lists at most this many skipped lines one by one and counts the rest in one closing
// line: with 45 skipped lines, 30 are listed and 15 are counted.
constexpr int kListedLines = 30;

// Key of one country and currency pair among the file's rows. The country is case-folded, so
// "Italija" and "ITALIJA" give the same key. The currency is left as it is, because plan() has
// already brought every spelling of a currency to one string. The TAB cannot occur inside a
// column, since the file splits its columns on TAB.
QString rateKey(const QString &country, const QString &currency)
{
    return country.toCaseFolded() + QLatin1Char('\t') + currency;
}

} // namespace

AllowanceRateImport::Plan AllowanceRateImport::plan(const AllowanceRateFile &file, const QDate &validFrom) const
{
    Plan plan;
    plan.validFrom = validFrom;
    plan.skipped = file.skipped();
    const QStringList currencies = FillCurrencyList(m_data.Read);
    const QStringList countries = FillCountryList(m_data.Read);

    // The rates stored for that day, by country id and currency code.
    QSet<QString> stored;
    {
        // The stored keys use the country id, not the name, so only rows of countries already in
        // the database can be checked against them.
        db::TransactionGuard guard(m_data.Read);
        db::Query q(m_data.Read, QStringLiteral("SELECT IDDRZAVA, VALUTA FROM DNEVNICE WHERE VRIJEDIOD=:DAT"));
        q.bind(QStringLiteral("DAT"), validFrom);
        q.open();
        while (q.next())
            stored << q.value(0).toString() + QLatin1Char('\t') + q.value(1).toString();
        q.close();
        guard.commit();
    }

    QHash<QString, int> firstLineOf; // rate key -> line of its first row
    for (const AllowanceRateRow &row : file.rows()) {
        PlannedRate rate;
        rate.line = row.line;
        rate.amount = row.amount;

        // The currency resolves to the stored code if there is one. Otherwise it takes the
        // spelling of an earlier surviving row, matched ignoring case. So rows "usd" and then
        // "USD" both import as "usd" and create one currency.
        const int currencyIndex = FindCurrencyIndex(currencies, row.currency);
        if (currencyIndex >= 0) {
            rate.currency = ItemCode(currencies.at(currencyIndex));
        } else {
            const auto known = std::find_if(plan.newCurrencies.cbegin(), plan.newCurrencies.cend(), [&](const QString &c) {
                return c.compare(row.currency, Qt::CaseInsensitive) == 0;
            });
            rate.currency = known != plan.newCurrencies.cend() ? *known : row.currency;
        }

        // A country found in the stored list brings its stored name and id. A new country keeps
        // countryId -1 and takes the first spelling in the file, as the currency does.
        const int countryIndex = FindCountryIndex(countries, row.country);
        if (countryIndex >= 0) {
            rate.country = ItemCountryName(countries.at(countryIndex));
            rate.countryId = ItemCountryId(countries.at(countryIndex));
        } else {
            const auto known = std::find_if(plan.newCountries.cbegin(), plan.newCountries.cend(), [&](const QString &c) {
                return c.compare(row.country, Qt::CaseInsensitive) == 0;
            });
            rate.country = known != plan.newCountries.cend() ? *known : row.country;
        }

        const QString key = rateKey(rate.country, rate.currency);
        // The first row of a pair keeps its key. Each later row of the same pair is skipped,
        // naming the line of the first one.
        if (firstLineOf.contains(key)) {
            plan.skipped.push_back({row.line, QStringLiteral("država %1 s valutom %2 ponavlja se (već u retku %3)")
                                                  .arg(rate.country, rate.currency)
                                                  .arg(firstLineOf.value(key))});
            continue;
        }
        // A pair already stored for the date is skipped. It is not entered in firstLineOf, so a
        // later row of the same pair is again skipped as stored rather than as a repeat.
        if (rate.countryId >= 0 && stored.contains(QString::number(rate.countryId) + QLatin1Char('\t') + rate.currency)) {
            plan.skipped.push_back({row.line, QStringLiteral("dnevnica za državu %1 u valuti %2 od tog datuma "
                                                             "već postoji u bazi")
                                                  .arg(rate.country, rate.currency)});
            continue;
        }
        // New countries and currencies come only from rows that survive, so a name that appears
        // only on skipped rows is never created.
        firstLineOf.insert(key, row.line);
        if (currencyIndex < 0 && !plan.newCurrencies.contains(rate.currency))
            plan.newCurrencies << rate.currency;
        if (countryIndex < 0 && !plan.newCountries.contains(rate.country))
            plan.newCountries << rate.country;
        plan.rates.push_back(rate);
    }
    // plan.skipped holds the file's own skipped lines followed by those added here. Sorting by
    // line merges both groups into file order.
    std::stable_sort(plan.skipped.begin(), plan.skipped.end(),
                     [](const SkippedRateLine &a, const SkippedRateLine &b) { return a.line < b.line; });
    return plan;
}

AllowanceRateImport::Result AllowanceRateImport::apply(const Plan &plan)
{
    Result result;
    db::Transaction &t = m_data.IBTransaction1;
    // One guard covers the currencies, the countries and the rates, so a throw or a stop before
    // commit() leaves none of them stored.
    db::TransactionGuard guard(t);

    db::Query currencyCount(t, QStringLiteral("SELECT COUNT(*) FROM VALUTE WHERE OZNAKA=:A"));
    db::Query currencyInsert(t, QStringLiteral("INSERT INTO VALUTE VALUES (:A,:A)"));
    // A currency that is already stored is not inserted again and is not reported in
    // result.newCurrencies.
    for (const QString &code : plan.newCurrencies) {
        // Stored meanwhile by another client: the rates use that one.
        currencyCount.bind(QStringLiteral("A"), code);
        if (currencyCount.scalar().toInt() != 0)
            continue;
        currencyInsert.bind(QStringLiteral("A"), code);
        currencyInsert.exec();
        result.newCurrencies << code;
    }

    QHash<QString, int> newIds;
    db::Query countryId(t, QStringLiteral("SELECT ID FROM DRZAVE WHERE DRZAVA=:NAZIV"));
    db::Query countryInsert(t, QStringLiteral("INSERT INTO DRZAVE (DRZAVA,ID,OZNAKA) VALUES (:NAZIV,:ID,:OZNAKA)"));
    // A country stored by another client since the plan was made is reused by its id instead of
    // being inserted again.
    for (const QString &name : plan.newCountries) {
        countryId.bind(QStringLiteral("NAZIV"), name);
        const QVariant existing = countryId.scalar();
        if (!existing.isNull()) {
            newIds.insert(name, existing.toInt());
            continue;
        }
        const int id = int(db::generatorValue(t, QStringLiteral("GEN_DRZAVE_ID"), 1));
        countryInsert.bind(QStringLiteral("NAZIV"), name).bind(QStringLiteral("ID"), id);
        countryInsert.bind(QStringLiteral("OZNAKA"), QStringLiteral("00"));
        countryInsert.exec();
        newIds.insert(name, id);
        result.newCountries << name;
    }

    db::Query rateCount(t, QStringLiteral("SELECT COUNT(*) FROM DNEVNICE WHERE IDDRZAVA=:DRZ AND VRIJEDIOD=:DAT "
                                          "AND VALUTA=:VAL"));
    db::Query rateInsert(t, QStringLiteral("INSERT INTO DNEVNICE (IDDRZAVA,VRIJEDIOD,VALUTA,IZNOS) "
                                           "VALUES (:DRZ,:DAT,:VAL,:IZN)"));
    // The rate queries are prepared once and rebound for each rate. The progress stage counts one
    // step per planned rate.
    ProgressStage progress(QStringLiteral("Uvoz dnevnica…"), int(plan.rates.size()));
    for (qsizetype i = 0; i < plan.rates.size(); ++i) {
        // Stopped: the guard rolls back the rates, countries and currencies
        // written so far.
        if (!progress.advance(int(i))) {
            // A fresh Result is returned, so the counts of the work done so far are not reported.
            // No commit is reached.
            Result stopped;
            stopped.stopped = true;
            return stopped;
        }
        const PlannedRate &rate = plan.rates.at(i);
        // An id of -1 remains only for a name missing from newIds, and such a rate falls into the
        // skip below.
        const int id = rate.countryId >= 0 ? rate.countryId : newIds.value(rate.country, -1);
        rateCount.bind(QStringLiteral("DRZ"), id).bind(QStringLiteral("DAT"), plan.validFrom);
        rateCount.bind(QStringLiteral("VAL"), rate.currency);
        // The plan's check on stored rates is repeated here, because another client may have
        // stored the same country, date and currency after plan() ran.
        if (id < 0 || rateCount.scalar().toInt() != 0) {
            result.skipped.push_back({rate.line, QStringLiteral("dnevnica za državu %1 u valuti %2 od tog datuma "
                                                                "već postoji u bazi")
                                                     .arg(rate.country, rate.currency)});
            continue;
        }
        rateInsert.bind(QStringLiteral("DRZ"), id).bind(QStringLiteral("DAT"), plan.validFrom);
        rateInsert.bind(QStringLiteral("VAL"), rate.currency).bind(QStringLiteral("IZN"), rate.amount);
        rateInsert.exec();
        ++result.ratesImported;
    }
    // Commit only after every rate, so that countries and currencies are stored only together with
    // their rates.
    guard.commit();
    return result;
}

QString AllowanceRateImport::stoppedMessage()
{
    return QStringLiteral("Uvoz dnevnica je prekinut, u bazi se ništa nije promijenilo.");
}

// Builds one line per item: file, date, blank line, rate count, new countries and new currencies
// (or "nema" when there are none), then the skipped count and up to kListedLines of the skipped
// lines.
QString AllowanceRateImport::summary(const Plan &plan, const QString &path)
{
    QStringList lines;
    lines << QStringLiteral("Datoteka: %1").arg(path);
    lines << QStringLiteral("Dnevnice vrijede od: %1").arg(formatShortDate(plan.validFrom));
    lines << QString();
    lines << QStringLiteral("Dnevnica za uvoz: %1").arg(plan.rates.size());
    lines << QStringLiteral("Nove države (%1): %2")
                 .arg(plan.newCountries.size())
                 .arg(plan.newCountries.isEmpty() ? QStringLiteral("nema") : plan.newCountries.join(QStringLiteral(", ")));
    lines << QStringLiteral("Nove valute (%1): %2")
                 .arg(plan.newCurrencies.size())
                 .arg(plan.newCurrencies.isEmpty() ? QStringLiteral("nema")
                                                   : plan.newCurrencies.join(QStringLiteral(", ")));
    lines << QStringLiteral("Preskočeni retci: %1").arg(plan.skipped.size());
    for (qsizetype i = 0; i < plan.skipped.size() && i < kListedLines; ++i)
        lines << QStringLiteral("  redak %1: %2").arg(plan.skipped.at(i).line).arg(plan.skipped.at(i).reason);
    if (plan.skipped.size() > kListedLines)
        lines << QStringLiteral("  … i još %1 preskočenih redaka").arg(plan.skipped.size() - kListedLines);
    return lines.join(QLatin1Char('\n'));
}

} // namespace kalvor
