#pragma once

#include "orders/ui/OrderTabPage.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimeEdit;
class QWidget;

namespace kalvor {

// "Dionice": the route sections with their entry panel (short, or tall with
// the extra times and kilometres behind "Detaljnije") and the totals.
class SectionsTab : public OrderTabPage
{
    Q_OBJECT
public:
    SectionsTab(OrderEditing &editing, QWidget *parent = nullptr);

    bool focusField(OrderField field, int row) override;
    bool detailsShown() const;

private:
    QWidget *buildEntry();
    SectionRow entryRow() const;
    // The panel shows a row of the list; "Promijeni" changes that row only.
    void showRow(int row);
    void clearEntry();
    // No row selected, and none in the panel.
    void forgetRow();
    void selectRow(int row);
    void updateButtons();
    void refreshList();
    void refreshTotals();
    void updateDrivingTime();
    void add();
    void change();
    void remove();

    QDateEdit *m_date = nullptr;
    QLineEdit *m_odometer = nullptr;
    QLineEdit *m_relation = nullptr;
    QCheckBox *m_departureRecorded = nullptr;
    QTimeEdit *m_departure = nullptr;
    QCheckBox *m_arrivalRecorded = nullptr;
    QTimeEdit *m_arrival = nullptr;
    QTimeEdit *m_driving = nullptr;
    QTimeEdit *m_times[5] = {}; // waiting, loading, breakdowns, rests, stops
    QLineEdit *m_km[6] = {};    // tractor loaded, empty, trailer loaded, empty, tractor tkm, trailer tkm
    QWidget *m_details = nullptr;
    QPushButton *m_detailsButton = nullptr;
    QTableWidget *m_list = nullptr;
    QPushButton *m_change = nullptr;
    QPushButton *m_remove = nullptr;
    // The row the panel was filled from, as the list showed it then; -1 when
    // the panel shows no row.
    int m_shownRow = -1;
    QStringList m_shownCells;
    QLabel *m_kilometres = nullptr;
    QLabel *m_days = nullptr;
    QLabel *m_hours = nullptr;
};

} // namespace kalvor
