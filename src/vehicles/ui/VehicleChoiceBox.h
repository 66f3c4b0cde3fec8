#pragma once

#include "vehicles/PeriodicRecordRepository.h"

#include <QComboBox>

namespace kalvor {

// The vehicle choice list of the record dialogs and the overview filters:
// each item shows the make and model on the left and the plate on the right
// in blue (yellow when selected). Items before the vehicles (an "all" item
// and a separator line) have the id -1.
class VehicleChoiceBox : public QComboBox
{
    Q_OBJECT
public:
    explicit VehicleChoiceBox(QWidget *parent = nullptr);

    // Replaces the items: the leading texts (each with id -1), then the
    // vehicles.
    void setVehicles(const QVector<VehicleChoice> &vehicles, const QStringList &leading = {});
    // The vehicle of the current item; an id of -1 when it is no vehicle.
    VehicleChoice currentVehicle() const;
    // Selects the vehicle; no item when it is not listed.
    void selectVehicle(int id);

    static constexpr int IdRole = Qt::UserRole + 1;
    static constexpr int PlateRole = Qt::UserRole + 2;
};

} // namespace kalvor
