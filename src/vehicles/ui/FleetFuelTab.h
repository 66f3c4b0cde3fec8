#pragma once

#include "vehicles/FleetFuelSummary.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace kalvor {

class DateWindowBox;
class FuelChartPanel;
class FleetFuelModel;
class TDataModule1;

// "Potrošnja goriva zbirno": every vehicle's kilometres, fuel and litres per
// 100 km, computed when the vehicles screen opens, on "Obnovi" and when
// "i priključna vozila" changes (not when the dates alone change).
class FleetFuelTab : public QWidget
{
    Q_OBJECT
public:
    FleetFuelTab(TDataModule1 &data, QWidget *screen);

    void recompute();
    const FleetFuelSummary &summary() const { return m_summary; }
    std::optional<FuelPeriod> period() const;

private:
    TDataModule1 &m_data;
    FleetFuelSummary m_summary;
    FleetFuelModel *m_model = nullptr;
    DateWindowBox *m_dates = nullptr;
    QCheckBox *m_trailers = nullptr;
    QPushButton *m_recompute = nullptr;
    QPushButton *m_print = nullptr;
    QTableView *m_list = nullptr;
    QLabel *m_kilometres = nullptr;
    QLabel *m_litres = nullptr;
    QLabel *m_average = nullptr;
    FuelChartPanel *m_chart = nullptr;
};

} // namespace kalvor
