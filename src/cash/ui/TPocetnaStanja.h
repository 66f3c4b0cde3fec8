#pragma once

#include "cash/OpeningBalances.h"

#include <QDialog>

class QComboBox;
class QTableView;

namespace kalvor {

class OpeningBalanceListModel;
class RecordListActions;
class TDataModule1;
class TDefBlStanje;

// "Početno stanje blagajne": the opening balances of the desk with a
// currency filter, deleting, adding ("Unesi") and changing them through
// "Stanje blagajne - definiranje", on the list-and-record kit.
class TPocetnaStanja : public QDialog
{
    Q_OBJECT

public:
    explicit TPocetnaStanja(TDataModule1 &data, QWidget *parent = nullptr);

    // On show: the filter filled ("Sve" and the currencies of the entries,
    // the choice kept when still there), then the list loaded.
    void prepareShowing();
    int showScreen();
    // The list read with the filter as it is chosen now.
    void load();

    void add();
    void changeCurrent();
    void deleteCurrent();

    QTableView *list() const { return m_list; }
    TDefBlStanje *dialog() const { return m_dialog; }

private:
    void fillFilter();

    TDataModule1 &m_data;
    OpeningBalances m_balances;
    OpeningBalanceListModel *m_model;
    TDefBlStanje *m_dialog;
    RecordListActions *m_actions;
    QComboBox *m_filter;
    QTableView *m_list;
};

} // namespace kalvor
