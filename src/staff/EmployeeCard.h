#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kalvor {

class ListPrintout;
namespace db {
class Transaction;
}

// A period of days, both included; invalid dates for none.
struct DayPeriod
{
    QDate from;
    QDate to;
    bool isSet() const { return from.isValid(); }
};

// One row of the employee card ("Kartica djelatnika"): what the company paid
// the employee ("Isplata") or owes or took back ("Uplata"), in one currency.
// The amounts are at cents, as the card shows them.
struct CardRow
{
    QString opis;
    QDate datum;
    double isplata = 0;
    double uplata = 0;
    QString valuta;
};

// The balance of one currency: "Stanje" = "Isplata" total − "Uplata" total.
struct CardBalance
{
    QString valuta;
    double isplata = 0;
    double uplata = 0;
    double stanje() const { return isplata - uplata; }
};

// The card of one employee as "Generiraj" builds it.
struct EmployeeCardResult
{
    QVector<CardRow> rows;           // by date, description, currency
    QVector<CardBalance> balances;   // in the order each currency first appears
    double total = 0;                // the balances at today's rates
    QString accountingCurrency;
    // Currencies with a balance but no exchange rate today: left out of the
    // total, which would otherwise be wrong.
    QStringList withoutRate;

    bool isEmpty() const { return rows.isEmpty(); }
    // "1.234,50 EUR": the total as shown above the lists.
    QString totalText() const;
    // The cells of the card list: "R.br.", "Opis", "Datum", "Isplata",
    // "Uplata", "Valuta" (an amount of 0 empty), and of the balances list:
    // "Stanje", "Isplata", "Uplata", "Valuta".
    static const QStringList &rowTitles();
    static const QStringList &balanceTitles();
    QStringList rowCells(int row) const;
    QStringList balanceCells(int balance) const;
};

// The employee card: the employee's payments outside the cash register
// (ADPROMET, kind 4 under "Isplata", kind 5 under "Uplata") and advances
// (under "Isplata") of the period, and of every order of the employee, the
// period notwithstanding, the kilometre pay (km × the order's price per km,
// under "Uplata") and, for the order's first driver only, the order's cash
// receipts per currency (under "Uplata"). Each order counts once; the first
// of its driver rows, then its loader rows, decides the employee's role.
// Reads in `transaction` (started and committed when it is not active).
EmployeeCardResult GenerateEmployeeCard(db::Transaction &transaction, int employeeId, const DayPeriod &period,
                                        const QString &accountingCurrency, const QDate &today);

// The printout "Kartica vozača" through the list printout: the card's
// columns, one line per row, then the totals lines per currency; the
// employee's name under the title and, with a period, "Evidencija od - do:".
void FillEmployeeCardPrintout(ListPrintout &printout, const EmployeeCardResult &card, const QString &employeeName,
                              const DayPeriod &period);

} // namespace kalvor
