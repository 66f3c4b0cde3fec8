#pragma once

#include "cash/ClosedPeriods.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace kalvor {

namespace db {
class Transaction;
}

// One row of `BLPROMET` as the cash register lists it.
struct CashEntry
{
    int id = -1;
    QDate date;
    double amount = 0;
    int kind = 0;
    int orderId = -1;
    int employeeId = -1;
    QString employee;     // `RADNIK`
    QString orderLabel;   // `NOZNAKA`
    QString description;  // `OPIS`
    QString voucherLabel; // `OZNAKA`
    int voucherNumber = -1; // `OBROJ`; -1 while not numbered
    QString currency;
    bool automatic = false;
    qint64 version = 0; // RDB$RECORD_VERSION as read

    bool isIncoming() const;
    // An entry of no travel order (`IDNALOG` = -1).
    bool isIndependent() const { return orderId == -1; }
    CashEntryRef ref() const;
};

// The items of "Uvjet:", by their index.
enum CashCondition {
    ConditionAll = 0,       // "Sve"
    ConditionIncoming = 1,  // "Uplate u blagajnu"
    ConditionOutgoing = 2,  // "Isplate iz blagajne"
    ConditionSeparator = 3, // "--", drawn as a line
    ConditionKind0 = 4,     // "Uplata/povrat akontacije" … ConditionKind0 + 5: "Ostale isplate (prijenos u banku)"
};
QStringList CashConditionItems();

struct CashFilter
{
    QDate from, to;
    QString currency; // empty: "Sve"
    int condition = ConditionAll;
};

struct CashTotals
{
    double incoming = 0; // kinds 0 and 4
    double outgoing = 0; // every other kind
    int count = 0;
};

// An entry of the desk that belongs to no order, as the dialog gives it.
struct IndependentEntry
{
    QString description;
    QString voucherLabel;
    double amount = 0;
    QString currency;
    QDate date;
    int kind = 4; // 4 "Polog u blagajnu" or 5 "Prijenos iz blagajne (u banku i slično)"
};

// Which vouchers a yearly numbering numbers.
enum class VoucherKind { Receipts, Payouts };

struct RenumberOutcome
{
    QString refusal; // not empty: nothing was written
    int numbered = 0; // entries numbered in all
};

// The cash register: the list of entries with its filter and totals, the
// independent entries, deletion, the yearly voucher numbering and the
// balance view. Lists are read in the read transaction; every write is one
// unit of work of the write transaction, committed at its end and rolled
// back on failure (the db::DbError reaches the caller). Every write first
// reads the closed periods of the desk in its transaction and writes
// nothing when an entry of a closed day would be added, changed, deleted or
// renumbered: it returns the refusal instead.
class CashRegister
{
public:
    CashRegister(db::Transaction &read, db::Transaction &write);

    // The currencies that occur in the entries, in the order the database
    // gives them.
    QStringList currencies();
    QVector<CashEntry> list(const CashFilter &filter);
    std::optional<CashEntry> entry(int id);

    static CashTotals totals(const QVector<CashEntry> &entries);
    // "Ulaz" and "Izlaz" of a row: the amount and the currency on the side
    // of the entry's direction, empty on the other.
    static QString incomingText(const CashEntry &e);
    static QString outgoingText(const CashEntry &e);
    // "Opis": an order entry's description followed by " (N:", the order
    // label, ", ", the employee and ")".
    static QString listDescription(const CashEntry &e);

    // The dialog's checks of a new or changed independent entry, in order:
    // an amount of 0 (a negative one, or one the column cannot hold), no
    // currency (`noCurrency`: the dialog stays open
    // without a message), no kind. Empty text and false when all pass.
    static QString checkIndependent(const QString &amountText, const QString &currency, int kindIndex,
                                    bool *noCurrency = nullptr);

    QString addIndependent(const IndependentEntry &e, const QDateTime &now = QDateTime::currentDateTime());
    // Refused with entryGoneMessage() when another program has deleted the
    // entry meanwhile, and, given the `version` the entry was read in, with
    // entryChangedMessage() when another window or program has changed it
    // since: nothing was changed.
    QString changeIndependent(int id, const IndependentEntry &e, std::optional<qint64> version = std::nullopt);
    static QString entryChangedMessage();
    static QString entryGoneMessage();
    QString deleteEntry(int id);
    // "Jeste li sigurni …", naming the order of an order's entry.
    static QString deleteQuestion(const CashEntry &e);

    // Numbers the year's receipts (kind 0) or payouts (kinds 1 to 3) of
    // each currency from 1 in booking order ("n/year"), in one transaction.
    // Entries of 0,00 are not numbered. Entries of closed days keep their
    // labels; when one of them would get another label, nothing is written.
    RenumberOutcome renumber(int year, VoucherKind kind, const QStringList &currencies);
    static QString renumberQuestion(VoucherKind kind, int year);

    // The balance view: "N/A" without a currency, otherwise the balance at
    // the end of the day with two decimals ("0,00" for zero).
    QString balanceText(const QString &currency, const QDate &day);

private:
    db::Transaction &m_read;
    db::Transaction &m_write;
};

} // namespace kalvor
