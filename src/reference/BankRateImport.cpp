/*
 * Turns a bank rate list into rates for TECAJ, each the value of one unit of a currency in the
 * accounting currency. plan() works in m_read. It takes the euro's value in the accounting
 * currency on each day and divides it by each listed middle rate. The listed row of the accounting
 * currency itself becomes the euro's rate. apply() works in m_write under one guard. It checks
 * every planned rate against the stored one again and writes it as new, as a replacement or not at
 * all. Rates are rounded to seven decimals before they are compared or stored.
 */
#include "reference/BankRateImport.h"

#include "core/Amounts.h"
#include "core/CurrencyList.h"
#include "core/DecimalDigits.h"
#include "core/Formats.h"
#include "core/WorkProgress.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "reference/ExchangeRates.h"

#include <QHash>
#include <QSet>

namespace kalvor {

namespace {

const QString kEuro = QStringLiteral("EUR");

// Key of one currency on one day in the list, built from the code and the ISO date separated by a
// TAB.
QString dayKey(const QString &currency, const QDate &date)
{
    return currency + u'\t' + date.toString(Qt::ISODate);
}

// The rate stored for a currency on a day (the highest of several, as the
// lookup takes it); none when there is none.
std::optional<double> storedRate(db::Query &q, const QString &currency, const QDate &date)
{
    // q is the prepared MAX(KURS) query. With no matching row, MAX gives NULL and the result is
    // none.
    q.bind(QStringLiteral("DAT"), date).bind(QStringLiteral("VAL"), currency);
    const QVariant value = q.scalar();
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

// Why a rate cannot be stored: one unit is worth less than the seventh
// decimal shows, so that it would be stored as 0. Empty when it can.
QString notPositiveReason(const BankRate &source, double rate)
{
    // rate has already been rounded, so any value that rounds to 0 lands here, and so does a
    // negative one.
    if (rate > 0)
        return {};
    return QStringLiteral("tečaj zaokružen na sedam decimala iznosi 0 (srednji tečaj %1), nije upisan")
        .arg(FormatRate(source.middle));
}

} // namespace

double RoundRate(double rate)
{
    DecimalDigits d = DecimalDigits::fromDouble(rate);
    d.roundToPlaces(7);
    return QString::fromStdString((d.negative ? "-" : "") + d.whole + '.' + d.fraction).toDouble();
}

// Without an accounting currency given, the first currency of the stored list is used. With no
// stored currency at all, the plan carries only an error.
BankRateImport::Plan BankRateImport::plan(const BankRateList &list, const QString &accountingCurrency) const
{
    Plan plan;
    const QStringList items = FillCurrencyList(m_read);
    QSet<QString> kept;
    for (const QString &item : items)
        kept << ItemCode(item);
    plan.accounting = accountingCurrency;
    if (plan.accounting.isEmpty() && !items.isEmpty())
        plan.accounting = ItemCode(items.first());
    if (plan.accounting.isEmpty()) {
        plan.error = QStringLiteral("Nije određena obračunska valuta: u bazi nema nijedne valute.");
        return plan;
    }
    const bool euroAccounting = plan.accounting == kEuro;

    // The listed middle rate of every currency and day.
    QHash<QString, const BankRate *> listed;
    // Holds pointers into list.rates(), used only while plan() runs. A later row for the same
    // currency and day replaces an earlier one.
    for (const BankRate &r : list.rates())
        listed.insert(dayKey(r.currency, r.date), &r);

    db::TransactionGuard guard(m_read);
    db::Query stored(m_read, QStringLiteral("SELECT MAX(KURS) FROM TECAJ WHERE DATUM=:DAT AND VALUTA=:VAL"));
    // One euro in the accounting currency on a day: from the list, else the
    // euro's stored rate valid that day.
    QHash<QDate, std::optional<double>> euroValues;
    // Caches one value per day, a missing value included, so a stored rate is looked up at most
    // once per date.
    const auto euroValue = [&](const QDate &date) -> std::optional<double> {
        if (euroAccounting)
            return 1.0;
        if (const auto it = euroValues.constFind(date); it != euroValues.constEnd())
            return *it;
        std::optional<double> value;
        if (const BankRate *own = listed.value(dayKey(plan.accounting, date)))
            value = own->middle;
        else
            value = ExchangeRates::rateAt(m_read, kEuro, date);
        euroValues.insert(date, value);
        return value;
    };
    // Rounds the rate, then skips it if it is 0 or below. Otherwise it records the currently
    // stored rate so the caller can show it or ask about replacing it.
    const auto add = [&](const BankRate &source, double rate) {
        Planned p;
        p.source = source;
        p.rate = RoundRate(rate);
        if (const QString why = notPositiveReason(source, p.rate); !why.isEmpty()) {
            plan.skipped.push_back({source, why});
            return;
        }
        p.stored = storedRate(stored, source.currency, source.date);
        plan.rates.push_back(p);
    };

    for (const BankRate &r : list.rates()) {
        // The accounting currency's own row is stored under EUR at its middle rate, since that
        // middle is the euro's value. It is skipped when EUR is not a stored currency.
        if (r.currency == plan.accounting) {
            // The euro is worth this much of the accounting currency.
            if (kept.contains(kEuro))
                add({r.entry, r.date, kEuro, r.middle}, r.middle);
            else
                plan.skipped.push_back({r, QStringLiteral("obračunska valuta, tečaj joj nije potreban")});
            continue;
        }
        if (!kept.contains(r.currency)) {
            plan.skipped.push_back({r, QStringLiteral("valuta nije u popisu valuta")});
            continue;
        }
        const std::optional<double> euro = euroValue(r.date);
        if (!euro || *euro <= 0) {
            plan.skipped.push_back({r, QStringLiteral("za taj dan nema tečaja eura u obračunskoj valuti %1")
                                           .arg(plan.accounting)});
            continue;
        }
        // With one euro worth 7.5 units of the accounting currency and a middle rate of 1.1, the
        // stored rate is 7.5 / 1.1 = 6.8181818.
        add(r, *euro / r.middle);
    }
    guard.commit();
    return plan;
}

BankRateImport::Result BankRateImport::apply(const Plan &plan)
{
    Result result;
    // The result starts with the plan's skipped lines; skips found during the import are appended
    // after them.
    result.skipped = plan.skipped;
    db::TransactionGuard guard(m_write);
    db::Query stored(m_write, QStringLiteral("SELECT MAX(KURS) FROM TECAJ WHERE DATUM=:DAT AND VALUTA=:VAL"));
    db::Query remove(m_write, QStringLiteral("DELETE FROM TECAJ WHERE DATUM=:DAT AND VALUTA=:VAL"));
    db::Query insert(m_write, QStringLiteral("INSERT INTO TECAJ (DATUM,VALUTA,KURS) VALUES (:DAT,:VAL,:IZN)"));
    ProgressStage progress(QStringLiteral("Uvoz tečajne liste…"), int(plan.rates.size()));
    for (qsizetype i = 0; i < plan.rates.size(); ++i) {
        // Stopped: the guard rolls back what was written.
        if (!progress.advance(int(i)))
            return Result{0, 0, plan.skipped, true};
        const Planned &p = plan.rates.at(i);
        const BankRate &r = p.source;
        if (const QString why = notPositiveReason(r, p.rate); !why.isEmpty()) {
            result.skipped.push_back({r, why});
            continue;
        }
        const std::optional<double> now = storedRate(stored, r.currency, r.date);
        // A stored rate of 0 or below gives every amount in that currency 0:
        // it is replaced by the listed one.
        const bool unusable = now && !(*now > 0);
        // A stored rate equal to the planned one after rounding is left as it is. This test comes
        // first, so a stored 0 never equals a planned rate, which is always above 0.
        if (now && RoundRate(*now) == p.rate) {
            result.skipped.push_back({r, QStringLiteral("isti tečaj već postoji")});
            continue;
        }
        // An existing usable rate is kept unless the plan marks it for replacement.
        if (now && !p.replace && !unusable) {
            result.skipped.push_back({r, QStringLiteral("tečaj već postoji (%1), nije zamijenjen").arg(FormatRate(*now))});
            continue;
        }
        // Every row for that day and currency is deleted, since several may exist, and then one
        // row is inserted.
        if (now) {
            remove.bind(QStringLiteral("DAT"), r.date).bind(QStringLiteral("VAL"), r.currency);
            remove.exec();
        }
        insert.bind(QStringLiteral("DAT"), r.date).bind(QStringLiteral("VAL"), r.currency);
        insert.bind(QStringLiteral("IZN"), p.rate);
        insert.exec();
        ++(now ? result.replaced : result.written);
    }
    guard.commit();
    return result;
}

QString BankRateImport::stoppedMessage()
{
    return QStringLiteral("Uvoz tečajne liste je prekinut, u bazi se ništa nije promijenilo.");
}

QString BankRateImport::replaceQuestion(const Planned &rate)
{
    return QStringLiteral("Tečaj za %1 od %2 već postoji. Zamijeniti?")
        .arg(rate.source.currency, formatShortDate(rate.source.date));
}

// Unlike the allowance summary, this lists every skipped line with its currency, date and reason.
QString BankRateImport::summary(const Result &result, const QString &path)
{
    QStringList lines;
    lines << QStringLiteral("Tečajna lista: %1").arg(path);
    lines << QStringLiteral("Upisano tečajeva: %1").arg(result.written);
    lines << QStringLiteral("Zamijenjeno: %1").arg(result.replaced);
    lines << QStringLiteral("Preskočeno: %1").arg(result.skipped.size());
    for (const Skipped &s : result.skipped)
        lines << QStringLiteral("  %1 %2: %3").arg(s.source.currency, formatShortDate(s.source.date), s.reason);
    return lines.join(u'\n');
}

} // namespace kalvor
