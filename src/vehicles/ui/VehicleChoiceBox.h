#pragma once

#include "vehicles/RecordVehicleChoices.h"

#include <QComboBox>

namespace kalvor {

class TDataModule1;

// The vehicle choice list of the record dialogs and the overview filters:
// each item shows the make and model on the left and the plate on the right
// in blue (yellow when selected). Items before the vehicles (an "all" item
// and a separator line) have the id -1.
class VehicleChoiceBox : public QComboBox
{
    Q_OBJECT
public:
    explicit VehicleChoiceBox(QWidget *parent = nullptr);
    // With `allItem`, fill() puts "Sva vozila" and a separator line before
    // the vehicles (the overviews' filter).
    VehicleChoiceBox(bool allItem, QWidget *parent);

    // Replaces the items: the leading texts (each with id -1), then the
    // vehicles.
    void setVehicles(const QVector<RecordVehicleChoice> &vehicles, const QStringList &leading = {});
    // Reads every vehicle again, keeping the chosen one. Throws db::DbError.
    void fill(TDataModule1 &data);

    // The vehicle of the current item; an id of -1 when it is no vehicle.
    RecordVehicleChoice currentVehicle() const;
    int currentVehicleId() const { return currentVehicle().id; }
    // "OZNAKA  MARKAITIP" of the chosen vehicle, as the exports name it;
    // empty for none.
    QString currentExportName() const;
    // Selects the vehicle; when it is not listed, the "all" item of a box
    // that has one, otherwise no item.
    void selectVehicle(int id);

    static constexpr int PlateRole = Qt::UserRole + 2;

private:
    bool m_allItem = false;
};

} // namespace kalvor
