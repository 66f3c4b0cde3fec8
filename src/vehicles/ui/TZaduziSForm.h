#pragma once

#include "vehicles/EquipmentIssues.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace kalvor {

class DateWindowBox;
class RowTableModel;
class TDataModule1;
class TZaduzenjaForm;
class VehicleChoiceBox;

// "Pregled zaduženja i razduženja dodatne opreme": the issues of every
// vehicle through the date box (30 days ago to today, set once), "Uvjet:"
// and "Vozilo:", with "Prikazano stavki:", the return actions and the text
// export.
class TZaduziSForm : public QDialog
{
    Q_OBJECT
public:
    explicit TZaduziSForm(TDataModule1 &data, QWidget *parent = nullptr);

    // What each showing does: the vehicle filter read again, the list refreshed.
    void prepare();
    int showOverview();
    void refresh();
    // "Snimi kao .txt".
    void saveAsText();
    EquipmentFilter filter() const;

private:
    TDataModule1 &m_data;
    QVector<EquipmentIssue> m_issues;
    TZaduzenjaForm *m_dialog = nullptr;
    RowTableModel *m_model = nullptr;
    DateWindowBox *m_dates = nullptr;
    QComboBox *m_condition = nullptr;
    VehicleChoiceBox *m_vehicle = nullptr;
    QTableView *m_list = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_back = nullptr;
};

} // namespace kalvor
