/*
 * Checks, edits and summarises an order's advance payouts. The reader and the editor bind one and
 * the same TravelOrder, m_order read-only and m_edited writable, so rows that add, change and
 * remove write are seen at once by entryOf, summary and the cash check. add runs checkEntry, then
 * cashAllows, then appends; change runs only checkEntry. Each conversion builds a fresh
 * OrderRateLookup in the summary accounting currency. Refusals, warnings and yes/no questions all
 * go through the Prompter.
 */
#include "orders/settlement/OrderAdvances.h"

#include "cash/CashLedger.h"
#include "core/Amounts.h"
#include "core/Settings.h"
#include "core/db/DbError.h"
#include "orders/model/FieldTexts.h"
#include "orders/settlement/OrderRates.h"
#include "orders/settlement/OrderTotals.h"

namespace kalvor {

OrderAdvancesReader::OrderAdvancesReader(const TravelOrder &order, db::Transaction &write,
                                         const Settings &settings, Prompter &prompter)
    : m_order(order), m_write(write), m_settings(settings), m_prompter(prompter)
{
}

OrderAdvances::OrderAdvances(TravelOrder &order, db::Transaction &write, const Settings &settings,
                             Prompter &prompter)
    : OrderAdvancesReader(order, write, settings, prompter), m_edited(order)
{
}

QString OrderAdvances::lowBalanceQuestion(const QDate &date, const QString &currency, double balance)
{
    return QStringLiteral("Stanje blagajne na datum ") + date.toString(QStringLiteral("dd.MM.yyyy."))
        + QStringLiteral(" za valutu ") + currency + QStringLiteral(" je: ") + FormatAmountZero(balance)
        + QStringLiteral("\nIznos nije dovoljan za isplatu akontacije!!! Želite li ipak evidentirati isplatu?");
}

// Only the first failing check is shown. An amount that ParseAmount reads as 0 is refused, and a
// currency made only of spaces counts as empty.
bool OrderAdvances::checkEntry(const AdvanceEntry &entry) const
{
    QString refusal;
    if (entry.employee.isEmpty())
        refusal = QStringLiteral("Niste odabrali djelatnika!");
    else if (ParseAmount(entry.amount) == 0)
        refusal = QStringLiteral("Pogrešno unesen iznos akontacije!");
    else if (entry.currency.trimmed().isEmpty())
        refusal = QStringLiteral("Niste definirali valutu!");
    if (refusal.isEmpty())
        return true;
    m_prompter.message(refusal, Prompter::Kind::Warning);
    return false;
}

bool OrderAdvances::cashAllows(const Advance &advance, const QDate &day) const
{
    // With the setting off, every payout passes without the desk being read.
    if (!m_settings.flag(QStringLiteral("AkontacijaProvjera")))
        return true;
    // The payout is compared in the currency the desk will book it in, as
    // the order's cash entries will: converted into the accounting currency
    // unless the desks are kept per currency, by the two-currency rule with
    // two currencies.
    OrderRateLookup rates(m_write, m_order, SummaryAccountingCurrency(m_settings, m_order));
    const bool twoCurrencies = m_order.twoCurrencies;
    const bool byCurrency = m_settings.flag(QStringLiteral("BlagajnePoValuti"));
    const bool atAccountingDate = m_settings.flag(QStringLiteral("AkontacijaDatumObracuna"));
    const bool thirdToAlternative = m_settings.flag(QStringLiteral("DoubleAlternativno"));
    auto booked = [&](const Advance &a) {
        // Conversion date: the order's accounting date when AkontacijaDatumObracuna is on,
        // otherwise the advance's own date, or the checked day when the advance has none.
        const QDate conversion = atAccountingDate ? m_order.accountingDate : (a.date.isValid() ? a.date : day);
        return rates.book(a.amount, a.currency, conversion, twoCurrencies, byCurrency, thirdToAlternative);
    };

    double available = 0;
    QString currency;
    double amount = 0;
    try {
        const OrderRateLookup::Booked payout = booked(advance);
        if (payout.rateMissing) {
            // Without a rate there is no amount to compare; the save asks
            // for the rate before anything is posted.
            m_prompter.message(OrderRateLookup::missingRateWarning(), Prompter::Kind::Warning);
            return true;
        }
        currency = payout.currency;
        amount = payout.amount;
        // The desk's movement of the year up to the day, in the currency the payout is booked in.
        available = YearMovementToDay(m_write, currency, day);
        // The order's other payouts entered but not yet saved are not in the
        // desk yet: they take from the same money.
        for (const Advance &a : m_order.advances) {
            // Rows with id -1 are the unsaved ones. When called from add, the checked advance is
            // not appended yet, so it is not subtracted from itself.
            if (a.id != -1)
                continue;
            const OrderRateLookup::Booked other = booked(a);
            // Unsaved payouts that book into another currency, or that have no rate, leave the
            // available money unchanged.
            if (!other.rateMissing && other.currency == currency)
                available -= other.amount;
        }
    } catch (const db::DbError &e) {
        // A desk that could not be read lets no payout through unasked.
        m_prompter.message(e.message(), Prompter::Kind::Error);
        return false;
    }
    // Both sides are rounded to cents before comparing, so a balance equal to the payout passes
    // without a question.
    if (RoundedToCents(available) >= RoundedToCents(amount))
        return true;
    // When the desk is short, the user's answer decides: yes books the payout anyway.
    return m_prompter.question(lowBalanceQuestion(day, currency, available));
}

// add passes id -1 to mark a new row; change passes the stored row's id so the row keeps it.
Advance OrderAdvances::rowOf(const AdvanceEntry &entry, int id) const
{
    Advance a;
    a.id = id;
    a.employeeId = entry.employee.id;
    a.employeeName = entry.employee.name;
    a.date = entry.date;
    a.amount = ParseAmount(entry.amount);
    a.currency = entry.currency.trimmed();
    return a;
}

bool OrderAdvances::add(AdvanceEntry &entry)
{
    if (!checkEntry(entry))
        return false;
    const Advance row = rowOf(entry, -1);
    // An undated advance is checked against today's desk, but the row itself keeps its invalid
    // date.
    const QDate day = row.date.isValid() ? row.date : QDate::currentDate();
    if (!cashAllows(row, day))
        return false;

    m_edited.advances.append(row);
    // Employee, amount and currency are cleared; the date is kept for the next entry.
    entry.employee = {};
    entry.amount.clear();
    entry.currency.clear();

    // With both currencies in use, the first third currency paid out becomes
    // the alternative one.
    if (m_settings.flag(QStringLiteral("AltValuta2")) && m_order.altCurrency.isEmpty()
        && row.currency != m_order.baseCurrency)
        m_edited.altCurrency = row.currency;
    return true;
}

bool OrderAdvances::change(int row, const AdvanceEntry &entry)
{
    // The row is checked before the entry, so an invalid row returns false without any message.
    if (row < 0 || row >= m_order.advances.size())
        return false;
    if (!checkEntry(entry))
        return false;
    m_edited.advances[row] = rowOf(entry, m_order.advances.at(row).id);
    return true;
}

void OrderAdvances::remove(int row)
{
    m_edited.removeAdvance(row);
}

AdvanceEntry OrderAdvancesReader::entryOf(int row, const QDate &today) const
{
    AdvanceEntry entry;
    if (row < 0 || row >= m_order.advances.size())
        return entry;
    const Advance &a = m_order.advances.at(row);
    // The employee is taken from the order's current employees; if none matches, it is rebuilt
    // from the id and name stored on the row.
    for (const EmployeeRef &e : m_order.employees()) {
        if (e.id == a.employeeId)
            entry.employee = e;
    }
    if (entry.employee.isEmpty())
        entry.employee = {a.employeeId, a.employeeName, false};
    entry.date = a.date.isValid() ? a.date : today;
    entry.amount = FormatAmount(a.amount);
    entry.currency = a.currency;
    return entry;
}

AdvanceSummary OrderAdvancesReader::summary() const
{
    AdvanceSummary s;
    // A fresh lookup per summary, so the missing-rate flag reflects only the conversions of this
    // summary.
    OrderRateLookup rates(m_write, m_order, SummaryAccountingCurrency(m_settings, m_order));
    const bool thirdToAlternative = m_settings.flag(QStringLiteral("DoubleAlternativno"));
    const QString base = rates.baseCurrency();
    const QString &alt = m_order.altCurrency;

    for (const EmployeeRef &e : m_order.employees()) {
        QString value;
        // With two currencies each employee gets a base part and an alternative part; otherwise
        // one amount converted into the base currency.
        if (m_order.twoCurrencies) {
            const TwoCurrencyAmount parts = AdvancesSplit(rates, e.id, thirdToAlternative);
            value = AmountWithCode(parts.base, base) + QStringLiteral(", ") + AmountWithCode(parts.alternative, alt);
        } else {
            value = SummaryAmount(AdvancesInBase(rates, e.id));
        }
        s.byEmployee.append({e.name, value});
    }
    // The per-currency lines are plain sums, so they need no rate.
    s.byCurrency = CurrencyLines(AdvancesByCurrency(m_order));

    s.totalCaption = QStringLiteral("Ukupno (") + base + QLatin1Char(')');
    s.total = SummaryAmount(AllAdvancesInBase(rates));
    if (m_order.twoCurrencies) {
        const TwoCurrencyAmount parts = AllAdvancesSplit(rates, thirdToAlternative);
        s.totalParts = {AmountWithCode(parts.base, base), AmountWithCode(parts.alternative, alt)};
    }

    // The warning comes once, after all conversions, because the lookup remembers every miss.
    s.missingRate = rates.metMissingRate();
    if (s.missingRate)
        m_prompter.message(OrderRateLookup::missingRateWarning(), Prompter::Kind::Warning);
    return s;
}

} // namespace kalvor
