#pragma once

#include "core/Settings.h"
#include "core/db/Database.h"
#include "orders/model/TravelOrder.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace kalvor::db {
class Transaction;
}

// The work of programs that write orders and cash entries against one
// database at the same time as others, or until they are killed, and the
// checks of what they leave behind.
namespace kalvor::soak {

// The small company they work on: the euro, one country with an allowance
// rate, two drivers and a loader, a vehicle.
void InsertCompany(db::Transaction &write);
// The euro as the accounting currency, automatic yearly labels.
Settings CompanySettings();
const OrderEmployeeLists &EmployeeLists();

// Every order of these programs has the same shape: two drivers and a
// loader, one rate, the settlement, two advances, two receipts, three
// sections and two cash entries of its own. Every part carries the order's
// generation (the task of the order, the fixed fee of its settlement, the
// amount of its advances, the description of its receipts and cash entries,
// the relation of its sections): a save writes one generation everywhere,
// so a stored order whose parts carry different ones is a half-written or a
// mixed one.
TravelOrder MakeOrder(int generation, const QDate &day);
// The order's every part changed to the generation: the rows updated in
// place, one section replaced by a new one.
void ChangeOrder(TravelOrder &order, int generation);
int GenerationOf(const TravelOrder &order);

// The connection of a command line: "host:/path" or a local path, with the
// server's login from KALVOR_FB_USER and KALVOR_FB_PASSWORD (SYSDBA and
// masterkey for the embedded engine).
db::ConnectParams ParamsFor(const QString &database);

// What a check of a database found.
struct Integrity
{
    QStringList problems; // empty when everything holds
    int orders = 0;
    int cashEntries = 0;
    int balancesChecked = 0;
    // The generation of every order, by its id.
    QMap<int, int> generations;
};

// Checks that no row of a child table belongs to a missing order, that no
// two orders share a label, that every order has the shape above with one
// generation in all its parts, and that every balance of the cash desk (each
// currency at the end of each month with entries) equals the sum of its
// entries.
Integrity CheckIntegrity(db::Transaction &write);

} // namespace kalvor::soak
