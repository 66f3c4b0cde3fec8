#pragma once

#include "core/RecordRepository.h"
#include "vehicles/VehicleRecord.h"

#include <QString>
#include <QVector>

namespace kalvor {

// The four counters of the vehicles screen for one kind filter.
struct VehicleCounters
{
    int total = 0;        // "Vozila u evidenciji:"
    int active = 0;       // "Aktivno vozila:"
    int shown = 0;        // "Prikazano vozila:" (the kind, active or not)
    int shownActive = 0;  // "Od toga aktivno:"
};

// The vehicle records (VOZILO, key IDVOZ from GEN_VOZILO_ID), in the shape
// of RecordRepository: load, insert, update (every field of `vehicle.id`),
// removalCheck, remove (the vehicle row only; what refers to it stays).
class VehicleRepository : public RecordRepository<VehicleRecord>
{
public:
    explicit VehicleRepository(TDataModule1 &data);

    // Orders that name the vehicle as their vehicle or their trailer.
    int orderCount(int id);
    // A vehicle named on orders is deleted only after the second question.
    RemovalCheck removalCheck(int id) override;

    // "Popis vozila": the kind filter (0 to 4, or 5 for every kind) and
    // "Samo aktivna", ordered by make and plate.
    QVector<VehicleRecord> list(int kindFilter, bool onlyActive);
    // The vehicle selector: every vehicle except trailers.
    QVector<VehicleRecord> selectorList(bool onlyActive);
    VehicleCounters counters(int kindFilter);

    // OZNAKA of an order; empty when there is no such order.
    QString orderLabel(int orderId);

    static QString listStatement(int kindFilter, bool onlyActive);
    static QString selectorStatement(bool onlyActive);

protected:
    QString insertStatement() const override;
    QString updateStatement() const override;
    void bindFields(db::Query &q, const VehicleRecord &vehicle) const override;
};

} // namespace kalvor
