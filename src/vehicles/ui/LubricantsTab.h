#pragma once

#include "vehicles/LubricantEntries.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QWidget;

namespace kalvor {

class DateWindowBox;
class RowTableModel;
class TDataModule1;
class TMazivaForm;
class VehicleRecordsTab;

// "Maziva - potrošnja" of the vehicle chosen in the selector: the page
// "Pregled" with the entries, "Mazivo:", the date box and the summary panel
// of one kind, and the page "Zbirni prikaz" with the sums by year (every
// date) and by month (inside the date window).
class LubricantsTab : public QWidget
{
    Q_OBJECT
public:
    LubricantsTab(TDataModule1 &data, VehicleRecordsTab *records, QWidget *screen);

    void refresh();
    TMazivaForm *dialog() const { return m_dialog; }

private:
    LubricantFilter filter() const;

    TDataModule1 &m_data;
    VehicleRecordsTab *m_records;
    QVector<LubricantEntry> m_entries;
    TMazivaForm *m_dialog = nullptr;
    RowTableModel *m_model = nullptr;
    RowTableModel *m_byYear = nullptr;
    RowTableModel *m_byMonth = nullptr;
    QComboBox *m_kind = nullptr;
    DateWindowBox *m_dates = nullptr;
    QTableView *m_list = nullptr;
    QTableView *m_yearList = nullptr;
    QTableView *m_monthList = nullptr;
    QPushButton *m_add = nullptr;
    QWidget *m_summary = nullptr;
    QLabel *m_quantity = nullptr;
    QLabel *m_days = nullptr;
    QLabel *m_perDay = nullptr;
};

} // namespace kalvor
