#pragma once

#include "cash/CashRegister.h"

#include <QDate>
#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;

namespace kalvor {

class CashEntryListModel;
class RecordListActions;
class CashBalanceChart;
class TDataModule1;
class TStavkaBlagajneNeovisno;

// "Blagajna - uplate i isplate, stanje": the entries of a period with their
// filters and totals, deleting entries, changing independent entries,
// opening an entry's order, the balance of a currency at a day with its
// chart, the yearly numbering of the vouchers, and closing and reopening
// periods of the desk. The rules and statements are CashRegister's and
// ClosedPeriods'; the screen shows them.
class TBlagajnaForm : public QDialog
{
    Q_OBJECT

public:
    explicit TBlagajnaForm(TDataModule1 &data, QWidget *parent = nullptr);

    // Opening the screen: condition "Sve", the last 14 days, the balance day
    // today, the lists read again (the chosen currency stays when it still
    // occurs); then shown modally.
    void prepareOpening(const QDate &today = QDate::currentDate());
    int showScreen();

    // "Unos stavke" of the main window: the independent dialog captioned
    // "Dodaj"; on OK the entry is written. Returns whether one was written.
    bool addIndependentEntry();

    // Reads the currency list and the list again, keeping the current row.
    void reload();

    // The actions of the screen, as its buttons and menu start them.
    void deleteEntry();
    void editIndependentEntry();
    void viewOrder();
    void numberVouchers(VoucherKind kind);
    void showBalance();
    void closePeriod();
    void reopenPeriod();

    // The entry of the current row; none on an empty list.
    const CashEntry *currentEntry() const;

    QTableView *list() const { return m_list; }
    TStavkaBlagajneNeovisno *entryDialog() const { return m_entryDialog; }

private:
    QWidget *createEntriesTab();
    QWidget *createBalanceTab();
    void fillCurrencies();
    void reloadList();
    void updateActions();
    void showTotals();
    void doubleClicked();
    // The independent entry of the row with the id changed through the
    // dialog: its id when written, -1 when refused, none when cancelled.
    std::optional<int> editEntry(int id);
    CashFilter filter() const;
    QString chosenCurrency() const;
    // Runs one action; a database failure ends it with the database's message.
    bool guarded(const std::function<void()> &work);
    // Shows a refusal of a closed period; true when there was one.
    bool refused(const QString &refusal);

    TDataModule1 &m_data;
    CashRegister m_register;
    CashEntryListModel *m_model;
    TStavkaBlagajneNeovisno *m_entryDialog;

    QTabWidget *m_tabs;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QComboBox *m_currency;
    QComboBox *m_condition;
    QTableView *m_list;
    QLabel *m_totalIn;
    QLabel *m_totalOut;
    QLabel *m_count;
    RecordListActions *m_actions;
    QAction *m_deleteAction;
    QAction *m_editAction;
    QAction *m_orderAction;

    QDateEdit *m_balanceDay;
    QComboBox *m_balanceCurrency;
    QLabel *m_balanceResult;
    QLabel *m_closedInfo;
    CashBalanceChart *m_chart;

    bool m_filling = false;
};

} // namespace kalvor
