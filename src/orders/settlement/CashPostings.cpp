/*
 * Builds the order's automatic cash entries from its advances, cash receipts and allowances and
 * merges them into its cash list, or compares them with that list without changing it; it also
 * holds the helpers for manual entries, changes, deletion and the list's amount columns.
 * PostingBuilder goes through the employees in order, converts each amount through
 * OrderRateLookup::book, groups the results by currency and date and posts them at cents, noting
 * any missing rate for the caller. RebuildAutomaticEntries and CompareAutomaticEntries first give
 * undated advances today's date on a copy of the order, then build with PostingBuilder and match
 * the result against the stored automatic entries with sameEntry.
 */
#include "orders/settlement/CashPostings.h"

#include "core/Amounts.h"
#include "core/Settings.h"
#include "orders/model/FieldTexts.h"
#include "orders/settlement/OrderAllowances.h"
#include "orders/settlement/OrderRates.h"
#include "orders/settlement/Settlement.h"
#include "orders/settlement/SummaryLines.h"

#include <algorithm>
#include <optional>

namespace kalvor {

namespace {

// Amounts of one employee grouped by a key (currency, or currency and date)
// in the order of their first appearance.
struct Group
{
    QString currency;
    QDate date;
    double amount = 0;
};

// A linear search keeps the groups in first-appearance order. The date is part of the key, so
// callers that pass the accounting date for every amount get one group per currency. Example: 100
// EUR and 50 EUR on the same day give one group of 150 EUR; on two days they give two groups.
void addToGroup(QVector<Group> &groups, const QString &currency, const QDate &date, double amount)
{
    for (Group &g : groups) {
        if (g.currency == currency && g.date == date) {
            g.amount += amount;
            return;
        }
    }
    groups.append({currency, date, amount});
}

// Holds the order, the rate lookup and the flags read once from the settings; build() is the only
// entry point, and missingRate() tells something only after it has run.
class PostingBuilder
{
public:
    // Two-currency rules apply only when the order has two currencies and the caller has not asked
    // for single-currency rules.
    PostingBuilder(const TravelOrder &order, OrderRateLookup &rates, const Settings &settings, const QDateTime &now,
                   bool singleCurrencyRules)
        : m_order(order), m_rates(rates), m_settings(settings), m_now(now),
          m_two(order.twoCurrencies && !singleCurrencyRules),
          m_byCurrency(settings.flag(QStringLiteral("BlagajnePoValuti"))),
          m_advancesAtAccountingDate(settings.flag(QStringLiteral("AkontacijaDatumObracuna"))),
          m_thirdToAlternative(settings.flag(QStringLiteral("DoubleAlternativno")))
    {
    }

    // Whether an amount got no entry for want of a rate.
    bool missingRate() const { return m_missing; }

    // Only the employee at index 0 gets the cash receipts and is passed as first to
    // ReceivesAllowance; the entries come out employee by employee in that order.
    QVector<Blagajna> build(const AllowanceFigures &allowances)
    {
        QVector<Blagajna> entries;
        const QVector<EmployeeRef> employees = m_order.employees();
        for (int i = 0; i < employees.size(); ++i)
            buildFor(employees.at(i), i == 0, allowances, entries);
        return entries;
    }

private:
    // With two currencies an amount in the base or the alternative currency
    // keeps it and a third one is converted; otherwise either every currency
    // stays its own (`BlagajnePoValuti`) or everything is converted into the
    // base currency.
    // An amount converted with a missing rate is no figure to post.
    std::optional<OrderRateLookup::Booked> place(double amount, const QString &currency,
                                                 const QDate &conversionDate) const
    {
        // The booked currency can differ from the given one when the flags call for a conversion.
        const OrderRateLookup::Booked booked =
            m_rates.book(amount, currency, conversionDate, m_two, m_byCurrency, m_thirdToAlternative);
        if (booked.rateMissing) {
            // m_missing is mutable so that the const build steps can record it; the amount is
            // dropped rather than posted at an unconverted value.
            m_missing = true;
            return std::nullopt;
        }
        return booked;
    }

    // An entry at cents, the amount the cash register books and the voucher
    // prints; an amount of 0,00 gets no entry.
    void post(QVector<Blagajna> &entries, int kind, const EmployeeRef &employee, const QDate &date, double amount,
              const QString &currency) const
    {
        // Comparing the rounded value with 0 drops amounts such as 0,004 that would print as 0,00.
        // The entry carries the rounded amount, which is also what sameEntry compares.
        const double cents = RoundedToCents(amount);
        if (cents != 0)
            entries.append(entry(kind, employee, date, cents, currency));
    }

