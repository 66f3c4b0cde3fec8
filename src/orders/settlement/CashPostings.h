#pragma once

#include "core/Prompter.h"
#include "orders/model/Blagajna.h"
#include "orders/model/TravelOrder.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kalvor {

class OrderRateLookup;
class Settings;
namespace db {
class Transaction;
}

// What a rebuild of the automatic entries did.
struct CashRebuild
{
    // False when the user kept the numbered entries that the rebuild would
    // have removed: the entries are then as they were.
    bool done = true;
    // An amount could not be converted for want of a rate and got no entry;
    // the warning "Neki od kurseva nisu definirani ..." was shown.
    bool missingRate = false;
};

// "Stavke prema unesenom": replaces the order's automatic cash entries with
// those its advances, cash receipts and allowances give. Every advance is
// paid out and booked as returned in full, the cash receipts and the
// allowances are paid out. Manual entries stay. An automatic entry that the
// rebuild gives again unchanged (the same kind, employee, currency, amount
// and date) stays as it is, with its id, voucher label and number; the other
// automatic entries go, stored ones into the deleted-row list, and when any
// of those has a voucher number the user is asked first. An amount that
// would be converted with a missing rate gets no entry, and the warning is
// shown. Amounts are booked at cents, and one of 0,00 gets no entry (an
// employee whose receipts were all paid by the company, or convert to
// nothing, is paid nothing for them). An advance without a date takes the day of `now`, as its entries
// do. `singleCurrencyRules` applies the rules of a single-currency
// settlement whatever the order says (the proposal made when an old order
// without entries is opened).
CashRebuild RebuildAutomaticEntries(TravelOrder &order, OrderRateLookup &rates, const Settings &settings,
                                    const QDateTime &now, bool singleCurrencyRules = false,
                                    Prompter &prompter = Prompter::current());
CashRebuild RebuildAutomaticEntries(TravelOrder &order, db::Transaction &write, const Settings &settings,
                                    const QDateTime &now, bool singleCurrencyRules = false,
                                    Prompter &prompter = Prompter::current());

// Whether the order's automatic cash entries are still those a rebuild
// would give now: the same entries as far as the cash register is concerned
// (kind, employee, currency, amount to the cent, date), no more, no fewer.
// An order without automatic entries has nothing to compare. When an amount
// could not be converted for want of a rate, nothing is said about it.
struct CashComparison
{
    bool outdated = false;
    bool missingRate = false;
};
CashComparison CompareAutomaticEntries(const TravelOrder &order, OrderRateLookup &rates, const Settings &settings,
                                       const QDateTime &now);
CashComparison CompareAutomaticEntries(const TravelOrder &order, db::Transaction &write, const Settings &settings,
                                       const QDateTime &now);

// The question of a save whose automatic entries are outdated.
QString OutdatedCashEntriesQuestion();

// "Jeste li sigurni ...": the question before numbered entries are removed,
// with their voucher labels.
QString NumberedEntriesQuestion(const QStringList &voucherLabels);

// "Želite li da program automatski definira stavke uplata i isplata u
// blagajnu?"
QString AutomaticEntriesQuestion();

// An entry added by hand in the entry dialog: not stored, not automatic,
// the order's id filled in when the order is saved.
Blagajna ManualCashEntry(const QString &description, const EmployeeRef &employee, const QString &voucherLabel,
                         double amount, const QString &currency, const QDateTime &date, int kind,
                         const QDateTime &now);
// A change from the entry dialog keeps the entry's id and automatic flag.
void ChangeCashEntry(Blagajna &entry, const Blagajna &fromDialog, const QDateTime &now);

// "Jeste li sigurni da želite obrisati označene stavke?!"
QString DeleteCashEntriesQuestion();
// Removes the entries at the given rows; stored ones go into the deleted-row
// list once each.
void DeleteCashEntries(TravelOrder &order, QVector<int> rows);

// The "Uplata" and "Isplata" columns of the list: amount and currency in the
// column of the entry's direction, the other empty.
QString CashEntryInText(const Blagajna &entry);
QString CashEntryOutText(const Blagajna &entry);

} // namespace kalvor
