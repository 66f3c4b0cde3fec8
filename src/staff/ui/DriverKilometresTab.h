#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace kalvor {

class PeriodBox;
class RowTableModel;
class TDataModule1;

// "Pregled kilometraže po djelatnicima": the kilometres per driver, alone
// and with others, of the orders dated in the window ("Datumi naloga od"),
// with their totals; computed again when the window changes.
class DriverKilometresTab : public QWidget
{
    Q_OBJECT
public:
    explicit DriverKilometresTab(TDataModule1 &data, QWidget *parent = nullptr);

    void refresh();
    QPushButton *printButton() const { return m_print; }

private:
    TDataModule1 &m_data;
    PeriodBox *m_period = nullptr;
    QPushButton *m_print = nullptr;
    QTableView *m_list = nullptr;
    RowTableModel *m_model = nullptr;
    QLabel *m_alone = nullptr;
    QLabel *m_shared = nullptr;
    QLabel *m_all = nullptr;
};

} // namespace kalvor
