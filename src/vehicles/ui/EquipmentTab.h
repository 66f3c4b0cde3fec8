#pragma once

#include "vehicles/EquipmentIssues.h"

#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QPushButton;
class QTableView;

namespace kalvor {

class DateWindowBox;
class RecordListActions;
class RowTableModel;
class TDataModule1;
class TZaduzenjaForm;
class VehicleRecordsTab;

// The equipment actions of a list of issues, shared by the vehicle's tab
// and the overview: adding (for the vehicle `newVehicle` gives, -1 for none;
// nothing when it gives none), changing (also on a double-click), deleting
// and the three return actions on the current row, each refreshing the list
// through `refresh`.
struct EquipmentListActions
{
    // Adds the context menu entries to the view ("Kopiraj tablicu" is the
    // caller's); the caller connects its add button to the actions.
    static RecordListActions *install(QTableView *view, QWidget *owner, TDataModule1 &data, TZaduzenjaForm *dialog,
                                      std::function<std::optional<int>()> newVehicle, std::function<void()> refresh);
};

// "Zaduženja" of the vehicle chosen in the selector.
class EquipmentTab : public QWidget
{
    Q_OBJECT
public:
    EquipmentTab(TDataModule1 &data, VehicleRecordsTab *records, QWidget *screen);

    void refresh();
    const QVector<EquipmentIssue> &issues() const { return m_issues; }
    TZaduzenjaForm *dialog() const { return m_dialog; }

private:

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
