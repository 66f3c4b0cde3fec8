#pragma once

#include "orders/model/TravelOrder.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace kalvor {

namespace db {
class Transaction;
}

// A vehicle or trailer of the editor's choice lists: make and type shown on
// the left, the registration on the right.
struct VehicleChoice
{
    int id = -1;
    QString makeAndType; // `MARKAITIP`
    QString registration; // `OZNAKA`

    bool operator==(const VehicleChoice &o) const
    {
        return id == o.id && makeAndType == o.makeAndType && registration == o.registration;
    }
};

// A partner of the receipts' partner list.
struct PartnerChoice
{
    int id = -1;
    QString name; // `NAZIV`
    QString code;
};

// Everything the editor offers to choose from. A new order (and one based
// on another) is offered only the active employees and vehicles; a stored
// order all of them, so that what it uses is still shown.
struct OrderChoiceLists
{
    OrderEmployeeLists staff;         // drivers; all employees (co-drivers, loaders)
    QVector<VehicleChoice> vehicles;  // tractor units and lorries
    QVector<VehicleChoice> trailers;  // "Priključno vozilo:"
    QVector<PartnerChoice> partners;
    QStringList countries;            // FillCountryList items
    QStringList currencies;           // FillCurrencyList items
    QStringList relations;            // the relations of stored orders

    int vehicleIndex(int id) const;
    int trailerIndex(int id) const;
    int driverIndex(int id) const;
    int employeeIndex(int id) const;
    QStringList countryNames() const;
    QStringList currencyCodes() const;
};

// The employee choice lists of the editor: the drivers and all employees in
// name order; a new order offers only the active ones.
OrderEmployeeLists LoadEmployeeLists(db::Transaction &read, bool activeOnly);

// Reads every list in the read transaction (started and committed here when
// it is not active). Throws db::DbError.
OrderChoiceLists LoadOrderChoiceLists(db::Transaction &read, bool activeOnly);

// The lists in the groups they are read in: the employee lists, the
// vehicles with the trailers, and one group for each other list.
enum class ChoiceListGroup { Staff, Vehicles, Partners, Countries, Currencies, Relations };
constexpr int kChoiceListGroupCount = 6;
// Reads one group into `lists` (in the read transaction, as above).
void LoadChoiceListGroup(db::Transaction &read, bool activeOnly, ChoiceListGroup group, OrderChoiceLists &lists);
// Whether a group depends on the active-only choice of a new order.
bool ChoiceListGroupIsActiveOnly(ChoiceListGroup group);

// Why the editor cannot open with these lists, tested in this order: no
// drivers, no currencies, no vehicles. Empty when it can.
QString ChoiceListsRefusal(const OrderChoiceLists &lists);

// The figures of a chosen vehicle or trailer: mass, payload and total mass
// (mass + payload when the stored total is 0), as the mass fields show them.
struct VehicleMasses
{
    QString mass;
    QString payload;
    QString total;
};
VehicleMasses LoadVehicleMasses(db::Transaction &write, int vehicleId);

} // namespace kalvor