    Blagajna entry(int kind, const EmployeeRef &employee, const QDate &date, double amount,
                   const QString &currency) const
    {
        Blagajna b;
        b.kind = kind;
        // The time is always midnight; sameEntry looks only at the date part.
        b.date = QDateTime(date, QTime(0, 0));
        b.amount = amount;
        b.currency = currency;
        b.employeeId = employee.id;
        b.employeeName = employee.name;
        b.orderId = m_order.id;
        b.orderLabel = m_order.label;
        // Both times start at now; a rebuild restores the entered time of a matched older entry.
        b.entered = b.changed = m_now;
        b.automatic = true;
        // A returned advance takes the incoming description and voucher label. Every other kind
        // takes the payout voucher label and a description chosen by kind, with the allowance text
        // as the fallback for any kind not named.
        if (kind == Blagajna::AdvanceReturn) {
            b.description = m_settings.text(QStringLiteral("UplataAk"));
            b.voucherLabel = m_settings.text(QStringLiteral("UplOznaka"));
        } else {
            b.description = m_settings.text(kind == Blagajna::AdvancePayment   ? QStringLiteral("IsplataAk")
                                            : kind == Blagajna::ReceiptPayment ? QStringLiteral("TrosakRacuni")
                                                                               : QStringLiteral("IsplataDn"));
            b.voucherLabel = m_settings.text(QStringLiteral("IspOznaka"));
        }
        return b;
    }

    void buildFor(const EmployeeRef &employee, bool first, const AllowanceFigures &allowances,
                  QVector<Blagajna> &entries) const
    {
        const QDate accounting = m_order.accountingDate;

        // Advances: per currency and date (or per date once converted).
        QVector<Group> advances;
        for (const Advance &a : m_order.advances) {
            if (a.employeeId != employee.id)
                continue;
            // Only the conversion date follows AkontacijaDatumObracuna; the group and the payout
            // keep the advance's own date.
            const QDate conversion = m_advancesAtAccountingDate ? accounting : a.date;
            if (const auto p = place(a.amount, a.currency, conversion))
                addToGroup(advances, p->currency, a.date, p->amount);
        }
        // Each advance group is paid out on its own date and booked back in full, with the same
        // amount, on the accounting date, so the two entries of a group net to zero.
        for (const Group &g : advances) {
            post(entries, Blagajna::AdvancePayment, employee, g.date, g.amount, g.currency);
            post(entries, Blagajna::AdvanceReturn, employee, accounting, g.amount, g.currency);
        }

        // The first employee's cash receipts, per currency (one total once
        // converted); receipts the company paid are no cash payout.
        if (first) {
            QVector<Group> receipts;
            for (const Receipt &r : m_order.receipts) {
                // Receipts with any payment other than cash are skipped.
                if (r.payment != Receipt::Cash)
                    continue;
                if (const auto p = place(r.amount, r.currency, accounting))
                    addToGroup(receipts, p->currency, accounting, p->amount);
            }
            for (const Group &g : receipts)
                post(entries, Blagajna::ReceiptPayment, employee, accounting, g.amount, g.currency);
        }

        // Allowances of those who receive them under the chosen method.
        if (!ReceivesAllowance(m_order.settlement.method, first, m_order.settlement))
            return;
        QVector<Group> lines;
        auto addLine = [&](double amount, const QString &currency) {
            // An allowance without a currency gets no entry, whatever its amount.
            if (currency.isEmpty())
                return;
            if (const auto p = place(amount, currency, accounting))
                addToGroup(lines, p->currency, accounting, p->amount);
        };
        if (m_order.settlement.method == MultiCountry) {
            for (const CurrencySum &t : allowances.multiTotals)
                addLine(t.amount, t.currency);
        } else {
            // The count times the parsed daily amount: for example, 3 × 30,00 gives 90,00 in the
            // order's allowance currency.
            addLine(allowances.count * ParseAmount(m_order.allowanceAmount), m_order.allowanceCurrency);
        }
        for (const Group &g : lines)
            post(entries, Blagajna::AllowancePayment, employee, accounting, g.amount, g.currency);
    }

