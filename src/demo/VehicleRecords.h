#pragma once

#include "demo/CompanyProfile.h"
#include "demo/CompanyRandom.h"
#include "demo/Fleet.h"
#include "demo/OrderFactory.h"

namespace kalvor {
namespace db {
class Transaction;
}
namespace companygen {

// What the company records about its vehicles besides the orders: services,
// insurances and registrations (`VEVID`), equipment issued with them
// (`VZADUZENJA`), lubricants put into them (`VPOTROSNJA`) and fuel bought at
// its own pump (`RACUNI` rows of no order). A record's odometer reading is
// the vehicle's last reading on its orders up to the record's day.
class VehicleRecords
{
public:
    struct Counts
    {
        int records = 0, equipment = 0, lubricants = 0, ownFuel = 0;
    };

    VehicleRecords(const CompanyProfile &profile, const Fleet &fleet, const OrderFactory &orders,
                   CompanyRandom random);

    // Inserts everything in the write transaction.
    Counts write(db::Transaction &write);

private:
    void writeRecords(db::Transaction &write, Counts &counts);
    void writeEquipment(db::Transaction &write, Counts &counts);
    void writeLubricants(db::Transaction &write, Counts &counts);
    void writeOwnFuel(db::Transaction &write, Counts &counts);

    const CompanyProfile &m_profile;
    const Fleet &m_fleet;
    const OrderFactory &m_orders;
    CompanyRandom m_random;
    QVector<QDate> m_services;     // the dates of the services (lubricants follow them)
    QVector<int> m_serviceVehicle; // and the vehicle of each
};

} // namespace companygen
} // namespace kalvor
