#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <optional>

namespace kalvor {

namespace db {
class Transaction;
}

// The closing of one currency's desk: every day up to and including
// `closedThrough` is closed (its journal is filed), with who closed it (or
// last moved the closed day) and when (`BLZAKLJUCENJE`).
struct CashClosing
{
    QString currency;
    QDate closedThrough;
    QString closedBy;
    QDateTime closedAt;
};

// A cash entry as a refusal names it.
struct CashEntryRef
{
    int id = -1;
    QDate date;
    double amount = 0;
    QString currency;
    QString voucherLabel;
    QString description;
    QString employee;
};

// What a writer is about to do to an entry.
enum class CashEntryAction { Add, Change, Delete, Renumber };

// The closed periods of the cash desk, one closed day per currency. An entry
// of a currency dated on or before its closed day cannot be added, changed,
// deleted or given another voucher label by any writer of `BLPROMET`: the
// cash register's own entries and numbering, an order's save and an order's
// deletion. Each writer reads the closings in the transaction of its writes
// and asks refusal() before it writes; a refusal writes nothing.
class ClosedPeriods
{
public:
    // Reads every closing in the transaction (started when it is not
    // active; the caller ends it).
    static ClosedPeriods read(db::Transaction &t);

    const QVector<CashClosing> &closings() const { return m_closings; }
    std::optional<CashClosing> closing(const QString &currency) const;
    bool isClosed(const QString &currency, const QDate &date) const;

    // The message refusing the action on the entry when the entry's day is
    // closed for its currency; empty when the day is open.
    QString refusal(const CashEntryRef &entry, CashEntryAction action) const;

    // "Stavka blagajne UP-7/2009 (opis, radnik, 10.03.2009., 50,00 EUR)".
    static QString entryName(const CashEntryRef &entry);

    // Closes the currency's desk through the day, in one step of the write
    // transaction, committed. A later day than the one closed moves the
    // closed day forward; an earlier one is refused with a message (the
    // period is reopened by reopen()). Returns the refusal or an empty text.
    static QString close(db::Transaction &write, const QString &currency, const QDate &through, const QString &who);
    // Reopens the currency's desk from the day on: the closed day becomes
    // the day before it (a day after the closed one changes nothing); an
    // invalid day removes the closing. Committed.
    static void reopen(db::Transaction &write, const QString &currency, const QDate &from, const QString &who);

    // The user a closing is recorded for: the login name of the machine's
    // user, else the database user.
    static QString currentUser();

    // The questions and texts of the cash register's closing actions.
    static QString closeQuestion(const QString &currency, const QDate &through);
    static QString reopenQuestion(const QString &currency, const QDate &from);
    static QString earlierThanClosedMessage(const CashClosing &closing);
    // "EUR: zaključeno do 31.03.2009. (ana, 01.04.2009. 10:15)"
    static QString describe(const CashClosing &closing);

private:
    QVector<CashClosing> m_closings;
};

// The refusal of deleting an order whose cash entries lie in a closed
// period (the first such entry, named), read in the transaction; empty when
// the order may be deleted.
QString OrderDeletionRefusal(db::Transaction &t, int orderId);

} // namespace kalvor
