#pragma once

#include "vehicles/FuelConsumption.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace kalvor {

class DateWindowBox;
class FuelChartPanel;
class FuelConsumptionModel;
class TDataModule1;
class VehicleRecordsTab;

// "Gorivo - potrošnja" of the vehicle chosen in the selector: the table of
// fill-ups with the litres per 100 km of each, the three totals, and under
// the average how many of the lines it counts follow a fall of the
// odometer (such lines are marked in the table).
class FuelConsumptionTab : public QWidget
{
    Q_OBJECT
public:
    FuelConsumptionTab(TDataModule1 &data, VehicleRecordsTab *records, QWidget *screen);

    void refresh();
    const FuelConsumption &consumption() const { return m_consumption; }

protected:
    // Purchases entered or deleted on "Gorivo - kupnja" show at once.
    void showEvent(QShowEvent *event) override;

private:
    TDataModule1 &m_data;
    VehicleRecordsTab *m_records;
    FuelConsumption m_consumption;
    FuelConsumptionModel *m_model = nullptr;
    DateWindowBox *m_dates = nullptr;
    QTableView *m_table = nullptr;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_print = nullptr;
    QLabel *m_litres = nullptr;
    QLabel *m_kilometres = nullptr;
    QLabel *m_average = nullptr;
    QLabel *m_fallingNote = nullptr;
    FuelChartPanel *m_chart = nullptr;
};

} // namespace kalvor
