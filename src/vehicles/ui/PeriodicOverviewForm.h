#pragma once

#include "vehicles/PeriodicOverview.h"

#include "vehicles/ui/PeriodicWidgets.h"

#include <QDialog>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;

namespace kalvor {

class PeriodicListModel;
class PeriodicRecordDialog;
class RecordListActions;
class TDataModule1;
class VehicleChoiceBox;

// The overview of one kind of periodic records of every vehicle
// (TServisiForm, TOsiguranjaForm, TRegistracijeForm): the filters (company
// or registration kind, vehicle, insurance type; positions 0 and 1 of each
// are its "all" item and a separator line, which filter nothing), the date
// box (initially 30 days ago to today), the list with its totals, a new
// record, "Snimi kao .txt", the context menu and "Povratak".
class PeriodicOverviewForm : public QDialog
{
    Q_OBJECT
public:
    // What the main window does: rebuilds the filter lists, refreshes and
    // shows the screen modally.
    int showOverview();
    // Rebuilds the filter lists (keeping their choices where they are still
    // listed) and refreshes.
    void prepareShowing();
    void refresh();
    void newRecord();
    void changeRecord();
    void deleteRecord();
    // "Snimi kao .txt".
    void saveAsText();

    PeriodicFilter filter() const;
    // The totals below the list, as last read.
    const PeriodicTotals &totals() const { return m_totals; }
    PeriodicFilterTexts filterTexts() const;
    QTableView *list() const { return m_list; }
    QCheckBox *dateBox() const { return m_dateBox; }
    QDateEdit *fromField() const { return m_from; }
    QDateEdit *toField() const { return m_to; }
    QComboBox *companyFilter() const { return m_company; }
    QComboBox *subtypeFilter() const { return m_subtype; }
    VehicleChoiceBox *vehicleFilter() const { return m_vehicle; }
    QLabel *amountTotal() const { return m_amount; }
    QLabel *hoursTotal() const { return m_hours; }
    QLabel *countTotal() const { return m_count; }
    PeriodicRecordDialog *dialog() const { return m_dialog; }

protected:
    PeriodicOverviewForm(TDataModule1 &data, PeriodicKind kind, const QString &title, QWidget *parent);
    // A button of the kind's own below the list (the service recapitulation).
    void addButton(QPushButton *button);
    // The menu entries of the kind's own.
    void addMenuEntry(QAction *action);
    PeriodicKind kind() const { return m_kind; }
    PeriodicRecordRepository &repository() { return m_repository; }
    const QVector<PeriodicRecord> &records() const;

private:
    void fillFilters();

    TDataModule1 &m_data;
    PeriodicKind m_kind;
    PeriodicRecordRepository m_repository;
    PeriodicRecordDialog *m_dialog = nullptr;
    PeriodicListModel *m_model = nullptr;
    RecordListActions *m_actions = nullptr;
    PeriodicTotals m_totals;

    QComboBox *m_company = nullptr;  // services and insurance
    QComboBox *m_subtype = nullptr;  // registration kind, insurance type
    VehicleChoiceBox *m_vehicle = nullptr;
    std::unique_ptr<PeriodicDateWindow> m_window;
    QCheckBox *m_dateBox = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QTableView *m_list = nullptr;
    QAction *m_export = nullptr; // "Izvezi tablicu...", the last entry of the menu
    QLabel *m_amount = nullptr;
    QLabel *m_hours = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_new = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_back = nullptr;
    QHBoxLayout *m_buttons = nullptr;
};

} // namespace kalvor