    const TravelOrder &m_order;
    OrderRateLookup &m_rates;
    const Settings &m_settings;
    QDateTime m_now;
    bool m_two;
    bool m_byCurrency;
    bool m_advancesAtAccountingDate;
    bool m_thirdToAlternative;
    // Set by place() during build() and never reset, so it reports a missing rate from any build
    // made with this builder.
    mutable bool m_missing = false;
};

// The same entry as far as the cash register is concerned.
bool sameEntry(const Blagajna &a, const Blagajna &b)
{
    // Amounts are compared at cents and dates without their time. Id, voucher data, description
    // and times are ignored, so an entry that was numbered or retitled in the register still
    // matches.
    return a.kind == b.kind && a.employeeId == b.employeeId && a.currency == b.currency
        && RoundedToCents(a.amount) == RoundedToCents(b.amount) && a.date.date() == b.date.date();
}

QString amountAndCurrency(const Blagajna &e)
{
    // An empty formatted amount is shown as 0,00.
    QString amount = FormatAmount(e.amount);
    if (amount.isEmpty())
        amount = QStringLiteral("0,00");
    return amount + QLatin1Char(' ') + e.currency;
}

} // namespace

CashRebuild RebuildAutomaticEntries(TravelOrder &order, OrderRateLookup &rates, const Settings &settings,
                                    const QDateTime &now, bool singleCurrencyRules, Prompter &prompter)
{
    // The function works on a copy and assigns it back only at the end. When the user declines the
    // question, the order, including its undated advances, stays untouched.
    CashRebuild result;
    // An advance without a date is paid out on the day the entries are made
    // and is saved with that day, so that its row and its entries agree.
    TravelOrder rebuilt = order;
    for (Advance &a : rebuilt.advances) {
        if (!a.date.isValid())
            a.date = now.date();
    }

    // The figures are computed on the copy, so the builder and the allowance figures see the same
    // advance dates.
    const AllowanceFigures allowances = ComputeAllowanceFigures(rebuilt, rates, settings);
    PostingBuilder builder(rebuilt, rates, settings, now, singleCurrencyRules);
    QVector<Blagajna> fresh = builder.build(allowances);
    result.missingRate = builder.missingRate();

    // An automatic entry given again unchanged keeps what the cash register
    // gave it: its id, its voucher label and number.
    QVector<bool> kept(rebuilt.cash.size(), false);
    // The kept flags let each old automatic entry be claimed by at most one fresh entry, so two
    // equal fresh entries need two equal old ones. The fresh entry takes over the old id, voucher
    // label, number and entered time.
    for (Blagajna &b : fresh) {
        for (int i = 0; i < rebuilt.cash.size(); ++i) {
            const Blagajna &old = rebuilt.cash.at(i);
            if (kept.at(i) || !old.automatic || !sameEntry(old, b))
                continue;
            kept[i] = true;
            b.id = old.id;
            b.voucherLabel = old.voucherLabel;
            b.voucherNumber = old.voucherNumber;
            b.entered = old.entered;
            break;
        }
    }
    // Only old automatic entries that will be removed and already carry a voucher number lead to
    // the question, and their labels are listed in it.
    QStringList numbered;
    for (int i = 0; i < rebuilt.cash.size(); ++i) {
        const Blagajna &old = rebuilt.cash.at(i);
        if (old.automatic && !kept.at(i) && old.isNumbered())
            numbered << old.voucherLabel;
    }
    if (!numbered.isEmpty() && !prompter.question(NumberedEntriesQuestion(numbered))) {
        result.done = false;
        return result;
    }

    // Removing from the end keeps the lower indices, and the kept flags indexed by them, valid. A
    // kept entry is taken out with removeAt rather than removeCashEntry because its fresh
    // successor carries its id on.
    for (int i = rebuilt.cash.size() - 1; i >= 0; --i) {
        if (!rebuilt.cash.at(i).automatic)
            continue;
        if (kept.at(i))
            rebuilt.cash.removeAt(i); // its successor in `fresh` carries it on
        else
            rebuilt.removeCashEntry(i);
    }
    // The fresh entries are appended and the whole list is sorted, so manual and automatic entries
    // interleave in SortCashEntries' order.
    rebuilt.cash += fresh;
    SortCashEntries(rebuilt.cash);
    order = rebuilt;
    // The warning comes only after the new entries are in the order.
    if (result.missingRate)
        prompter.message(OrderRateLookup::missingRateWarning(), Prompter::Kind::Warning);
    return result;
}

CashRebuild RebuildAutomaticEntries(TravelOrder &order, db::Transaction &write, const Settings &settings,
                                    const QDateTime &now, bool singleCurrencyRules, Prompter &prompter)
{
    // The lookup is built on the given transaction, with the summary accounting currency from the
    // settings and the order.
    OrderRateLookup rates(write, order, SummaryAccountingCurrency(settings, order));
    return RebuildAutomaticEntries(order, rates, settings, now, singleCurrencyRules, prompter);
}

CashComparison CompareAutomaticEntries(const TravelOrder &order, OrderRateLookup &rates, const Settings &settings,
                                       const QDateTime &now)
{
    CashComparison result;
    // Only automatic entries take part; manual ones never make the order outdated.
    QVector<Blagajna> automatic;
    for (const Blagajna &b : order.cash) {
        if (b.automatic)
            automatic << b;
    }
    // Without automatic entries nothing is built, and both flags stay false.
    if (automatic.isEmpty())
        return result;
    // Built as a rebuild builds them, an advance without a date on the day.
    TravelOrder rebuilt = order;
    for (Advance &a : rebuilt.advances) {
        if (!a.date.isValid())
            a.date = now.date();
    }
    const AllowanceFigures allowances = ComputeAllowanceFigures(rebuilt, rates, settings);
    PostingBuilder builder(rebuilt, rates, settings, now, false);
    const QVector<Blagajna> fresh = builder.build(allowances);
    result.missingRate = builder.missingRate();
    // A difference in count is enough. Otherwise each fresh entry must claim a distinct unmatched
    // stored entry; with equal counts, all stored entries are matched exactly when no fresh one is
    // left over.
    if (fresh.size() != automatic.size()) {
        result.outdated = true;
        return result;
    }
    QVector<bool> matched(automatic.size(), false);
    for (const Blagajna &b : fresh) {
        bool found = false;
        for (int i = 0; i < automatic.size() && !found; ++i) {
            if (!matched.at(i) && sameEntry(automatic.at(i), b))
                matched[i] = found = true;
        }
        if (!found) {
            result.outdated = true;
            break;
        }
    }
    return result;
}

CashComparison CompareAutomaticEntries(const TravelOrder &order, db::Transaction &write, const Settings &settings,
                                       const QDateTime &now)
{
    OrderRateLookup rates(write, order, SummaryAccountingCurrency(settings, order));
    return CompareAutomaticEntries(order, rates, settings, now);
}

QString OutdatedCashEntriesQuestion()
{
    return QStringLiteral("Stavke blagajne koje je program izradio automatski više ne odgovaraju akontacijama, "
                          "računima i dnevnicama naloga. Želite li ih ponovno izraditi prema unesenom?");
}

QString NumberedEntriesQuestion(const QStringList &voucherLabels)
{
    return QStringLiteral("Jeste li sigurni da želite obrisati stavke blagajne koje već imaju broj isprave (")
        + voucherLabels.join(QStringLiteral(", "))
        + QStringLiteral(")? Stavke prema unesenom zamijenit će ih novima bez broja.");
}

QString AutomaticEntriesQuestion()
{
    return QStringLiteral("Želite li da program automatski definira stavke uplata i isplata u blagajnu?");
}

Blagajna ManualCashEntry(const QString &description, const EmployeeRef &employee, const QString &voucherLabel,
                         double amount, const QString &currency, const QDateTime &date, int kind,
                         const QDateTime &now)
{
    // The automatic flag, id and order fields keep Blagajna's defaults.
    Blagajna b;
    b.description = description;
    b.employeeId = employee.id;
    b.employeeName = employee.name;
    b.voucherLabel = voucherLabel;
    b.amount = amount;
    b.currency = currency;
    b.date = date;
    b.kind = kind;
    b.entered = b.changed = now;
    return b;
}

void ChangeCashEntry(Blagajna &entry, const Blagajna &fromDialog, const QDateTime &now)
{
    // Everything comes from the dialog except the id, the automatic flag, the order link and the
    // entered time, which stay the entry's own; changed becomes now.
    Blagajna changed = fromDialog;
    changed.id = entry.id;
    changed.automatic = entry.automatic;
    changed.orderId = entry.orderId;
    changed.orderLabel = entry.orderLabel;
    changed.entered = entry.entered;
    changed.changed = now;
    entry = changed;
}

QString DeleteCashEntriesQuestion()
{
    return QStringLiteral("Jeste li sigurni da želite obrisati označene stavke?!");
}

void DeleteCashEntries(TravelOrder &order, QVector<int> rows)
{
    // Sorting in descending order and dropping duplicates removes each row once, from the highest
    // down, so earlier removals do not shift the rows still to be removed. For example, rows 1, 3,
    // 1 become 3, 1.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows)
        order.removeCashEntry(row);
}

QString CashEntryInText(const Blagajna &entry)
{
    // An incoming entry shows only in the in column; CashEntryOutText is its mirror.
    return entry.isIncoming() ? amountAndCurrency(entry) : QString();
}

QString CashEntryOutText(const Blagajna &entry)
{
    return entry.isIncoming() ? QString() : amountAndCurrency(entry);
}

} // namespace kalvor
