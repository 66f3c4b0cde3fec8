#pragma once

#include "vehicles/FuelConsumption.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace kalvor {

namespace db {
class Transaction;
}

// A route section of an order that names the vehicle as its vehicle or
// trailer ("Nalozi, dionice...").
struct VehicleSection
{
    int id = -1;        // IDDIONICA
    int orderId = -1;   // IDNALOG
    QString orderLabel; // NALOZI.OZNAKA
    double odometer = 0;
    QDate date;
    QString route;      // RELACIJA
};

// The sections of the vehicle's orders (as vehicle or as trailer), by
// odometer reading ascending, in the period when one is given. Each
// statement runs in `transaction`, started and committed when not active.
QVector<VehicleSection> VehicleSections(db::Transaction &transaction, int vehicleId,
                                        const std::optional<FuelPeriod> &period = std::nullopt);

// "Tip:" of the purchases tab: every kind of purchase or one `BENZIN` code.
namespace FuelPurchaseType {
inline constexpr int All = 0;
inline constexpr int Tank = 1;           // "Gorivo - vožnja"
inline constexpr int Refrigeration = 2;  // "Gorivo - hladnjača (termoking)"
inline constexpr int Lubricant = 3;      // "Mazivo"
} // namespace FuelPurchaseType
const QStringList &fuelPurchaseTypeItems();

// The filters of "Gorivo - kupnja".
struct FuelPurchaseFilter
{
    int type = FuelPurchaseType::All;
    QString kind; // empty: "Sve vrste"; otherwise compared upper-cased (by the engine, on both sides, Č to Ž included)
    std::optional<FuelPeriod> period;
};

// A fuel receipt of the vehicle, of an order or bought outside one.
struct VehiclePurchase
{
    int id = -1;        // IDRAC
    int orderId = 0;    // 0 for a purchase outside an order
    QString orderLabel; // "NIJE NALOG" outside an order
    double odometer = 0;
    bool hasOdometer = true; // BENZINKM not empty
    double litres = 0;
    QDate date;
    QString number;     // BROJ
    int type = 0;       // BENZIN: a FuelPurchaseType
    bool outsideOrder() const { return orderId == 0; }
};

// Label of a purchase outside an order under "Nalog".
inline const QString kNotAnOrder = QStringLiteral("NIJE NALOG");

// The vehicle's receipts of every kind of fuel (`BENZIN` not 0) through the
// filters, by odometer reading descending, then partner descending (then
// order descending and receipt key ascending, so that the order is the same
// at every reading).
QVector<VehiclePurchase> VehiclePurchases(db::Transaction &transaction, int vehicleId,
                                          const FuelPurchaseFilter &filter);

// Whether the purchases read through `filter` hold every fill-up of the
// vehicle in `period`: every type and kind, read for that same period.
bool PurchasesHoldFillUps(const FuelPurchaseFilter &filter, const std::optional<FuelPeriod> &period);
// The fill-ups of the vehicle (as FuelFillUpReadings() gives them) among
// purchases that hold them (PurchasesHoldFillUps()): the consumption of a
// vehicle whose purchases are listed already is walked without reading its
// receipts again.
QVector<FuelFillUp> FillUpsAmongPurchases(const QVector<VehiclePurchase> &purchases, int vehicleId);

// The purchases as the tab lists them: "Stanje (km)", "Kupljeno (l)",
// "Dat. računa", "Broj računa", "Nalog".
QStringList VehiclePurchaseCells(const VehiclePurchase &purchase);
// "Ukupno kupljeno:": the litres of every listed row.
double PurchasedLitres(const QVector<VehiclePurchase> &purchases);

// The fuel kinds of "Vrsta:": every distinct non-blank kind of a fuel
// receipt, upper-cased, so that "Eurodiesel" and "EURODIESEL" are one
// (and "Dizel čisti" and "DIZEL ČISTI").
QStringList FuelKinds(db::Transaction &transaction);

// Deletes a purchase outside an order (the receipts of an order are changed
// only through their order). Runs in the write transaction.
void DeleteFuelPurchase(db::Transaction &write, int receiptId);

// The vehicle's consumption: its fill-ups walked.
FuelConsumption VehicleFuelConsumption(db::Transaction &transaction, int vehicleId,
                                       const std::optional<FuelPeriod> &period = std::nullopt);

} // namespace kalvor
