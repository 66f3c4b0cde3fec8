#pragma once

#include <QDate>
#include <QString>
#include <QVector>

namespace kalvor {

namespace db {
class Transaction;
}

struct DayBalance
{
    QDate day;
    double balance = 0;
};

// The balance of the desk at the end of every day from `from` to `to` (at
// most ten years of days), each as BalanceAtEndOfDay gives it for that day:
// one call of it per year of the range, and the movements of the days
// after it in one statement. Runs in the write transaction, committed.
QVector<DayBalance> BalancePerDay(db::Transaction &write, const QString &currency, const QDate &from, const QDate &to);

} // namespace kalvor
