#pragma once

#include "staff/EmployeeCard.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QVector>
#include <optional>

namespace kalvor {

class ListPrintout;
namespace db {
class Transaction;
}

// An order the employee went on ("Nalozi/putovanja"), as driver, co-driver
// or loader, with its kilometres (GETKM2; empty without readings above 0).
struct EmployeeOrderRow
{
    int id = 0;
    QString oznaka;
    QDate datum;
    QString relacija;
    std::optional<double> km;
};

// An advance paid to the employee on an order ("Akontacije").
struct EmployeeAdvanceRow
{
    int orderId = 0;
    QString oznaka;
    QDate datumNaloga;
    QDate datum;
    double iznos = 0;
    QString valuta;
};

// The employee's orders, newest order date first; with a period, the orders
// dated in it. Reads in `read` (started and committed when not active).
QVector<EmployeeOrderRow> EmployeeOrders(db::Transaction &read, int employeeId, const DayPeriod &period);
// The sum of the orders' kilometres.
double EmployeeOrdersKm(const QVector<EmployeeOrderRow> &rows);

// "Evidencija naloga/putovanja za djelatnika": the orders as listed, with
// "Djelatnik:", "Ukupno naloga:" and the period line ("Razdoblje od … do …"
// or "- pregled svih naloga -"), portrait.
void FillEmployeeOrdersPrintout(ListPrintout &printout, const QVector<EmployeeOrderRow> &rows,
                                const QString &employeeName, const DayPeriod &period);

// The employee's advances, newest first, and their sums per currency; with a
// period, the advances dated in it.
QVector<EmployeeAdvanceRow> EmployeeAdvances(db::Transaction &read, int employeeId, const DayPeriod &period);
QVector<QPair<QString, double>> EmployeeAdvanceTotals(db::Transaction &read, int employeeId, const DayPeriod &period);

} // namespace kalvor
