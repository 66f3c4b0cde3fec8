#pragma once

#include "vehicles/LubricantEntries.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace kalvor {

class DateWindowBox;
class RowTableModel;
class TDataModule1;
class TMazivaForm;
class VehicleChoiceBox;

// "Pregled potrošnje maziva": the lubricants of every vehicle through the
// date box (30 days ago to today, set once), "Mazivo:" and "Vozilo:", with
// "Ukupna količina:" and the text export.
class TMazivaSForm : public QDialog
{
    Q_OBJECT
public:
    explicit TMazivaSForm(TDataModule1 &data, QWidget *parent = nullptr);

    // What each showing does: the vehicle filter read again, the list refreshed.
    void prepare();
    int showOverview();
    void refresh();
    void saveAsText();
    LubricantFilter filter() const;

private:
    TDataModule1 &m_data;
    QVector<LubricantEntry> m_entries;
    TMazivaForm *m_dialog = nullptr;
    RowTableModel *m_model = nullptr;
    DateWindowBox *m_dates = nullptr;
    QComboBox *m_kind = nullptr;
    VehicleChoiceBox *m_vehicle = nullptr;
    QTableView *m_list = nullptr;
    QLabel *m_total = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_back = nullptr;
};

} // namespace kalvor
