#pragma once

#include "vehicles/EquipmentIssues.h"

#include <QWidget>

class QComboBox;
class QPushButton;
class QTableView;

namespace kalvor {

class DateWindowBox;
class RowTableModel;
class TDataModule1;
class TZaduzenjaForm;
class VehicleRecordsTab;

// The equipment actions of a list of issues, shared by the vehicle's tab
// and the overview: change, delete and the three return actions on the
// current row, each refreshing the list through `refresh`.
struct EquipmentListActions
{
    // Adds the context menu entries to the view ("Kopiraj tablicu" is the
    // caller's).
    static void install(QTableView *view, QWidget *owner, TDataModule1 &data, TZaduzenjaForm *dialog,
                        std::function<int()> currentId, std::function<void()> refresh);
};

// "Zaduženja" of the vehicle chosen in the selector.
class EquipmentTab : public QWidget
{
    Q_OBJECT
public:
    EquipmentTab(TDataModule1 &data, VehicleRecordsTab *records, QWidget *screen);

    void refresh();
    void addIssue();
    const QVector<EquipmentIssue> &issues() const { return m_issues; }
    TZaduzenjaForm *dialog() const { return m_dialog; }

private:
    int currentId() const;

    TDataModule1 &m_data;
    VehicleRecordsTab *m_records;
    QVector<EquipmentIssue> m_issues;
    TZaduzenjaForm *m_dialog = nullptr;
    RowTableModel *m_model = nullptr;
    DateWindowBox *m_dates = nullptr;
    QComboBox *m_condition = nullptr;
    QTableView *m_list = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_print = nullptr;
};

} // namespace kalvor
