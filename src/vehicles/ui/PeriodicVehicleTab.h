#pragma once

#include "vehicles/PeriodicRecordRepository.h"

#include "vehicles/ui/PeriodicWidgets.h"

#include <QWidget>
#include <memory>

class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

namespace kalvor {

class PeriodicListModel;
class PeriodicRecordDialog;
class RecordListActions;
class TDataModule1;
class VehicleRecordsTab;

// The vehicle's tab "Servisi", "Osiguranja" or "Registracije" of the
// vehicles screen: the records of the vehicle chosen in the selector, latest
// first, with the date box "Prikaži datume od … do", the totals, the new
// record, "Ispiši" and the context menu (delete, "Pregled i promjena",
// "Kopiraj tablicu"). The tab adds itself to the inner tabs of `records`
// and follows its selected vehicle; each time the vehicles screen is shown
// the date window is set again (from 30 days ago, "to" 365 days before that).
class PeriodicVehicleTab : public QWidget
{
    Q_OBJECT
public:
    PeriodicVehicleTab(TDataModule1 &data, PeriodicKind kind, VehicleRecordsTab *records);

    // Reads the list and the totals of the selected vehicle again.
    void refresh();
    void newRecord();
    void changeRecord();
    void deleteRecord();

    QTableView *list() const { return m_list; }
    PeriodicRecordDialog *dialog() const { return m_dialog; }
    QCheckBox *dateBox() const { return m_dateBox; }
    QDateEdit *fromField() const { return m_from; }
    QDateEdit *toField() const { return m_to; }
    QLabel *amountTotal() const { return m_amount; }
    QLabel *hoursTotal() const { return m_hours; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setDateWindow();
    std::optional<PeriodicPeriod> period() const;
    void refreshAllTabs();

    PeriodicKind m_kind;
    VehicleRecordsTab *m_records;
    PeriodicRecordRepository m_repository;
    PeriodicRecordDialog *m_dialog = nullptr;
    PeriodicListModel *m_model = nullptr;
    RecordListActions *m_actions = nullptr;
    int m_vehicle = -1;

    std::unique_ptr<PeriodicDateWindow> m_window;
    QCheckBox *m_dateBox = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QTableView *m_list = nullptr;
    QLabel *m_amount = nullptr;
    QLabel *m_hours = nullptr;
    QPushButton *m_new = nullptr;
    QPushButton *m_print = nullptr;
};

} // namespace kalvor
