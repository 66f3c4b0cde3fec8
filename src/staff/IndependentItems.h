#pragma once

#include "core/RecordRepository.h"
#include "staff/EmployeeCard.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kalvor {

// A payment to or from an employee outside the cash register (ADPROMET):
// kind 4 the employee pays money back, kind 5 the company pays the employee.
struct IndependentItem
{
    static constexpr int EmployeePays = 4;    // "Uplata djelatnika (povrat)"
    static constexpr int EmployeeIsPaid = 5;  // "Isplata djelatniku"

    int id = -1;          // IDAP
    QDate datum;          // DATUM
    double iznos = 0;     // IZNOS
    int tip = EmployeePays;
    int idRadnik = -1;    // IDRADNIK: the employee's IDDJ
    QString opis;         // OPIS, at most 200 characters
    QString oznaka;       // OZNAKA, at most 20 characters
    QString valuta;       // VALUTA

    // "Ulaz" and "Izlaz" of the tab: the amount under its kind's column.
    double ulaz() const { return tip == EmployeePays ? iznos : 0; }
    double izlaz() const { return tip == EmployeeIsPaid ? iznos : 0; }

    static IndependentItem fromQuery(const db::Query &q);
    // The kinds of the dialog's list, position + 4 = TIP.
    static const QStringList &kindItems();
};

// The sums per currency of the tab "Neovisne stavke".
struct IndependentTotal
{
    QString valuta;
    double ulaz = 0;
    double izlaz = 0;
    double ukupno() const { return ulaz - izlaz; }
};

// What the dialog "Stavka isplate/uplate djelatniku (bez blagajne)" may save:
// empty when the values can be saved, otherwise why not. An amount of 0 is
// refused with its message; without a currency the dialog stays open without
// a message (Silent); without a kind the message says so.
struct IndependentItemCheck
{
    enum class Outcome { Ok, Message, Silent };
    Outcome outcome = Outcome::Ok;
    QString message;
    bool ok() const { return outcome == Outcome::Ok; }
};

// ADPROMET in the shape of RecordRepository (key IDAP from GEN_ADPROMET_ID):
// insert and update cut the description to 200 and the mark to 20
// characters, as the columns hold them.
class IndependentItemRepository : public RecordRepository<IndependentItem>
{
public:
    explicit IndependentItemRepository(TDataModule1 &data);

    // The employee's items, newest first; with a period, those dated in it.
    QVector<IndependentItem> list(int employeeId, const DayPeriod &period);
    // Per currency, over the same items, in currency order.
    QVector<IndependentTotal> totals(int employeeId, const DayPeriod &period);

    // The checks of the dialog, in their order: the amount as typed
    // (ParseAmount), the chosen currency code, the chosen kind's position.
    static IndependentItemCheck check(double amount, const QString &currency, int kindPosition);

protected:
    QString insertStatement() const override;
    QString updateStatement() const override;
    void bindFields(db::Query &q, const IndependentItem &item) const override;
};

} // namespace kalvor
