#pragma once

#include "vehicles/VehicleFuelRecords.h"

#include <QWidget>

class QPushButton;
class QTableView;

namespace kalvor {

class DateWindowBox;
class RowTableModel;
class TDataModule1;
class VehicleRecordsTab;

// "Nalozi, dionice..." of the vehicle chosen in the selector: the route
// sections of its orders (as vehicle or trailer) by reading; a double-click
// opens the order.
class VehicleSectionsTab : public QWidget
{
    Q_OBJECT
public:
    VehicleSectionsTab(TDataModule1 &data, VehicleRecordsTab *records, QWidget *screen);

    void refresh();
    const QVector<VehicleSection> &sections() const { return m_sections; }

private:
    TDataModule1 &m_data;
    VehicleRecordsTab *m_records;
    QVector<VehicleSection> m_sections;
    RowTableModel *m_model = nullptr;
    DateWindowBox *m_dates = nullptr;
    QTableView *m_list = nullptr;
    QPushButton *m_print = nullptr;
};

} // namespace kalvor
