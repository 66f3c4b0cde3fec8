#pragma once

#include "vehicles/RecordVehicleChoices.h"

#include <QComboBox>

namespace kalvor {

class TDataModule1;

// The vehicle choice list of the record dialogs: make and model on the
// left, the plate right-aligned in blue. With `allItem` the list begins with
// "Sva vozila" and a separator line (the overviews' filter).
class VehicleChoiceBox : public QComboBox
{
    Q_OBJECT
public:
    explicit VehicleChoiceBox(bool allItem, QWidget *parent = nullptr);

    // Reads the vehicles again, keeping the chosen one. Throws db::DbError.
    void fill(TDataModule1 &data);
    // IDVOZ of the chosen vehicle; -1 for none (or "Sva vozila").
    int currentVehicle() const;
    // Chooses the vehicle (nothing, or "Sva vozila", when it is not listed).
    void setCurrentVehicle(int id);
    // "OZNAKA  MARKAITIP" of the chosen vehicle; empty for none.
    QString currentExportName() const;

private:
    bool m_allItem;
    QVector<RecordVehicleChoice> m_vehicles;
};

} // namespace kalvor
